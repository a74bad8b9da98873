// The file a player's path writes to: a regular file, or none yet; links followed.
#include "core/file_target.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "core/small_file.h"

bool WritableTarget(const std::string& path, std::string& target, std::string& why) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            why = std::strerror(errno);
            return false;
        }
        target = path; // nothing there yet: made as a new file
        return true;
    }
    target = path;
    if (S_ISLNK(st.st_mode)) {
        // Written through to the file it leads to, which is replaced as a whole in its folder.
        char* real = realpath(path.c_str(), nullptr);
        if (!real) {
            why = errno == ENOENT ? "is a symbolic link to a missing file" : std::strerror(errno);
            return false;
        }
        target = real;
        std::free(real);
        if (stat(target.c_str(), &st) != 0) {
            why = std::strerror(errno);
            return false;
        }
    }
    if (!S_ISREG(st.st_mode)) {
        why = NotAFile(st.st_mode);
        return false;
    }
    return true;
}

unsigned KeptMode(const std::string& target) {
    struct stat st;
    return stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_mode & 07777 : 0644;
}

std::string TargetRefusal(const std::string& why) { return why.rfind("is ", 0) == 0 ? "it " + why : why; }
