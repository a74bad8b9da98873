// football-sim's command line: one table of its options, from which both the reading and
// the option lines of --help come, and the checks of what goes with what. A bad command
// line ends the process with status 2 and one line on standard error.
#pragma once
#include <cstdint>
#include <string>

#include "control/bot.h"
#include "core/match_options.h"

struct SimCommand {
    enum class Ask { Play, Replay, Info, Help, Version } ask = Ask::Play;
    uint32_t seed = 0;
    std::string data, script, trace, pictures, record, stats;
    std::string replay;         // --replay FILE, or --info FILE's file
    bool force = false;         // --force: with --replay, other data files all the same
    BotKind bot = BotKind::None;
    long ticks = 0;             // --ticks N with --bot; 0: the timed match's length
    MatchOptions options;       // --level, --minutes, --players
    bool asks_options = false;  // --level or --minutes given: a guest asks the host for them
    bool hosting = false, joining = false;
    bool spectating = false;    // --spectate HOST:PORT: watch the online match there
    bool rollback = false;      // --rollback: the online match runs ahead on guesses
    std::string join_host;      // --join's or --spectate's HOST
    uint16_t port = 0;          // --host's (0: any free one), --join's or --spectate's
};

// Reads the command line; --help's text is HelpText().
SimCommand ReadSimCommand(int argc, const char* const* argv);
const std::string& HelpText();

// A bad command line, or a file it names that cannot be used: "football-sim: WHY" on
// standard error, status 2.
[[noreturn]] void BadCommandLine(const std::string& why);
