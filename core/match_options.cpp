// The options that change play, read from a command line by the game and by football-sim.
#include "core/match_options.h"

#include "core/whole_number.h"

// Matches an option's name, checks its value and stores it in the caller's MatchOptions, or hands
// back a one-line reason. The usage rows at the end feed MatchOptionsTable, which takes each row's
// first word and passes it back to ReadMatchOption as `opt`, so the two must spell the options
// alike. The level names stand in the order of the enum Level, which indexes them.
static const char* const level_names[LEVELS] = {"beginner", "easy", "normal"};

// `level` must be below LEVELS, as the index is not checked.
const char* LevelName(Level level) { return level_names[level]; }

MatchOptionRead ReadMatchOption(const std::string& opt, bool has_value, const std::string& value,
                                MatchOptions& out, std::string& error) {
    if (opt != "--level" && opt != "--minutes" && opt != "--players") return MatchOptionRead::NotOne;
    const auto bad = [&](const std::string& why) {
        error = why;
        return MatchOptionRead::Bad;
    };
    if (opt == "--level") {
        if (!has_value) return bad("--level needs a value: beginner, easy or normal");
        for (int l = 0; l < LEVELS; l++)
            if (value == level_names[l]) {
                // The index is the level: "easy" is found at 1, which is LEVEL_EASY.
                out.level = static_cast<Level>(l);
                return MatchOptionRead::Taken;
            }
        return bad("--level must be beginner, easy or normal, not '" + value + "'");
    }
    if (opt == "--minutes") {
        if (!has_value) return bad("--minutes needs a value from 1 to 90");
        if (!ReadWholeNumber(value, 1, 90, out.minutes))
            return bad("--minutes must be a whole number from 1 to 90, not '" + value + "'");
        return MatchOptionRead::Taken;
    }
    // Only --players is left here, since the first test turned away every other name.
    if (!has_value) return bad("--players needs a value: 1 or 2");
    if (!ReadWholeNumber(value, 1, 2, out.players)) return bad("--players must be 1 or 2, not '" + value + "'");
    return MatchOptionRead::Taken;
}

const std::vector<UsageRow>& MatchOptionsRows() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<UsageRow> rows = {
        {"--level L", "the computer's strength: beginner, easy or normal (the default)"},
        {"--minutes N", "a timed match of N minutes of play (1 to 90); without it, until Esc"},
        {"--players N", "1 (the default) or 2: a second player steers the away team"},
    };
    return rows;
}
