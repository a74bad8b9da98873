// Paths from the folder the program was started in. Called by the game's main and football-sim.
#include "core/start_folder.h"

#include <climits>
#include <unistd.h>

std::optional<std::string> FromStartFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return std::nullopt;
    return std::string(cwd) + "/" + path;
}
