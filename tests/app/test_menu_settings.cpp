// The title menu's files: settings.conf read line by line (bad lines named by file and line,
// the rest used), the player's files changed in place keeping every other line, and written
// whole by a rename, never in place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/menu/atomic_file.h"
#include "app/menu/conf_lines.h"
#include "app/menu/settings.h"

namespace {

TEST(MenuSettings, Lines) {
    struct Case {
        const char* why;
        const char* text;
        Level level;
        int minutes, players;
        const char* error; // the one message expected, "" for none
    };
    const Case cases[] = {
        {"no file: a newcomer's match", "", LEVEL_BEGINNER, 5, 1, ""},
        {"all three", "level = normal\nminutes = 20\nplayers = 2\n", LEVEL_NORMAL, 20, 2, ""},
        {"comments, blanks and tabs", "# mine\n\n\tlevel\t=  easy  \n", LEVEL_EASY, 5, 1, ""},
        {"no limit", "minutes = 0\n", LEVEL_BEGINNER, 0, 1, ""},
        {"a length the menu has not, kept", "minutes = 7", LEVEL_BEGINNER, 7, 1, ""},
        {"the rest is used after a bad line", "level = hard\nplayers = 2\n", LEVEL_BEGINNER, 5, 2,
         "settings.conf:1: level must be beginner, easy or normal, not 'hard'"},
        {"too long a match", "\nminutes = 91\n", LEVEL_BEGINNER, 5, 1,
         "settings.conf:2: minutes must be a whole number from 1 to 90, not '91', or 0 for no limit"},
        {"three players", "players = 3\n", LEVEL_BEGINNER, 5, 1, "settings.conf:1: players must be 1 or 2, not '3'"},
        {"an unknown name", "speed = 2\n", LEVEL_BEGINNER, 5, 1,
         "settings.conf:1: unknown setting 'speed' (level, minutes, players, join, port or key_strip)"},
        {"no '='", "level normal\n", LEVEL_BEGINNER, 5, 1, "settings.conf:1: not a line 'name = value'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const MatchOptions o = ParseSettings(c.text, "settings.conf", errors);
        EXPECT_EQ(o.level, c.level) << c.why;
        EXPECT_EQ(o.minutes, c.minutes) << c.why;
        EXPECT_EQ(o.players, c.players) << c.why;
        EXPECT_EQ(errors, std::string(c.error).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.why;
    }
}

// The online rows' lines: the address last joined and the port Host online waits on, each
// bad one named and left at its default, the match's settings read all the same.
TEST(MenuSettings, OnlineLines) {
    struct Case {
        const char* why;
        const char* text;
        const char* join;
        int port;
        const char* error; // the one message expected, "" for none
        int key_strip = kKeyStripMatches;
    };
    const Case cases[] = {
        {"none: nothing joined, the default port", "level = easy\n", "", kDefaultPort, ""},
        {"the key strip's matches left", "key_strip = 1\n", "", kDefaultPort, "", 1},
        {"none left", "key_strip = 0\n", "", kDefaultPort, "", 0},
        {"more than a newcomer gets", "key_strip = 4\n", "", kDefaultPort,
         "settings.conf:1: key_strip must be a whole number from 0 to 3, not '4'"},
        {"not a number", "key_strip = yes\n", "", kDefaultPort,
         "settings.conf:1: key_strip must be a whole number from 0 to 3, not 'yes'"},
        {"an address and a port", "join = 10.0.0.2:4000\nport = 5000\n", "10.0.0.2:4000", 5000, ""},
        {"a name without a port; any free port", "join = pitch.example.org\nport = 0\n", "pitch.example.org", 0, ""},
        {"a port the address cannot have", "join = 10.0.0.2:65536\n", "", kDefaultPort,
         "settings.conf:1: join must be the host's address, HOST or HOST:PORT, not '10.0.0.2:65536'"},
        {"a character no one types there", "join = a/b\n", "", kDefaultPort,
         "settings.conf:1: join must be the host's address, HOST or HOST:PORT, not 'a/b'"},
        {"a port past the last", "\nport = 70000\n", "", kDefaultPort,
         "settings.conf:2: port must be a whole number from 0 to 65535, not '70000'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        OnlineSettings online;
        const MatchOptions o = ParseSettings(c.text, "settings.conf", errors, &online);
        EXPECT_EQ(online.join, c.join) << c.why;
        EXPECT_EQ(online.port, c.port) << c.why;
        EXPECT_EQ(online.key_strip, c.key_strip) << c.why;
        EXPECT_EQ(o.minutes, 5) << c.why;
        EXPECT_EQ(errors, std::string(c.error).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.why;
    }
}

TEST(MenuSettings, ChangedInPlaceKeepingOtherLines) {
    struct Case {
        const char* why;
        const char* before;
        std::vector<ConfValue> values;
        const char* after;
    };
    const Case cases[] = {
        {"an empty file gets the lines", "", {{"level", "easy"}, {"players", "1"}}, "level = easy\nplayers = 1\n"},
        {"comments, blanks, other and bad lines stay, in their places",
         "# my settings\n\nlevel = normal   # hard enough\ncolour = red\nnonsense\n",
         {{"level", "easy"}},
         "# my settings\n\nlevel = easy\ncolour = red\nnonsense\n"},
        {"a commented-out line is a comment", "#level = normal\n", {{"level", "easy"}}, "#level = normal\nlevel = easy\n"},
        {"a name's later lines go", "pass = x\nshoot = d\npass = y\n", {{"pass", "Return"}}, "pass = Return\nshoot = d\n"},
        {"removed", "# keys\npass = x\nshoot = d\n", {{"pass", "", true}}, "# keys\nshoot = d\n"},
        {"no end of line at the end", "# c", {{"minutes", "5"}}, "# c\nminutes = 5\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(UpdateConf(c.before, c.values), c.after) << c.why;
}

// A private config folder for the test, $XDG_CONFIG_HOME pointing at it while it runs.
class ConfigFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/football-menu-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        had = old != nullptr;
        if (had) saved = old;
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    void TearDown() override {
        if (had)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        (void)std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> out;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') out.push_back(e->d_name);
            closedir(d);
        }
        return out;
    }
    std::string root, saved;
    bool had = false;
};

TEST_F(ConfigFolder, SettingsSavedWholeWithTheirComments) {
    const std::string folder = root + "/football", path = folder + "/settings.conf";
    MatchOptions o = MenuDefaults();
    ASSERT_TRUE(SaveSettings(o)); // no folder yet: made
    EXPECT_EQ(Read(path), "level = beginner\nminutes = 5\nplayers = 1\n");

    std::ofstream(path) << "# chosen in the menu\nplayers = 2\nlevel = normal # mine\n";
    // A second name for the old file: written in place, it would change too.
    ASSERT_EQ(link(path.c_str(), (root + "/old").c_str()), 0);
    o.level = LEVEL_EASY;
    o.minutes = 0;
    ASSERT_TRUE(SaveSettings(o));
    EXPECT_EQ(Read(path), "# chosen in the menu\nplayers = 1\nlevel = easy\nminutes = 0\n");
    EXPECT_EQ(Read(root + "/old"), "# chosen in the menu\nplayers = 2\nlevel = normal # mine\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.conf"}); // no temporary left
    const MatchOptions back = LoadSettings();
    EXPECT_EQ(back.level, LEVEL_EASY);
    EXPECT_EQ(back.minutes, 0);

    // The address joined goes in beside them, the player's port line kept.
    std::ofstream(path, std::ios::app) << "port = 4000\n";
    const std::string joined = "10.0.0.2:4000";
    ASSERT_TRUE(SaveSettings(back, &joined));
    EXPECT_EQ(Read(path), "# chosen in the menu\nplayers = 1\nlevel = easy\nminutes = 0\nport = 4000\njoin = 10.0.0.2:4000\n");
    OnlineSettings online;
    LoadSettings(&online);
    EXPECT_EQ(online.join, joined);
    EXPECT_EQ(online.port, 4000);
    EXPECT_EQ(online.key_strip, kKeyStripMatches) << "a newcomer's file says nothing of it";

    // The key strip's count alone, the other lines as they were.
    ASSERT_TRUE(SaveKeyStrip(2));
    EXPECT_EQ(Read(path), "# chosen in the menu\nplayers = 1\nlevel = easy\nminutes = 0\nport = 4000\njoin = 10.0.0.2:4000\n"
                          "key_strip = 2\n");
    LoadSettings(&online);
    EXPECT_EQ(online.key_strip, 2);
}

// A write that fails at its last step (here the rename: a folder stands where the file
// goes) leaves what was there and no temporary beside it; one that cannot begin (the
// folder's place is a file) says so.
TEST_F(ConfigFolder, AFailedWriteLeavesWhatWasThere) {
    const std::string folder = root + "/football", path = folder + "/settings.conf";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    std::ofstream(path + "/inside") << "kept\n";
    std::string error;
    EXPECT_FALSE(WriteAtomically(path, "level = easy\n", error));
    EXPECT_NE(error.find("cannot put " + path + " in place"), std::string::npos) << error;
    EXPECT_EQ(Read(path + "/inside"), "kept\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.conf"});

    std::ofstream(root + "/plain") << "x";
    EXPECT_FALSE(WriteAtomically(root + "/plain/settings.conf", "level = easy\n", error));
    EXPECT_NE(error.find("cannot make " + root + "/plain"), std::string::npos) << error;
}

} // namespace
