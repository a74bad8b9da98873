// Where the game reads its files from: the working folder, the install beside the
// executable, the compiled-in folder, or FOOTBALL_DATA; each row a fresh set of folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/data_dir.h"
#include "tests/fixture.h"

namespace {

enum Place { NONE, WORKING, BESIDE, BUILT, COMPILED, OVERRIDE };

// The folders of one row under a fresh root: the game as installed under root/usr.
struct Folders {
    std::string root = TempDir();
    std::string working = root + "/work";
    std::string executable = root + "/usr/games/football";
    std::string beside = root + "/usr/games/../share/games/football";
    std::string built = root + "/usr/games/data"; // a build folder's data, beside the game
    std::string compiled = root + "/compiled";
    std::string override_dir = root + "/override";

    Folders() {
        for (const char* d : {"/work", "/usr", "/usr/games", "/usr/share", "/usr/share/games",
                              "/usr/share/games/football", "/compiled", "/override"})
            mkdir((root + d).c_str(), 0755);
    }
    std::string Path(Place p) const {
        switch (p) {
        case WORKING: return working;
        case BESIDE: return beside;
        case BUILT: return built;
        case COMPILED: return compiled;
        case OVERRIDE: return override_dir;
        default: return "";
        }
    }
};

TEST(DataDirTest, TheFirstFolderHoldingTheDatafileIsChosen) {
    struct Case {
        const char* reason;
        std::vector<Place> holding; // the folders with a trovak.dat
        bool override_set;          // FOOTBALL_DATA names the override folder
        Place want;
    };
    const Case cases[] = {
        {"a game started in a folder of its files plays those", {WORKING, BESIDE, COMPILED}, false, WORKING},
        {"an installed game started anywhere finds the data beside it", {BESIDE, COMPILED}, false, BESIDE},
        {"a game whose data is not beside it uses the compiled-in folder", {COMPILED}, false, COMPILED},
        {"a game run from anywhere finds the data its build put beside it", {BUILT, COMPILED}, false, BUILT},
        {"the working folder still comes first", {WORKING, BUILT}, false, WORKING},
        {"an install beside the game comes before a data folder there", {BESIDE, BUILT}, false, BESIDE},
        {"no folder holds it", {}, false, NONE},
        {"the override wins over the working folder", {WORKING, OVERRIDE}, true, OVERRIDE},
        {"an override without the datafile: no other folder is tried", {WORKING, BESIDE}, true, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const Folders f;
        for (Place p : c.holding) {
            if (p == BUILT) mkdir(f.built.c_str(), 0755);
            WriteFile(f.Path(p) + "/trovak.dat", "dat");
        }
        const std::string chosen = ChooseDataDir(
            {c.override_set ? f.override_dir.c_str() : nullptr, f.working, f.executable, f.compiled});
        EXPECT_EQ(chosen, f.Path(c.want));
    }
}

TEST(DataDirTest, AnEmptyOverrideIsNoOverride) {
    const Folders f;
    WriteFile(f.working + "/trovak.dat", "dat");
    EXPECT_EQ(ChooseDataDir({"", f.working, f.executable, f.compiled}), f.working);
}

TEST(DataDirTest, AFolderNamedLikeTheDatafileIsNotTheDatafile) {
    const Folders f;
    mkdir((f.working + "/trovak.dat").c_str(), 0755);
    WriteFile(f.compiled + "/trovak.dat", "dat");
    EXPECT_EQ(ChooseDataDir({nullptr, f.working, f.executable, f.compiled}), f.compiled);
}

// What the player is told when no folder holds the datafile: the folders looked in, in order,
// each once and without "..".
TEST(DataDirTest, TheFoldersTriedAsAPlayerReadsThem) {
    struct Case {
        const char* reason;
        DataPlaces places;
        const char* want;
    };
    const Case cases[] = {
        {"installed: the folder beside the game is the compiled-in one",
         {nullptr, ".", "/usr/games/football", "/usr/share/games/football"}, "., /usr/share/games/football"},
        {"a game elsewhere than its prefix",
         {nullptr, ".", "/opt/x/games/football", "/usr/local/share/games/football"},
         "., /opt/x/share/games/football, /usr/local/share/games/football"},
        {"no path of its own", {nullptr, ".", "", "/usr/share/games/football"}, "., /usr/share/games/football"},
        {"the override alone", {"/data/", ".", "/usr/games/football", "/usr/share/games/football"}, "/data"},
        {"a relative override keeps what it cannot resolve", {"../x/./data", ".", "", ""}, "../x/data"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFoldersTried(c.places), c.want) << c.reason;

    // A build folder's data beside the game is named where it is.
    const Folders f;
    mkdir(f.built.c_str(), 0755);
    EXPECT_EQ(DataFoldersTried({nullptr, ".", f.executable, "/usr/share/games/football"}),
              "., " + f.root + "/usr/share/games/football, " + f.built + ", /usr/share/games/football");
    EXPECT_EQ(NoDatafileMessage("., /x"),
              "cannot find trovak.dat (looked in ., /x; FOOTBALL_DATA=DIR reads the game's files from DIR)");
}

} // namespace
