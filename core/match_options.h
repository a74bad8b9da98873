// The options that change play: the computer's level, the length of a timed match and the
// number of human players. Read once at start-up (the game's command line, football-sim's,
// a recording's header) and handed to Play; the match never parses a command line.
#pragma once
#include <string>
#include <vector>

#include "core/option_table.h"
#include "core/usage_rows.h"

enum Level {
    LEVEL_BEGINNER,
    LEVEL_EASY,
    LEVEL_NORMAL, // the computer as the rules define it
    LEVELS,       // how many there are
};

struct MatchOptions {
    Level level = LEVEL_NORMAL;
    int minutes = 0; // a timed match of 1 to 90 minutes of play; 0: no clock, Esc ends it
    int players = 1; // 1: the human has the home team; 2: a second one steers the away team
};

const char* LevelName(Level level); // "beginner", "easy", "normal"

enum class MatchOptionRead { NotOne, Taken, Bad };

// Reads `--level NAME`, `--minutes N` or `--players N` into `out`. NotOne when `opt` is none
// of them (`value` then untouched); Bad with a one-line reason in `error` when the value
// is missing (`has_value` false), out of range or not a number.
MatchOptionRead ReadMatchOption(const std::string& opt, bool has_value, const std::string& value,
                                MatchOptions& out, std::string& error);

// Those options as rows of the usage, for --help and the help card.
const std::vector<UsageRow>& MatchOptionsRows();

// Those options as rows of a program's table: read into `of(out)`, then `taken(out, name)`.
// `empty_is_missing`: an empty word after the option counts as no value (the game's rule;
// football-sim's reads it, and refuses it).
template <class Out>
OptionTable<Out> MatchOptionsTable(std::function<MatchOptions&(Out&)> of, bool empty_is_missing,
                                   std::function<void(Out&, const std::string& name)> taken) {
    OptionTable<Out> table;
    for (const UsageRow& usage : MatchOptionsRows()) {
        const std::string name = OptionName(usage);
        table.push_back({usage, [=](Out& out, const char* next, std::string& error) {
                             const bool has_value = next && (next[0] != '\0' || !empty_is_missing);
                             switch (ReadMatchOption(name, has_value, has_value ? next : "", of(out), error)) {
                             case MatchOptionRead::Taken: break;
                             case MatchOptionRead::Bad:
                             case MatchOptionRead::NotOne: return kOptionBad;
                             }
                             taken(out, name);
                             return 1;
                         }});
    }
    return table;
}
