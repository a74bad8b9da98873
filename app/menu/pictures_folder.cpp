// The pictures folder: xdg-user-dir started directly (posix_spawnp, no shell, its output
// read through a pipe and bounded), its answer checked as a path.
#include "app/menu/pictures_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// xdg-user-dir's first line of output, "" when it cannot be run or fails.
std::string AskXdgUserDir() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char name[] = "xdg-user-dir", what[] = "PICTURES";
    char* argv[] = {name, what, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (spawned == 0) {
        char buf[512];
        for (;;) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (out.size() < 4096) out.append(buf, static_cast<size_t>(n)); // the rest is read and dropped
        }
    }
    close(fds[0]);
    int status = 0;
    if (spawned != 0) return "";
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

} // namespace

std::string CheckedFolder(const std::string& answer) {
    if (answer.empty() || answer[0] != '/' || answer.find('\n') != std::string::npos ||
        answer.find('\0') != std::string::npos)
        return "";
    struct stat st;
    if (stat(answer.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(answer.c_str(), W_OK | X_OK) != 0) return "";
    return answer;
}

std::string PicturesFolder() {
    const std::string pictures = CheckedFolder(AskXdgUserDir());
    if (!pictures.empty()) return pictures;
    const char* home = std::getenv("HOME");
    return CheckedFolder(home ? home : "");
}
