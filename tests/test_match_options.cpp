// The options that change play, as the game's and football-sim's command lines read them.
#include <gtest/gtest.h>

#include "core/match_options.h"

// Feeds option and value pairs one at a time to ReadMatchOption and checks the answer, the three
// fields of MatchOptions and the words of the error. A refused or unknown option must leave the
// fields at their defaults: normal level, 0 minutes, 1 player. The second test holds UsageLine to
// its columns and UsageText to joining such rows in order.
TEST(MatchOptions, ReadsGoodValuesAndRefusesTheRest) {
    struct Case {
        const char* why;
        const char* opt;
        // False is an option given without its value; the error then says one is needed, where a
        // bad value is quoted back.
        bool has_value;
        const char* value;
        MatchOptionRead want;
        Level level;
        int minutes, players;
        const char* error_part;
    };
    // Minutes run from 1 to 90, so 0 is refused although the field holds 0 when nothing was set.
    // 99999999999 does not fit a 32-bit int and must be refused, not wrapped. The rows for normal
    // and one player equal the defaults, so there only Taken shows that the value was read.
    const Case cases[] = {
        {"not one of ours", "--scale", true, "2", MatchOptionRead::NotOne, LEVEL_NORMAL, 0, 1, ""},
        {"beginner", "--level", true, "beginner", MatchOptionRead::Taken, LEVEL_BEGINNER, 0, 1, ""},
        {"easy", "--level", true, "easy", MatchOptionRead::Taken, LEVEL_EASY, 0, 1, ""},
        {"normal", "--level", true, "normal", MatchOptionRead::Taken, LEVEL_NORMAL, 0, 1, ""},
        {"a level by another case", "--level", true, "Easy", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'Easy'"},
        {"no level", "--level", false, "", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "needs a value"},
        {"one minute", "--minutes", true, "1", MatchOptionRead::Taken, LEVEL_NORMAL, 1, 1, ""},
        {"ninety", "--minutes", true, "90", MatchOptionRead::Taken, LEVEL_NORMAL, 90, 1, ""},
        {"zero minutes", "--minutes", true, "0", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'0'"},
        {"ninety-one", "--minutes", true, "91", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'91'"},
        {"a sign", "--minutes", true, "+5", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'+5'"},
        {"a word", "--minutes", true, "ten", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'ten'"},
        {"a fraction", "--minutes", true, "1.5", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'1.5'"},
        {"past int", "--minutes", true, "99999999999", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'99999999999'"},
        {"no minutes", "--minutes", false, "", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "needs a value"},
        {"two players", "--players", true, "2", MatchOptionRead::Taken, LEVEL_NORMAL, 0, 2, ""},
        {"one player", "--players", true, "1", MatchOptionRead::Taken, LEVEL_NORMAL, 0, 1, ""},
        {"three players", "--players", true, "3", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "'3'"},
        {"no players", "--players", false, "", MatchOptionRead::Bad, LEVEL_NORMAL, 0, 1, "needs a value"},
    };
    for (const Case& c : cases) {
        // New for each row, so a value or error from the row before cannot pass for this one's.
        MatchOptions o;
        std::string error;
        EXPECT_EQ(ReadMatchOption(c.opt, c.has_value, c.value, o, error), c.want) << c.why;
        EXPECT_EQ(o.level, c.level) << c.why;
        EXPECT_EQ(o.minutes, c.minutes) << c.why;
        EXPECT_EQ(o.players, c.players) << c.why;
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.why << ": " << error;
    }
}

// A usage row: the name in its column, the words from the 18th, a broken line's rest under
// them, and a name too long for the column two blanks from its words.
TEST(UsageRows, TwoColumns) {
    const struct {
        const char* name;
        const char* words;
        // F11, Alt+Enter is the longest name that fits: 2 blanks, 14 characters and 1 blank make
        // 17. The 15 of --video OUT.mp4 push its words to the 20th, yet its next line still starts
        // at the 18th.
        const char* want;
    } cases[] = {
        {"--level L", "the computer's strength", "  --level L      the computer's strength\n"},
        {"--scale N", "a window\nlowered", "  --scale N      a window\n                 lowered\n"},
        {"F11, Alt+Enter", "switch", "  F11, Alt+Enter switch\n"},
        {"--a-name-too-long", "x", "  --a-name-too-long  x\n"},
        {"--video OUT.mp4", "with\nAAC", "  --video OUT.mp4  with\n                 AAC\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(UsageLine(c.name, c.words), c.want) << c.name;
    EXPECT_EQ(UsageText({{"-a", "one"}, {"-b", "two"}}), "  -a             one\n  -b             two\n");
}
