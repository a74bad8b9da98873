// Finding the game's data folder: the working folder, the install beside the executable,
// the compiled-in folder, or FOOTBALL_DATA. Called by Init at its start.
#include "app/data_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

std::string ChooseDataDir(const DataPlaces& places) {
    if (places.override_dir && *places.override_dir)
        return HoldsDatafile(places.override_dir) ? places.override_dir : "";
    for (const std::string& dir : {places.working, BesideExecutable(places.executable), places.compiled})
        if (HoldsDatafile(dir)) return dir;
    return "";
}

static std::string OwnPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, n) : "";
}

bool EnterDataDir() {
    const std::string dir = ChooseDataDir({std::getenv("FOOTBALL_DATA"), ".", OwnPath(), FOOTBALL_DATA_COMPILED});
    return !dir.empty() && chdir(dir.c_str()) == 0;
}
