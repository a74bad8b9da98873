// The menu's lists: the recordings of both folders newest first, a damaged or cut-short one
// listed with its problem beside the whole ones, a kept copy listed too; and the Keys
// screen's keys.conf, changed line by line, refusing a key that another action holds.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/keys/bound_keys.h"
#include "app/keys/key_names.h"
#include "app/menu/keys_screen.h"
#include "app/menu/pictures_folder.h"
#include "app/menu/replay_list.h"
#include "replay/format.h"
#include "replay/recording_platform.h"
#include "tests/memory_sink.h"

namespace {

// A whole recording of a match with these options, ended by Esc after 1715 ticks (a minute
// and 25 ms) at 2 - 1.
std::string Recorded(int players, Level level, int minutes = 0) {
    MatchOptions o;
    o.players = players;
    o.level = level;
    o.minutes = minutes;
    Memory m;
    RecordingWriter w(m.Sink(), RecordingHeader(7, o, 1765000000));
    w.Score(2, 1);
    w.Finish(1700, 1715, "esc", 0);
    return m.bytes;
}

// Private state and data folders for the test, the environment pointing at them.
class ReplayFolders : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/football-lists-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        for (const char* v : {"XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            const char* old = std::getenv(v);
            saved.push_back({v, old ? old : "", old != nullptr});
        }
        setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        recent = root + "/state/football/replays";
        ASSERT_EQ(std::system(("mkdir -p '" + recent + "'").c_str()), 0);
    }
    void TearDown() override {
        for (const Saved& s : saved)
            if (s.had) setenv(s.name, s.value.c_str(), 1);
            else unsetenv(s.name);
        (void)std::system(("rm -rf '" + root + "'").c_str());
    }
    void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> saved;
    std::string root, recent;
};

TEST_F(ReplayFolders, NewestFirstTheDamagedWithTheirProblem) {
    const std::string whole = Recorded(2, LEVEL_EASY);
    std::string damaged = whole;
    damaged[damaged.size() / 2] ^= 0x55;
    Write(recent + "/2026-12-01_10-00-00.replay", whole);
    Write(recent + "/2026-12-03_10-00-00.replay", damaged);
    Write(recent + "/2026-12-02_10-00-00.replay", "not a recording at all");
    Write(recent + "/2026-12-04_10-00-00.replay.part", whole.substr(0, whole.size() - 20)); // the game cut short
    Write(recent + "/notes.txt", "not listed");

    const std::vector<ListedReplay> list = ListReplays();
    ASSERT_EQ(list.size(), 4u);
    const char* names[] = {"2026-12-04_10-00-00.replay.part", "2026-12-03_10-00-00.replay",
                           "2026-12-02_10-00-00.replay", "2026-12-01_10-00-00.replay"};
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(list[i].name, names[i]);

    EXPECT_TRUE(list[3].problem.empty());
    EXPECT_TRUE(list[3].has_header);
    const std::string line = ReplayLine(list[3]);
    for (const char* part : {"home 2 - 1 away", "no limit (1:00)", "easy", "2 players"})
        EXPECT_NE(line.find(part), std::string::npos) << line;

    for (size_t i = 0; i < 3; i++) {
        EXPECT_FALSE(list[i].problem.empty()) << list[i].name;
        EXPECT_NE(ReplayLine(list[i]).find(list[i].problem), std::string::npos) << ReplayLine(list[i]);
    }
    EXPECT_FALSE(list[2].has_header) << "not a recording: nothing of it can be shown";
    EXPECT_TRUE(list[0].has_header) << "cut short: its beginning plays";
}

// Two matches started in the same second: the second's name has its number, and it is the newer.
TEST_F(ReplayFolders, TheSecondMatchOfASecondIsTheNewer) {
    for (const char* name : {"2026-12-01_10-00-00.replay", "2026-12-01_10-00-00-2.replay", "2026-12-01_10-00-00-10.replay",
                             "2026-12-01_09-59-59.replay"})
        Write(recent + "/" + name, Recorded(1, LEVEL_NORMAL));
    const std::vector<ListedReplay> list = ListReplays();
    ASSERT_EQ(list.size(), 4u);
    const char* newest_first[] = {"2026-12-01_10-00-00-10.replay", "2026-12-01_10-00-00-2.replay",
                                  "2026-12-01_10-00-00.replay", "2026-12-01_09-59-59.replay"};
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(list[i].name, newest_first[i]);
}

// A timed match runs longer than its length (the restarts' waits): both are said.
TEST_F(ReplayFolders, TheLineSaysTheLengthChosenBesideTheTimeRun) {
    Write(recent + "/2026-12-01_10-00-00.replay", Recorded(1, LEVEL_NORMAL, 3));
    const std::vector<ListedReplay> list = ListReplays();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(ReplayLine(list[0]).find("3 min (1:00)"), std::string::npos) << ReplayLine(list[0]);
}

TEST_F(ReplayFolders, AKeptCopyIsListedAndOutlivesItsOriginal) {
    Write(recent + "/2026-12-01_10-00-00.replay", Recorded(1, LEVEL_NORMAL));
    std::vector<ListedReplay> list = ListReplays();
    ASSERT_EQ(list.size(), 1u);
    std::string where, error;
    ASSERT_TRUE(KeepReplay(list[0], where, error)) << error;
    EXPECT_EQ(where, root + "/data/football/replays/2026-12-01_10-00-00.replay");

    list = ListReplays();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].kept);
    EXPECT_NE(ReplayLine(list[0]).find("kept"), std::string::npos);
    ASSERT_TRUE(DeleteReplay(list[1], error)) << error;
    list = ListReplays();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].kept);
    EXPECT_TRUE(list[0].problem.empty());
}

TEST(KeysScreen, KeysConfChangedLineByLine) {
    struct Case {
        const char* why;
        const char* before;
        Action action;
        const char* key;
        const char* after;
    };
    const Case cases[] = {
        {"a new file", "", ACTION_PASS, "Return", "pass = Return\n"},
        {"comments and other actions kept",
         "# my keys\nshoot = space\n\n# player 2\np2_pass = Return\n", ACTION_PASS, "x",
         "# my keys\nshoot = space\n\n# player 2\np2_pass = Return\npass = x\n"},
        {"the action's own line changed in place", "# mine\npass = y\nhold = z\n", ACTION_PASS, "x",
         "# mine\npass = x\nhold = z\n"},
        {"Defaults: every binding out, the comments stay", "# mine\npass = y\n# pad\npad_pass = 4\n", ACTIONS, "",
         "# mine\n# pad\n"},
        {"a byte-order mark before the action's line", "\xEF\xBB\xBFpass = y\n", ACTION_PASS, "x", "\xEF\xBB\xBFpass = x\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeysConfText(c.before, c.action, c.key), c.after) << c.why;
}

// Enter on pass, then D (shoot's key): refused, naming shoot, and pass still waits for a key.
TEST(KeysScreen, AKeyAnotherActionHoldsIsRefused) {
    KeysScreen screen(false);
    for (int i = 0; i < 4; i++) screen.Pressed(KEY_DOWN); // left, right, up, down, pass
    screen.Pressed(KEY_ENTER);
    screen.Pressed(KEY_D);
    std::string text;
    for (const Line& l : screen.Text())
        for (const Span& s : l.spans) text += s.text + "\n";
    EXPECT_NE(text.find("is shoot's key: press another, or Esc"), std::string::npos) << text;
    EXPECT_NE(text.find("player 1  pass        ..."), std::string::npos) << text;
}

// xdg-user-dir's answer is taken only as an absolute path to a folder that can be written.
TEST(PicturesFolder, TheAnswerCheckedAsAPath) {
    struct Case {
        const char* why;
        std::string answer, folder;
    };
    const Case cases[] = {
        {"a folder", "/tmp", "/tmp"},
        {"nothing", "", ""},
        {"a relative path", "tmp", ""},
        {"no such folder", "/tmp/football-no-such-folder", ""},
        {"not a folder", "/dev/null", ""},
        {"two lines", "/tmp\n/etc", ""},
        {"a NUL inside", std::string("/tmp\0/etc", 9), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckedFolder(c.answer), c.folder) << c.why;
}

// A private config folder for a Keys screen's keys.conf, $XDG_CONFIG_HOME pointing at it
// while the test runs, and the default keys in use before and after.
class KeysConfFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/football-keys-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        path = root + "/football/keys.conf";
        const char* old = std::getenv("XDG_CONFIG_HOME");
        had = old != nullptr;
        if (had) saved = old;
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        ASSERT_EQ(mkdir((root + "/football").c_str(), 0700), 0);
        UseBindings(DefaultBindings(KeysymCode), "");
    }
    void TearDown() override {
        UseBindings(DefaultBindings(KeysymCode), "");
        if (had) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        (void)std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string Written() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string Shown(const KeysScreen& screen) {
        std::string text;
        for (const Line& l : screen.Text())
            for (const Span& sp : l.spans) text += sp.text + "\n";
        return text;
    }
    std::string root, path, saved;
    bool had = false;
};

// With a pad, its rows are listed too: Enter on pad_pass, then button 2 (pad_shoot's) is
// refused, button 5 is bound, written to keys.conf beside its comment and used at once;
// "Defaults" takes it out again.
TEST_F(KeysConfFolder, PadButtonsBoundLikeKeys) {
    std::ofstream(path) << "# my pad\n";

    KeysScreen screen(true);
    for (int i = 0; i < ACTION_PAD_PASS; i++) screen.Pressed(KEY_DOWN);
    screen.Pressed(KEY_ENTER);
    screen.Pressed(KEY_X); // a key is no button: still waiting
    screen.PadPressed(1);
    EXPECT_NE(Shown(screen).find("Button 2 is pad_shoot's button"), std::string::npos) << Shown(screen);
    screen.PadPressed(4);
    EXPECT_EQ(Written(), "# my pad\npad_pass = 5\n");
    EXPECT_EQ(Codes(ACTION_PAD_PASS), std::vector<int>{4});

    for (int i = ACTION_PAD_PASS; i < ACTIONS; i++) screen.Pressed(KEY_DOWN); // to Defaults
    screen.Pressed(KEY_ENTER);
    EXPECT_EQ(Written(), "# my pad\n");
    EXPECT_EQ(Codes(ACTION_PAD_PASS), std::vector<int>{0});
}

// Binding pad_pass to button 5 in the Keys screen: the line that the reader reads is the
// one changed (after a byte-order mark, beside its comment, before a later line of the same
// action), and what would not be read back as bound, or would make the file too large to
// read, is not written, the screen saying why instead of "Written to".
TEST_F(KeysConfFolder, TheLineReadIsTheLineWritten) {
    const std::string full = "#" + std::string(kKeysConfLimit - 6, 'x') + "\n"; // room for 4 bytes more
    struct Case {
        const char* why;
        std::string before, after; // after "": left as it was
        const char* said;
        std::vector<int> buttons; // pad_pass's in use afterwards
    };
    const Case cases[] = {
        {"after a byte-order mark", "\xEF\xBB\xBFpad_pass = 4\n# my pad\n", "\xEF\xBB\xBFpad_pass = 5\n# my pad\n",
         "Written to ", {4}},
        {"beside its comment", "pad_pass = 4   # thumb\n", "pad_pass = 5   # thumb\n", "Written to ", {4}},
        {"a later line of the action stays", "pad_pass = 4\npad_pass = 6\n", "pad_pass = 5\npad_pass = 6\n",
         "Written to ", {4}},
        {"a button that another line of the file holds", "pad_help = 5\n", "",
         "Not written: keys.conf:2: 5 is bound twice: it is pad_help on line 1", {0}},
        {"past what is read", full, "", "Not written: keys.conf: would be larger than 262144 bytes", {0}},
    };
    for (const Case& c : cases) {
        UseBindings(DefaultBindings(KeysymCode), "");
        std::ofstream(path, std::ios::trunc) << c.before;
        KeysScreen screen(true);
        for (int i = 0; i < ACTION_PAD_PASS; i++) screen.Pressed(KEY_DOWN);
        screen.Pressed(KEY_ENTER);
        testing::internal::CaptureStderr();
        screen.PadPressed(4);
        testing::internal::GetCapturedStderr();
        const std::string text = Shown(screen);
        std::string said = c.said;
        const size_t at = said.find("keys.conf");
        if (at != std::string::npos) said.replace(at, 9, path);
        EXPECT_NE(text.find(said), std::string::npos) << c.why << ": " << text;
        EXPECT_EQ(Written(), c.after.empty() ? c.before : c.after) << c.why;
        EXPECT_EQ(Codes(ACTION_PAD_PASS), c.buttons) << c.why;
    }
}

} // namespace
