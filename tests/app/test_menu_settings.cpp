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
#include "app/menu/conf_file.h"
#include "app/menu/settings.h"
#include "core/conf_lines.h"

namespace {

TEST(MenuSettings, Lines) {
    struct Case {
        const char* why;
        std::string text;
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
        {"a comment after the value", "level = easy # for now\n", LEVEL_EASY, 5, 1, ""},
        {"a byte-order mark", "\xEF\xBB\xBFlevel = easy\r\n", LEVEL_EASY, 5, 1, ""},
        {"a name's first line counts", "level = easy\nplayers = 2\nlevel = normal\n", LEVEL_EASY, 5, 2,
         "settings.conf:3: level is set already on line 1"},
        {"a NUL byte", std::string("level = ea\0sy\n", 14), LEVEL_BEGINNER, 5, 1,
         "settings.conf:1: holds a NUL byte; the line is skipped"},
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

// The rules of both files' lines, as ReadConf gives them: each line that is neither blank
// nor a comment alone, "NUMBER KIND name=value (first line of the name)".
TEST(ConfLines, BothFilesReadByTheseRules) {
    struct Case {
        const char* why;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"blanks, tabs and a '\\r' around", "  level\t=  easy  \r\n", {"1 = level=easy 1"}},
        {"comments and blank lines", "# mine\n\n   \n\t# more\n", {}},
        {"a comment after the value", "pass = x # kick\n", {"1 = pass=x 1"}},
        {"a commented-out line", "#level = normal\n", {}},
        {"a byte-order mark before the first line", "\xEF\xBB\xBFpass = x\n", {"1 = pass=x 1"}},
        {"a byte-order mark elsewhere is no mark", "\n\xEF\xBB\xBFpass = x\n", {"2 = \xEF\xBB\xBFpass=x 2"}},
        {"no '='", "level easy\nlevel # = easy\n", {"1 no '='", "2 no '='"}},
        {"a NUL byte", std::string("pass = x\0\nshoot = y", 19), {"1 NUL", "2 = shoot=y 2"}},
        {"no value", "pass =\n", {"1 = pass= 1"}},
        {"an '=' in the value", "join = a=b\n", {"1 = join=a=b 1"}},
        {"a name's later lines name its first", "pass = x\nshoot = y\npass = z\n",
         {"1 = pass=x 1", "2 = shoot=y 2", "3 = pass=z 1"}},
        {"no end of line at the end", "players = 2", {"1 = players=2 1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const ConfLine& l : ReadConf(c.text))
            got.push_back(std::to_string(l.number) +
                          (l.kind == ConfLine::HoldsNul   ? " NUL"
                           : l.kind == ConfLine::NoEquals ? " no '='"
                                                          : " = " + l.name + "=" + l.value + " " + std::to_string(l.first)));
        EXPECT_EQ(got, c.lines) << c.why;
    }
}

// The writer changes the line that the reader reads, in place, and nothing else: after each
// change the reader finds the new value on the name's first line.
TEST(ConfLines, ChangedInPlaceKeepingOtherLines) {
    struct Case {
        const char* why;
        std::string before;
        std::vector<ConfValue> values;
        std::string after;
    };
    const Case cases[] = {
        {"an empty file gets the lines", "", {{"level", "easy"}, {"players", "1"}}, "level = easy\nplayers = 1\n"},
        {"comments, blanks, other and bad lines stay, in their places",
         "# my settings\n\nlevel = normal   # hard enough\ncolour = red\nnonsense\n",
         {{"level", "easy"}},
         "# my settings\n\nlevel = easy   # hard enough\ncolour = red\nnonsense\n"},
        {"the player's blanks around '=' kept", "\tlevel=normal\r\n", {{"level", "easy"}}, "\tlevel=easy\r\n"},
        {"a line without a value gets one", "pass =   # none yet\n", {{"pass", "x"}}, "pass = x   # none yet\n"},
        {"a commented-out line is a comment", "#level = normal\n", {{"level", "easy"}}, "#level = normal\nlevel = easy\n"},
        {"a name's later lines stay: the reader says them", "pass = x\nshoot = d\npass = y\n", {{"pass", "Return"}},
         "pass = Return\nshoot = d\npass = y\n"},
        {"a byte-order mark: kept, and its line changed", "\xEF\xBB\xBFpass = y\n", {{"pass", "x"}},
         "\xEF\xBB\xBFpass = x\n"},
        {"a line with a NUL byte is no line of the name", std::string("pass = \0y\n", 10), {{"pass", "x"}},
         std::string("pass = \0y\npass = x\n", 19)},
        {"removed: every line of the name", "# keys\npass = x\nshoot = d\npass = y\n", {{"pass", "", true}},
         "# keys\nshoot = d\n"},
        {"no end of line at the end", "# c", {{"minutes", "5"}}, "# c\nminutes = 5\n"},
        {"the last line changed without one", "minutes = 3", {{"minutes", "5"}}, "minutes = 5"},
    };
    for (const Case& c : cases) {
        const std::string after = UpdateConf(c.before, c.values);
        EXPECT_EQ(after, c.after) << c.why;
        for (const ConfValue& v : c.values) {
            std::string read = "(none)";
            for (const ConfLine& l : ReadConf(after))
                if (l.kind == ConfLine::Setting && l.name == v.name && l.first == l.number) read = l.value;
            EXPECT_EQ(read, v.remove ? "(none)" : v.value) << c.why << ": " << v.name;
        }
    }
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
    EXPECT_EQ(Read(path), "# chosen in the menu\nplayers = 1\nlevel = easy # mine\nminutes = 0\n");
    EXPECT_EQ(Read(root + "/old"), "# chosen in the menu\nplayers = 2\nlevel = normal # mine\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.conf"}); // no temporary left
    const MatchOptions back = LoadSettings();
    EXPECT_EQ(back.level, LEVEL_EASY);
    EXPECT_EQ(back.minutes, 0);

    // The address joined goes in beside them, the player's port line kept.
    std::ofstream(path, std::ios::app) << "port = 4000\n";
    const std::string joined = "10.0.0.2:4000";
    ASSERT_TRUE(SaveSettings(back, &joined));
    EXPECT_EQ(Read(path), "# chosen in the menu\nplayers = 1\nlevel = easy # mine\nminutes = 0\nport = 4000\njoin = 10.0.0.2:4000\n");
    OnlineSettings online;
    LoadSettings(&online);
    EXPECT_EQ(online.join, joined);
    EXPECT_EQ(online.port, 4000);
    EXPECT_EQ(online.key_strip, kKeyStripMatches) << "a newcomer's file says nothing of it";

    // The key strip's count alone, the other lines as they were.
    ASSERT_TRUE(SaveKeyStrip(2));
    EXPECT_EQ(Read(path), "# chosen in the menu\nplayers = 1\nlevel = easy # mine\nminutes = 0\nport = 4000\n"
                          "join = 10.0.0.2:4000\nkey_strip = 2\n");
    LoadSettings(&online);
    EXPECT_EQ(online.key_strip, 2);
}

// A write that cannot be made (a folder stands where the file goes, or a file where its
// folder would be) says so and leaves what was there, no temporary beside it.
TEST_F(ConfigFolder, AFailedWriteLeavesWhatWasThere) {
    const std::string folder = root + "/football", path = folder + "/settings.conf";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    std::ofstream(path + "/inside") << "kept\n";
    std::string error;
    EXPECT_FALSE(WriteAtomically(path, "level = easy\n", error));
    EXPECT_EQ(error, path + ": is a folder, not a file");
    EXPECT_EQ(Read(path + "/inside"), "kept\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.conf"});

    std::ofstream(root + "/plain") << "x";
    EXPECT_FALSE(WriteAtomically(root + "/plain/settings.conf", "level = easy\n", error));
    EXPECT_NE(error.find("cannot make " + root + "/plain"), std::string::npos) << error;
}

// settings.conf saved as the next start reads it: the player's comments, marks and
// duplicate lines kept, the line read the line changed, and nothing written that the reader
// would refuse (a file past its 64 KiB), the old file then left as it was and the reason said.
TEST_F(ConfigFolder, SettingsSavedAsTheyAreReadBack) {
    const std::string folder = root + "/football", path = folder + "/settings.conf";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string full = "#" + std::string(65514, 'x') + "\n"; // 65,516 bytes: 37 more are too many
    struct Case {
        const char* why;
        std::string before, after; // after "" : left as it was
        const char* said;          // on standard error, "" for nothing
    };
    const Case cases[] = {
        {"a comment after the value stays", "level = normal # my choice\n",
         "level = easy # my choice\nminutes = 5\nplayers = 1\n", ""},
        {"a byte-order mark stays and its line is the one changed", "\xEF\xBB\xBFlevel = normal\nminutes = 5\n",
         "\xEF\xBB\xBFlevel = easy\nminutes = 5\nplayers = 1\n", ""},
        {"a name's later lines stay", "level = normal\nlevel = beginner\n",
         "level = easy\nlevel = beginner\nminutes = 5\nplayers = 1\n", "settings.conf:2: level is set already on line 1"},
        {"a bad first line is the one changed", "level = hard\nlevel = easy\n",
         "level = easy\nlevel = easy\nminutes = 5\nplayers = 1\n", "settings.conf:2: level is set already on line 1"},
        {"the reader's limit is kept", full, "", "would be larger than 65536 bytes, which is not read"},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.before;
        MatchOptions o = MenuDefaults();
        o.level = LEVEL_EASY;
        testing::internal::CaptureStderr();
        const bool saved = SaveSettings(o);
        const MatchOptions back = LoadSettings();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved, !c.after.empty()) << c.why;
        EXPECT_EQ(Read(path), c.after.empty() ? c.before : c.after) << c.why;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.conf"}) << c.why;
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.why << ": " << said;
        } else {
            EXPECT_EQ(said, "") << c.why;
        }
        EXPECT_EQ(back.level, saved ? LEVEL_EASY : LEVEL_BEGINNER) << c.why;
    }
}

// A settings.conf of the player's dotfiles (a symbolic link) is written through to the file
// it leads to, the link kept; a file's permissions are kept (0600 stays 0600), a new one 0644.
TEST_F(ConfigFolder, SettingsWrittenThroughALinkKeepingTheMode) {
    const std::string folder = root + "/football", path = folder + "/settings.conf";
    const std::string dotfiles = root + "/dotfiles", kept = dotfiles + "/settings.conf";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dotfiles.c_str(), 0700), 0);
    struct Case {
        const char* why;
        bool link;
        int mode;   // the file's before, 0: no file
        int wanted; // after
    };
    const Case cases[] = {
        {"a new file", false, 0, 0644},
        {"a private file", false, 0600, 0600},
        {"a link to a private file", true, 0600, 0600},
        {"a link to a shared file", true, 0664, 0664},
    };
    for (const Case& c : cases) {
        unlink(path.c_str());
        unlink(kept.c_str());
        const std::string file = c.link ? kept : path;
        if (c.mode) {
            std::ofstream(file) << "# mine\nlevel = normal\n";
            ASSERT_EQ(chmod(file.c_str(), static_cast<mode_t>(c.mode)), 0) << c.why;
        }
        if (c.link) {
            ASSERT_EQ(symlink("../dotfiles/settings.conf", path.c_str()), 0) << c.why;
        }
        MatchOptions o = MenuDefaults();
        o.level = LEVEL_EASY;
        ASSERT_TRUE(SaveSettings(o)) << c.why;
        struct stat st;
        ASSERT_EQ(lstat(path.c_str(), &st), 0) << c.why;
        EXPECT_EQ(S_ISLNK(st.st_mode), c.link) << c.why;
        ASSERT_EQ(stat(file.c_str(), &st), 0) << c.why;
        EXPECT_EQ(st.st_mode & 07777, static_cast<unsigned>(c.wanted)) << c.why;
        EXPECT_EQ(Read(file), std::string(c.mode ? "# mine\nlevel = easy\n" : "level = easy\n") + "minutes = 5\nplayers = 1\n")
            << c.why;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.conf"}) << c.why;
        EXPECT_EQ(Names(dotfiles), c.link ? std::vector<std::string>{"settings.conf"} : std::vector<std::string>{})
            << c.why;
    }
}

} // namespace
