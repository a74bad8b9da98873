// The player's folders (app/system/folders.h).
#include "app/system/folders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

// Turns path text into folders: FolderOf cuts a path at its last slash and XdgFolder builds one
// from the environment, neither touching the disk, while MakeFolders creates each level of what it
// is given.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool MakeFolders(const std::string& folder) {
    // Starting at 1 skips a leading slash: "/a/b" makes "/a", then "/a/b", as mkdir adds one level
    // at a time.
    for (size_t i = 1; i <= folder.size(); i++)
        if (i == folder.size() || folder[i] == '/') {
            const std::string part = folder.substr(0, i);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    // EEXIST is also what mkdir reports over a plain file, so this tells the two apart.
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool XdgFolder(const char* var, const char* home_part, const char* sub, std::string& folder, std::string& error) {
    const char* base = std::getenv(var);
    const char* home = std::getenv("HOME");
    if (base && base[0] == '/')
        folder = std::string(base) + "/football/" + sub;
    else if (home && home[0] == '/')
        folder = std::string(home) + "/" + home_part + "/football/" + sub;
    else {
        error = std::string("neither ") + var + " nor HOME is set";
        return false;
    }
    return true;
}
