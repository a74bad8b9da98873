// Whole-or-nothing writes of the player's files: temporary, fsync, rename, fsync of the
// folder. Called by the menu's settings, keys and kept recordings.
#include "app/menu/atomic_file.h"

#include "app/system/folders.h"
#include "core/file_target.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaces a file by renaming a finished temporary over it, so that a reader finds the old text or
// the new, not a part. WriteAtomically finds the real target, fills and syncs the temporary
// through WriteAll, renames it, then syncs the folder. Failures return false with a message in
// error.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t w = write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        // A write of nothing counts as failure too, or the loop might never end.
        if (w <= 0) return false;
        p += w;
        left -= static_cast<size_t>(w);
    }
    return true;
}

bool Failed(std::string& error, const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    if (!MakeFolders(FolderOf(path))) return Failed(error, "cannot make " + FolderOf(path));
    std::string target, why; // a symbolic link written through: the player's dotfiles keep it
    if (!WritableTarget(path, target, why)) {
        error = path + ": " + why; // as a refused read says it
        return false;
    }
    // The temporary lies beside the target because rename cannot cross file systems.
    const std::string folder = FolderOf(target);
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return Failed(error, "cannot write in " + folder);
    bool written = fchmod(fd, KeptMode(target)) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    if (!written) Failed(error, "cannot write " + temp);
    // close runs even after a failed write, but then the first message is kept.
    if (close(fd) != 0 && written) written = Failed(error, "cannot write " + temp);
    if (!written) {
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const bool ok = Failed(error, "cannot put " + target + " in place");
        unlink(temp.c_str());
        return ok;
    }
    // From here on a failure returns false although the new text is already in place.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Failed(error, "cannot sync " + folder);
    const bool synced = fsync(dir) == 0;
    close(dir);
    return synced || Failed(error, "cannot sync " + folder);
}
