// The recordings' files: appended as the match goes, made whole at its end, and the folder
// where the game keeps them.
#include "app/recording_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes one stream of bytes to several files at once, each under a temporary name until the
// stream ends. Add opens a file and keeps its descriptor in `files`; Append sends each block to
// the files still listed and drops one that fails; Finish syncs, closes and renames the rest, then
// empties the list. RecordingsFolder and RecordingName give the folder and a free name in it,
// while KeepNewest works on the folder alone.
const char* const kPart = ".part";

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool MakeFolders(const std::string& path) {
    // Each parent is tried before its child: for /a/b first /a, then /a/b. Starting at 1 keeps a
    // leading slash from giving an empty first part.
    for (size_t i = 1; i <= path.size(); i++)
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    // mkdir says EEXIST for a plain file too, so the end result is looked at: it must be a folder,
    // and making entries in it takes both write and search permission.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

} // namespace

bool RecordingFiles::Add(const std::string& name, std::string& error) {
    const std::string part = name + kPart;
    // A .part already there under this name is emptied and written anew. On failure nothing joins
    // `files`, so those added before go on.
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    files.push_back({fd, name});
    return true;
}

void RecordingFiles::Append(const void* data, size_t n) {
    for (size_t i = 0; i < files.size();) {
        const char* p = static_cast<const char*>(data);
        size_t left = n;
        bool ok = true;
        while (left > 0) {
            // write may take fewer bytes than it was given: p and left move by what it took, until
            // the block is out.
            const ssize_t w = write(files[i].fd, p, left);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            p += w;
            left -= static_cast<size_t>(w);
        }
        if (ok) {
            i++;
            continue;
        }
        std::fprintf(stderr, "football: cannot write the recording %s%s: %s; the match plays on without it\n",
                     files[i].name.c_str(), kPart, std::strerror(errno));
        close(files[i].fd);
        // i stays as it is: erase moves the next file into this place.
        files.erase(files.begin() + static_cast<long>(i));
    }
}

std::vector<std::string> RecordingFiles::Finish() {
    std::vector<std::string> whole;
    for (const File& f : files) {
        const std::string part = f.name + kPart;
        // The bytes reach the disk before the rename, so that NAME does not come to stand for data
        // a crash could still lose.
        const bool ok = fsync(f.fd) == 0;
        close(f.fd);
        if (!ok || std::rename(part.c_str(), f.name.c_str()) != 0) {
            std::fprintf(stderr, "football: cannot finish the recording %s: %s\n", f.name.c_str(), std::strerror(errno));
            continue;
        }
        const int dir = open(FolderOf(f.name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        whole.push_back(f.name);
    }
    files.clear();
    return whole;
}

bool RecordingsFolder(std::string& folder, std::string& error) {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // A relative path counts as not set, and the next choice is tried.
    if (state && state[0] == '/')
        folder = std::string(state) + "/football/replays";
    else if (home && home[0] == '/')
        folder = std::string(home) + "/.local/state/football/replays";
    else {
        error = "neither XDG_STATE_HOME nor HOME is set";
        return false;
    }
    if (MakeFolders(folder)) return true;
    error = std::strerror(errno ? errno : EACCES);
    return false;
}

std::string RecordingName(const std::string& folder, long long when) {
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    for (int n = 1;; n++) {
        const std::string name = folder + "/" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".replay";
        if (access(name.c_str(), F_OK) != 0 && access((name + kPart).c_str(), F_OK) != 0) return name;
    }
}

void KeepNewest(const std::string& folder, size_t keep) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (const dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (EndsWith(n, ".replay") || EndsWith(n, std::string(".replay") + kPart)) names.push_back(n);
    }
    closedir(d);
    if (names.size() <= keep) return;
    std::sort(names.begin(), names.end()); // named by their start time: the oldest first
    for (size_t i = 0; i + keep < names.size(); i++) unlink((folder + "/" + names[i]).c_str());
}
