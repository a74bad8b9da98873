// Finding the game's data folder: the working folder, the install beside the executable,
// the compiled-in folder, or FOOTBALL_DATA. Called by the game's Init at its start and by
// football-sim's --replay without --data.
#include "core/data_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The build defines FOOTBALL_DATA_FROM_GAME, the data folder as seen from the folder the
// game is installed in, and FOOTBALL_DATA_COMPILED, the data folder under the prefix.

static bool HoldsDatafile(const std::string& dir) {
    struct stat st;
    return !dir.empty() && stat((dir + "/trovak.dat").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

static std::string BesideExecutable(const std::string& exe) {
    const std::string::size_type slash = exe.rfind('/');
    if (slash == std::string::npos) return "";
    return exe.substr(0, slash + 1) + FOOTBALL_DATA_FROM_GAME;
}

// The build's data folder, data/ beside the executable, when there is one.
static std::string BuiltBeside(const std::string& exe) {
    const std::string::size_type slash = exe.rfind('/');
    if (slash == std::string::npos) return "";
    const std::string dir = exe.substr(0, slash + 1) + "data";
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? dir : "";
}

static std::vector<std::string> Candidates(const DataPlaces& places) {
    if (places.override_dir && *places.override_dir) return {places.override_dir};
    return {places.working, BesideExecutable(places.executable), BuiltBeside(places.executable), places.compiled};
}

std::string ChooseDataDir(const DataPlaces& places) {
    for (const std::string& dir : Candidates(places))
        if (HoldsDatafile(dir)) return dir;
    return "";
}

// "/usr/games/../share/games/football" as "/usr/share/games/football"; a relative path keeps
// the ".." that it cannot take out.
static std::string WithoutDots(const std::string& path) {
    std::vector<std::string> parts;
    std::istringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (!(part == ".." && path[0] == '/'))
            parts.push_back(part);
    }
    std::string out = path[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); i++) out += (i ? "/" : "") + parts[i];
    return out.empty() ? "." : out;
}

std::string DataFoldersTried(const DataPlaces& places) {
    std::vector<std::string> seen;
    std::string out;
    for (const std::string& dir : Candidates(places)) {
        if (dir.empty()) continue;
        const std::string shown = WithoutDots(dir);
        bool again = false;
        for (const std::string& s : seen) again = again || s == shown;
        if (again) continue;
        seen.push_back(shown);
        out += (out.empty() ? "" : ", ") + shown;
    }
    return out;
}

std::string NoDatafileMessage(const std::string& tried) {
    return "cannot find trovak.dat (looked in " + tried + "; FOOTBALL_DATA=DIR reads the game's files from DIR)";
}

static std::string OwnPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, n) : "";
}

bool EnterDataDir(std::string& tried) {
    const DataPlaces places{std::getenv("FOOTBALL_DATA"), ".", OwnPath(), FOOTBALL_DATA_COMPILED};
    const std::string dir = ChooseDataDir(places);
    tried = DataFoldersTried(places);
    return !dir.empty() && chdir(dir.c_str()) == 0;
}
