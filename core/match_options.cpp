// The options that change play, read from a command line by the game and by football-sim.
#include "core/match_options.h"

#include <charconv>

static const char* const level_names[LEVELS] = {"beginner", "easy", "normal"};

const char* LevelName(Level level) { return level_names[level]; }

// A whole number from lo to hi, digits only.
static bool WholeNumber(const std::string& text, int lo, int hi, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (text.empty() || text[0] == '-' || text[0] == '+' || res.ec != std::errc() || res.ptr != end) return false;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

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
                out.level = static_cast<Level>(l);
                return MatchOptionRead::Taken;
            }
        return bad("--level must be beginner, easy or normal, not '" + value + "'");
    }
    if (opt == "--minutes") {
        if (!has_value) return bad("--minutes needs a value from 1 to 90");
        if (!WholeNumber(value, 1, 90, out.minutes))
            return bad("--minutes must be a whole number from 1 to 90, not '" + value + "'");
        return MatchOptionRead::Taken;
    }
    if (!has_value) return bad("--players needs a value: 1 or 2");
    if (!WholeNumber(value, 1, 2, out.players)) return bad("--players must be 1 or 2, not '" + value + "'");
    return MatchOptionRead::Taken;
}

const char* MatchOptionsUsage() {
    return "  --level L      the computer's strength: beginner, easy or normal (the default)\n"
           "  --minutes N    a timed match of N minutes of play (1 to 90); without it, until Esc\n"
           "  --players N    1 (the default) or 2: a second player steers the away team\n";
}
