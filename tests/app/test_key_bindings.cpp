// keys.conf: the lines a player may write and what each gives, the bad ones said with the
// file and line number while their action keeps its default; where the file is looked for.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/keys/bound_keys.h"
#include "app/keys/key_bindings.h"
#include "app/keys/key_names.h"
#include "tests/fixture.h"

namespace {

// The keys an action ends with, by name as the player reads them.
std::string Keys(const Bindings& b, Action a) { return KeyLabels(b.keys[a], ActionInfo(a).device); }

TEST(KeysConf, Defaults) {
    const Bindings b = DefaultBindings(KeysymCode);
    const std::pair<Action, const char*> want[] = {
        {ACTION_LEFT, "Left"},      {ACTION_PASS, "S"},         {ACTION_SHOOT, "D"},
        {ACTION_HOLD, "A"},         {ACTION_PAUSE, "P, Pause"}, {ACTION_HELP, "F1, H"},
        {ACTION_REPLAY, "R"},       {ACTION_PAD_PASS, "button 1"}, {ACTION_PAD_PAUSE, "button 8"}, {ACTION_PAD_HELP, ""},
        {ACTION_P2_LEFT, "J"},      {ACTION_P2_RIGHT, "L"},     {ACTION_P2_UP, "I"},
        {ACTION_P2_DOWN, "K"},      {ACTION_P2_PASS, "U"},      {ACTION_P2_SHOOT, "O"},
        {ACTION_P2_HOLD, "M"},
    };
    for (const auto& w : want) EXPECT_EQ(Keys(b, w.first), w.second) << ActionInfo(w.first).name;
}

// The codes in use before keys.conf is read, action by action as the table's defaults.
TEST(KeysConf, DefaultCodes) {
    const std::pair<Action, std::vector<int>> want[] = {
        {ACTION_PASS, {KEY_S}},         {ACTION_HELP, {KEY_F1, KEY_H}}, {ACTION_REPLAY, {KEY_R}},
        {ACTION_PAD_PASS, {0}},         {ACTION_PAD_PAUSE, {7}},       {ACTION_PAD_HELP, {}},
    };
    for (const auto& w : want) EXPECT_EQ(Codes(w.first), w.second) << ActionInfo(w.first).name;
}

// A default key that the table of default codes misses would be on no key until keys.conf
// binds it: every default key of every action has its code.
TEST(KeysConf, EveryDefaultKeyHasItsCode) {
    const Bindings b = DefaultBindings(KeysymCode);
    for (int i = 0; i < ACTIONS; i++) {
        const Action a = static_cast<Action>(i);
        ASSERT_EQ(Codes(a).size(), b.keys[a].size()) << ActionInfo(a).name;
        for (size_t k = 0; k < Codes(a).size(); k++)
            if (ActionInfo(a).device == Device::Keyboard)
                EXPECT_GT(Codes(a)[k], 0) << ActionInfo(a).name << " " << b.keys[a][k].name;
            else
                EXPECT_EQ(Codes(a)[k], b.keys[a][k].code) << ActionInfo(a).name;
    }
}

TEST(KeysConf, Lines) {
    struct Case {
        const char* why;
        const char* text;
        Action action;
        const char* keys;  // what the action ends with
        const char* error; // the one message expected, "" for none
    };
    const Case cases[] = {
        {"a key of one's own", "pass = Return\n", ACTION_PASS, "Return", ""},
        {"blanks, tabs and a comment", "  shoot\t=  space   # kick\n", ACTION_SHOOT, "Space", ""},
        {"a letter in either case", "up = W\n", ACTION_UP, "W", ""},
        {"the keypad", "down = KP_2\n", ACTION_DOWN, "KP_2", ""},
        {"a function key for help", "help = F2\n", ACTION_HELP, "F2", ""},
        {"one key replaces both pause keys", "pause = space\n", ACTION_PAUSE, "Space", ""},
        {"a pad button", "pad_pass = 4\n", ACTION_PAD_PASS, "button 4", ""},
        {"comments and blank lines only", "# my keys\n\n   \n", ACTION_PASS, "S", ""},
        {"no end of line at the end", "hold = x", ACTION_HOLD, "X", ""},
        {"two actions swap their keys", "pass = d\nshoot = s\n", ACTION_SHOOT, "S", ""},
        {"no '='", "pass Return\n", ACTION_PASS, "S", "keys.conf:1: no '='"},
        {"an unknown action", "jump = space\n", ACTION_PASS, "S", "keys.conf:1: unknown action 'jump'"},
        {"an unknown key", "\npass = Retrun\n", ACTION_PASS, "S", "keys.conf:2: unknown key 'Retrun'"},
        {"no key", "pass =\n", ACTION_PASS, "S", "keys.conf:1: no key"},
        {"a key bound twice", "pass = space\nshoot = space\n", ACTION_SHOOT, "D",
         "keys.conf:2: space is bound twice: it is pass on line 1"},
        {"another action's default key", "pass = d\n", ACTION_PASS, "S",
         "keys.conf:1: d is bound twice: it is shoot's default key"},
        {"an action bound twice", "pass = x\npass = y\n", ACTION_PASS, "X",
         "keys.conf:2: pass is bound already on line 1"},
        {"Esc is the game's own", "pause = Escape\n", ACTION_PAUSE, "P, Pause",
         "keys.conf:1: Escape is the game's own key"},
        {"so is F11", "help = F11\n", ACTION_HELP, "F1, H", "keys.conf:1: F11 is the game's own key"},
        {"a pad button beyond the pad's", "pad_shoot = 33\n", ACTION_PAD_SHOOT, "button 2",
         "keys.conf:1: a pad button is a number from 1 to 32, not '33'"},
        {"a key name for a pad button", "pad_shoot = space\n", ACTION_PAD_SHOOT, "button 2",
         "keys.conf:1: a pad button is a number"},
        {"pad buttons bound twice", "pad_hold = 1\n", ACTION_PAD_HOLD, "button 3",
         "keys.conf:1: 1 is bound twice: it is pad_pass's default key"},
        {"player 2's keypad", "p2_left = KP_4\n", ACTION_P2_LEFT, "KP_4", ""},
        {"player 2's pass", "p2_pass = Return\n", ACTION_P2_PASS, "Return", ""},
        {"player 2's default key is his", "left = j\n", ACTION_LEFT, "Left",
         "keys.conf:1: j is bound twice: it is p2_left's default key"},
        {"player 1's default key is his", "p2_hold = a\n", ACTION_P2_HOLD, "M",
         "keys.conf:1: a is bound twice: it is hold's default key"},
        {"player 2's key freed for player 1", "p2_shoot = KP_0\nshoot = o\n", ACTION_SHOOT, "O", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const Bindings b = ReadBindings(c.text, "keys.conf", KeysymCode, errors);
        EXPECT_EQ(Keys(b, c.action), c.keys) << c.why;
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.why;
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << c.why << ": " << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.why << ": " << (errors.empty() ? "" : errors[0]);
        }
    }
}

TEST(KeysConf, BadLinesAreSaidInOrderAndTheRestTakesEffect) {
    std::vector<std::string> errors;
    const Bindings b = ReadBindings("pass = space\nnonsense\nshoot = Return\njump = x\n", "/k.conf", KeysymCode, errors);
    EXPECT_EQ(Keys(b, ACTION_PASS), "Space");
    EXPECT_EQ(Keys(b, ACTION_SHOOT), "Return");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("/k.conf:2: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("/k.conf:4: ", 0), 0u) << errors[1];
}

// Arrows on W, A, S, D: the actions that held those keys by default are bound elsewhere.
TEST(KeysConf, ArrowsOnWasdMovesEveryKeyTheyTake) {
    std::vector<std::string> errors;
    const Bindings b = ReadBindings("up = w\nleft = a\ndown = s\nright = d\npass = space\nshoot = Return\n"
                                    "hold = Shift_L\nhelp = F2\npad_pass = 2\npad_shoot = 1\n",
                                    "keys.conf", KeysymCode, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    const std::pair<Action, const char*> want[] = {
        {ACTION_UP, "W"}, {ACTION_LEFT, "A"}, {ACTION_DOWN, "S"}, {ACTION_RIGHT, "D"},
        {ACTION_PASS, "Space"}, {ACTION_SHOOT, "Return"}, {ACTION_HOLD, "Shift_L"}, {ACTION_HELP, "F2"},
        {ACTION_PAUSE, "P, Pause"}, {ACTION_PAD_PASS, "button 2"}, {ACTION_PAD_SHOOT, "button 1"},
    };
    for (const auto& w : want) EXPECT_EQ(Keys(b, w.first), w.second) << ActionInfo(w.first).name;
}

// The lines that tell what the keys do name them through the table: "{action}" becomes the
// action's keys, "{#pad_action}" the button numbers, and a part in brackets goes when an
// action in it has no key.
TEST(KeysTable, LinesNameTheKeysGiven) {
    const Bindings defaults = DefaultBindings(KeysymCode);
    std::vector<std::string> errors;
    const Bindings own = ReadBindings("pass = Return\npad_help = 5\npad_pause = 10\n", "keys.conf", KeysymCode, errors);
    ASSERT_TRUE(errors.empty());
    struct Case {
        const char* text;
        const char* with_defaults;
        const char* with_own; // with the keys.conf above
    };
    const Case cases[] = {
        {"{pass} passes", "S passes", "Return passes"},
        {"{pause}", "P, Pause", "P, Pause"},
        {"{pad_pause}; {#pad_pause} alone", "button 8; 8 alone", "button 10; 10 alone"},
        {"run[, {pad_help} help]", "run", "run, button 5 help"},
        {"[no action inside]", "no action inside", "no action inside"},
        {"{jump}", "{jump}", "{jump}"},
    };
    const KeysOf of_defaults = [&](Action a) -> const std::vector<BoundKey>& { return defaults.keys[a]; };
    const KeysOf of_own = [&](Action a) -> const std::vector<BoundKey>& { return own.keys[a]; };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyText(c.text, of_defaults), c.with_defaults) << c.text;
        EXPECT_EQ(KeyText(c.text, of_own), c.with_own) << c.text;
    }
    // and every line of --help and of the card names actions the table has
    for (KeyLines lines : {UsageKeyLines(), CardKeyLines()})
        for (const KeyLine& line : lines)
            for (const char* text : {line.keys, line.words})
                if (text) {
                    EXPECT_EQ(KeyText(text, of_defaults).find_first_of("{}"), std::string::npos) << text;
                }
    EXPECT_EQ(KeyText(kCardLastLine, of_defaults).find_first_of("{}"), std::string::npos);
}

TEST(KeysConf, WhereTheFileIs) {
    EXPECT_EQ(KeysConfPath("/cfg", "/home/u"), "/cfg/football/keys.conf");
    EXPECT_EQ(KeysConfPath(nullptr, "/home/u"), "/home/u/.config/football/keys.conf");
    EXPECT_EQ(KeysConfPath("", "/home/u"), "/home/u/.config/football/keys.conf") << "empty: unset";
    EXPECT_EQ(KeysConfPath("cfg", "/home/u"), "/home/u/.config/football/keys.conf") << "relative: ignored";
    EXPECT_EQ(KeysConfPath(nullptr, nullptr), "");
}

// What editors and accidents put in a keys.conf: a byte-order mark is skipped, a NUL byte
// makes its line bad (it once cut the line silently), a bad line's words reach the
// terminal escaped, and a file of thousands of bad lines says twenty and how many more.
TEST(KeysConf, MarksNulsEscapesAndManyBadLines) {
    const struct {
        const char* why;
        std::string text;
        const char* pass;  // the pass action's keys afterwards
        const char* error; // the one message, "" for none
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBFpass = space\n", "Space", ""},
        {"a NUL byte", std::string("pass = s\0pace\n", 14), "S", "k.conf:1: holds a NUL byte; the line is skipped"},
        {"an escape sequence", "\x1b[2Jpass = x\n", "S", "k.conf:1: unknown action '\\x1b[2Jpass'"},
        {"a key with one", "pass = \x1b]0;owned\x07\n", "S",
         "k.conf:1: unknown key '\\x1b]0;owned\\x07' (an X keysym name, as xev shows it); pass keeps its default"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const Bindings b = ReadBindings(c.text, "k.conf", KeysymCode, errors);
        EXPECT_EQ(Keys(b, ACTION_PASS), c.pass) << c.why;
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.why;
            EXPECT_EQ(errors[0], c.error) << c.why;
        } else {
            EXPECT_TRUE(errors.empty()) << c.why;
        }
    }
    std::string many;
    for (int i = 0; i < 5000; i++) many += "nonsense\n";
    many += "pass = space\n";
    std::vector<std::string> errors;
    const Bindings b = ReadBindings(many, "k.conf", KeysymCode, errors);
    EXPECT_EQ(Keys(b, ACTION_PASS), "Space") << "the good line after them still counts";
    ASSERT_EQ(errors.size(), kSaidBadLines + 1);
    EXPECT_EQ(errors[kSaidBadLines - 1].rfind("k.conf:20: ", 0), 0u) << errors[kSaidBadLines - 1];
    EXPECT_EQ(errors.back(), "k.conf: 4980 more bad lines not shown");
}

// keys.conf as a folder, a pipe with no writer, a sparse file of 2 GB: one line naming the
// file and why, the default keys, and the game goes on (nothing waits on the pipe).
TEST(KeysConf, AFileThatIsNoFileGetsOneLineAndTheDefaults) {
    const std::string home = TempDir(), dir = home + "/football", conf = dir + "/keys.conf";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const struct {
        const char* what;
        void (*make)(const std::string& path);
        const char* why;
    } cases[] = {
        {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }, "is a folder, not a file"},
        {"a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "is a pipe, not a file"},
        {"a sparse file",
         [](const std::string& p) {
             const int fd = open(p.c_str(), O_WRONLY | O_CREAT, 0600);
             if (fd >= 0 && ftruncate(fd, 2000000000) == 0) close(fd);
         },
         "is larger than 262144 bytes"},
    };
    for (const auto& c : cases) {
        rmdir(conf.c_str());
        unlink(conf.c_str());
        c.make(conf);
        testing::internal::CaptureStderr();
        std::string path;
        const Bindings b = ReadKeysConf(path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(path, conf);
        EXPECT_EQ(said, "football: " + conf + ": " + c.why + "; the default keys are used\n") << c.what;
        EXPECT_EQ(Keys(b, ACTION_PASS), "S") << c.what;
    }
    rmdir(conf.c_str());
    unlink(conf.c_str());
    testing::internal::CaptureStderr();
    std::string path;
    ReadKeysConf(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no keys.conf: nothing to say";
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
