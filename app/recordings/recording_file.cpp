// The recordings' files: appended as the match goes, made whole at its end, and the folder
// where the game keeps them.
#include "app/recordings/recording_file.h"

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

#include "app/system/folders.h"
#include "core/file_target.h"
#include "replay/format.h"

namespace {

// Keeps a match's bytes in temporary files and gives them their final names only once they are
// synced. AddOwn claims a numbered name in the game's folder and AddNamed prepares a file the
// player asked for; both put an entry in `files`, which Append writes to and Finish empties. The
// two kinds part again in Finish: the game's own file moves to a free name and replaces nothing,
// while the player's replaces what stood there. KeepNewest later thins out the folder, going by
// names of the shape RecordingName makes.
const char* const kPart = ".part";

bool Exists(const std::string& path) {
    // lstat looks at the name itself, so a symbolic link counts as taken even when it points
    // nowhere.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The folder made, and one this game may write in.
bool WritableFolder(const std::string& path) {
    return MakeFolders(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

// Moves `from` to `to` only when nothing stands at `to`: false with EEXIST when something
// does. Where the file system cannot rename so, a hard link and an unlink do the same.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL comes from a file system without this flag, ENOSYS from a kernel without the call.
    // Any other error, EEXIST among them, goes to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // link also fails with EEXIST when `to` is taken, so the caller sees the same answer from both
    // ways.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

// The game's own, the `number`th name of its folder and start: to that name, or the next
// free one if another file took it meanwhile.
bool MoveOwn(const std::string& temp, const std::string& folder, long long when, int number, std::string& moved_to) {
    for (int n = number; n < number + 1000; n++) {
        moved_to = RecordingName(folder, when, n);
        // The first name's .part is this match's own and is not asked about. Say number is 1 and a
        // file has taken that name: 2 is tried next, but if 2 has a .part, a match is using it and
        // 3 follows.
        if (n > number && Exists(moved_to + kPart)) continue; // another match's name
        if (MoveWithoutReplacing(temp, moved_to)) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool Digits(const std::string& s, size_t from, size_t count) {
    // A string that ends before the count is reached gives false, so callers need not check the
    // length first.
    for (size_t i = from; i < from + count; i++)
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    return true;
}

} // namespace

bool RecordingFiles::AddOwn(const std::string& folder, long long when, std::string& error) {
    for (int n = 1; n <= 1000; n++) {
        const std::string name = RecordingName(folder, when, n);
        if (Exists(name)) continue;
        const std::string temp = name + kPart;
        // O_EXCL makes the .part a claim on the number: of two games starting in the same second
        // one gets it, and the other sees EEXIST and tries the next.
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            files.push_back({fd, name, temp, true, folder, when, n});
            return true;
        }
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    error = "a thousand recordings started in the same second";
    return false;
}

bool RecordingFiles::AddNamed(const std::string& path, std::string& error) {
    std::string target;
    if (!WritableTarget(path, target, error)) return false;
    // Beside the target, so that the rename in Finish stays within one file system.
    std::string temp = target + ".XXXXXX" + kPart;
    // The 5 is the length of .part, which follows the six X's. They are filled in within temp
    // itself, which then holds the real name.
    const int fd = mkostemps(temp.data(), 5, O_CLOEXEC); // made with O_EXCL, a name of its own
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    fchmod(fd, KeptMode(target)); // a file replaced keeps its permissions
    files.push_back({fd, target, temp, false, "", 0, 0});
    return true;
}

void RecordingFiles::Append(const void* data, size_t n) {
    for (size_t i = 0; i < files.size();) {
        const char* p = static_cast<const char*>(data);
        size_t left = n;
        bool ok = true;
        while (left > 0) {
            // A short write is no failure: the loop goes on with the bytes left over, and a call
            // broken off by a signal is made again.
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
        std::fprintf(stderr, "football: cannot write the recording %s: %s; the match plays on without it\n",
                     files[i].temp.c_str(), std::strerror(errno ? errno : ENOSPC));
        close(files[i].fd);
        // The entry goes but its .part stays on disk with what it got. i is not raised, since the
        // next file now stands at this index.
        files.erase(files.begin() + static_cast<long>(i));
    }
}

std::vector<std::string> RecordingFiles::Finish() {
    std::vector<std::string> whole;
    for (const File& f : files) {
        const bool synced = fsync(f.fd) == 0;
        // close may change errno, so the reason fsync failed is set aside for the message below.
        const int sync_error = errno;
        close(f.fd);
        std::string moved_to = f.name;
        bool ok = synced;
        if (!ok) {
            errno = sync_error;
        } else if (f.own) {
            ok = MoveOwn(f.temp, f.folder, f.when, f.number, moved_to);
        } else {
            // The player's file is replaced whole, unless something other than a regular
            // file has come to stand there since the match began.
            std::string target, why;
            // f.name is the target WritableTarget gave when the match began; if it now leads
            // somewhere else, the name has become a link. A reason in `why`, from here or from
            // WritableTarget, leaves the match in its temporary file.
            if (WritableTarget(f.name, target, why) && target != f.name) why = "is a symbolic link";
            if (!why.empty()) {
                std::fprintf(stderr, "football: cannot finish the recording %s: %s now; the match is in %s\n",
                             f.name.c_str(), TargetRefusal(why).c_str(), f.temp.c_str());
                continue;
            }
            ok = std::rename(f.temp.c_str(), f.name.c_str()) == 0;
        }
        if (!ok) {
            std::fprintf(stderr, "football: cannot finish the recording %s: %s; the match is in %s\n", f.name.c_str(),
                         std::strerror(errno), f.temp.c_str());
            continue;
        }
        // The new name is an entry of the folder, which needs a sync of its own to outlast a
        // crash. If that cannot be done the recording still counts as whole.
        const int dir = open(FolderOf(moved_to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        whole.push_back(moved_to);
    }
    files.clear();
    return whole;
}

bool RecordingsFolder(std::string& folder, std::string& error) {
    if (!XdgFolder("XDG_STATE_HOME", ".local/state", "replays", folder, error)) return false;
    // Cleared so that an error from some earlier call is not reported as the reason.
    errno = 0;
    if (WritableFolder(folder)) return true;
    error = errno == ENOTDIR || errno == EEXIST ? "a file stands where the folder would be"
                                                : std::strerror(errno ? errno : EACCES);
    return false;
}

std::string RecordingName(const std::string& folder, long long when, int number) {
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const auto nth = [&](int n) { return folder + "/" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".replay"; };
    // A number above 0 gives that very name, taken or not: AddOwn and MoveOwn do their own checks.
    // With 0 the first name free both as a recording and as a .part is looked for.
    if (number > 0) return nth(number);
    for (int n = 1;; n++) {
        const std::string name = nth(n);
        if (!Exists(name) && !Exists(name + kPart)) return name;
    }
}

// Decides what KeepNewest may delete, so it is strict: a .part or a file the player named in
// another way does not match. It checks the shape alone, not whether the date exists.
bool OwnRecordingName(const std::string& name) {
    // YYYY-MM-DD_HH-MM-SS, then -N (N from 2) or nothing, then .replay
    if (name.size() < 26 || !Digits(name, 0, 4) || name[4] != '-' || !Digits(name, 5, 2) || name[7] != '-' ||
        !Digits(name, 8, 2) || name[10] != '_' || !Digits(name, 11, 2) || name[13] != '-' || !Digits(name, 14, 2) ||
        name[16] != '-' || !Digits(name, 17, 2))
        return false;
    // The stamp takes 19 characters and .replay 7, hence the least length of 26 above.
    const std::string rest = name.substr(19);
    if (rest == ".replay") return true;
    if (rest.size() < 9 || rest[0] != '-' || rest[1] == '0' || rest.compare(rest.size() - 7, 7, ".replay") != 0)
        return false;
    // Without the dash and .replay, size - 8 characters are left for the number: -12.replay has
    // 10, so 2 digits. Up to four are taken, enough for the numbers AddOwn and MoveOwn reach.
    return Digits(rest, 1, rest.size() - 8) && rest.size() - 8 <= 4;
}

void KeepNewest(const std::string& folder, size_t keep) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    struct Kept {
        long long started;
        std::string name;
    };
    std::vector<Kept> own;
    while (const dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (!OwnRecordingName(n)) continue;
        const std::string path = folder + "/" + n;
        struct stat st;
        // Links and folders are passed over even when their names fit.
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        Recording rec;
        const ReadResult read = ReadRecordingFile(path.c_str(), rec, ReadWhat::HeaderAndEnd);
        // A recording cut short still has its start time in the header. One that cannot be read is
        // placed by when the file was last changed.
        const bool dated = (read.problem == ReadProblem::None || read.problem == ReadProblem::EndsEarly) && rec.started > 0;
        own.push_back({dated ? rec.started : static_cast<long long>(st.st_mtime), n});
    }
    closedir(d);
    if (own.size() <= keep) return;
    std::sort(own.begin(), own.end(), [](const Kept& a, const Kept& b) {
        // The name settles equal times, so the order does not hang on how readdir lists the files.
        return a.started != b.started ? a.started < b.started : a.name < b.name;
    });
    // With 23 recordings and keep 20, i runs over 0, 1 and 2: the three oldest go.
    for (size_t i = 0; i + keep < own.size(); i++) unlink((folder + "/" + own[i].name).c_str());
}
