// football-sim's options as one table, and what goes with what.
#include "tools/sim/sim_options.h"

#include <cstdio>
#include <cstdlib>

#include "core/net_address.h"
#include "core/option_table.h"
#include "core/whole_number.h"

// Does not return, so the code after a failed check may rely on what was checked. std::exit does
// not unwind the stack: destructors of the callers' local objects do not run.
void BadCommandLine(const std::string& why) {
    std::fprintf(stderr, "football-sim: %s\n", why.c_str());
    std::exit(2);
}

namespace {

// The one line shown when the seed, the data folder or the choice between script and bot is not
// settled; HelpText has the long form.
const char* const kShortUsage =
    "usage: --seed N --data DIR (--script FILE | --bot idle|chaser [--ticks N]) [--trace FILE] "
    "[--pictures DIR] [--stats FILE] [--level L] [--minutes N] [--players N] [--record FILE], "
    "or --replay FILE [--data DIR] [--trace FILE] [--pictures DIR] [--stats FILE] [--force], or --info FILE "
    "(--help says more)";

// The words as given, before the checks of what goes with what.
struct Words {
    // Numbers stay text here, and ReadSimCommand and its helpers turn them into values, so that a
    // refusal can name the option and its range.
    std::string seed, data, script, trace, pictures, replay, record, stats, bot, ticks, host, join, spectate;
    // Kept apart from the strings because a word given may be empty: --seed "" still counts as
    // given and then has to pass the number check. Options without such a flag, such as --pictures
    // and --record, count as given when their string is not empty.
    bool has_seed = false, has_data = false, has_script = false, has_replay = false, has_bot = false;
    bool has_ticks = false, hosting = false, joining = false, force = false, has_options = false, rollback = false;
    bool spectating = false;
    // Set by a match option other than --players, while has_options is set by --players too.
    bool asks_options = false;
    MatchOptions options;
};

// An option with a value: the word after it, whatever it is, kept in `field`.
OptionRow<Words> Value(UsageRow usage, std::string Words::*field, bool Words::*given = nullptr) {
    const std::string name = OptionName(usage);
    // The lambda captures by copy because the row lives on in SimTable's static table, long after
    // this call's `name` and parameters are gone.
    return {usage, [=](Words& w, const char* next, std::string& error) {
                // Null when the option is the last word. A next word that looks like an option is
                // still taken as the value: --trace --force names a trace file "--force" and does
                // not set `force`.
                if (!next) {
                    error = "option " + name + " needs a value";
                    return kOptionBad;
                }
                w.*field = next;
                if (given) w.*given = true;
                // How many words were used after the option itself: 1 here, 0 for the flags
                // --force and --rollback.
                return 1;
            }};
}

// --help, --version and --info: the whole command line or nothing (main reads them so).
OptionRow<Words> Alone(UsageRow usage) {
    const std::string name = OptionName(usage), whole = usage.name;
    // This reader always refuses. ReadSimCommand answers the proper forms before it goes to the
    // table, so a row made here is met only in company, as in --seed 1 --help.
    return {usage,
            [=](Words&, const char*, std::string& error) {
                error = name + " stands alone: football-sim " + whole;
                return kOptionBad;
            }};
}

// Rows read but left out of --help's option lines, which the usage lines above them name.
OptionTable<Words> Unshown(OptionTable<Words> rows) {
    // `rows` is this function's own copy. Only the help words are cleared; the readers stay, so
    // the options still work.
    for (OptionRow<Words>& row : rows) row.usage.words = nullptr;
    return rows;
}

// Every option; those with words make the option lines of --help, in this order.
const OptionTable<Words>& SimTable() {
    // Built once, on the first call, and shared by ReadSimCommand and HelpText. The rows hold no
    // values: what is read goes into the Words passed to them.
    static const OptionTable<Words> table = JoinedTable<Words>({
        {
            Value({"--seed N", nullptr}, &Words::seed, &Words::has_seed),
            Value({"--data DIR", nullptr}, &Words::data, &Words::has_data),
            Value({"--script FILE", "lines \"COUNT [KEY ...]\": keys LEFT RIGHT UP DOWN A S D ESC PAUSE,\n"
                                    "player 2's P2LEFT P2RIGHT P2UP P2DOWN P2A P2S P2D; - reads standard input"},
                  &Words::script, &Words::has_script),
            Value({"--bot idle|chaser", "a built-in player for the home team, for --ticks N or --minutes N"}, &Words::bot,
                  &Words::has_bot),
            Value({"--ticks N", nullptr}, &Words::ticks, &Words::has_ticks),
            Value({"--trace FILE", nullptr}, &Words::trace),
            Value({"--pictures DIR", "save every drawn picture as DIR/NNNNNN.bmp"}, &Words::pictures),
            Value({"--stats FILE", "write the match's figures as JSON (docs/match-figures.md); - for standard output"},
                  &Words::stats),
            Value({"--record FILE", "write the match's recording, as the game does"}, &Words::record),
            Value({"--replay FILE", "play a recording again (it brings its own seed and options); without\n"
                                    "--data, on the game's files where the game finds them (FOOTBALL_DATA=DIR)"},
                  &Words::replay, &Words::has_replay),
            {{"--force", "with --replay: play it on other data files all the same"},
             [](Words& w, const char*, std::string&) {
                 w.force = true;
                 return 0;
             }},
            Alone({"--info FILE", "print what a recording says of itself as JSON, without playing it"}),
            Value({"--host PORT", "an online match: wait on PORT (0: any free one, named on standard error)\n"
                                  "for a --join on 127.0.0.1; each side's script holds its own keys"},
                  &Words::host, &Words::hosting),
            Value({"--join HOST:PORT", "an online match with the host there: its seed and options"}, &Words::join,
                  &Words::joining),
            Value({"--spectate HOST:PORT", "watch the online match hosted there, from the kick-off or the middle: the\n"
                                           "trace holds the frames from the one joined at, as the players' do"},
                  &Words::spectate, &Words::spectating),
            {{"--rollback", "with --host or --join: run ahead on guesses of the other side's keys, and\n"
                            "run again from the last sure tick when a guess was wrong; the same match"},
             [](Words& w, const char*, std::string&) {
                 w.rollback = true;
                 return 0;
             }},
            Alone({"--help", nullptr}),
            Alone({"-h", nullptr}),
            Alone({"--version", nullptr}),
        },
        Unshown(MatchOptionsTable<Words>([](Words& w) -> MatchOptions& { return w.options; }, false,
                                         [](Words& w, const std::string& name) {
                                             // Two flags, so that ReadOnline can tell --players
                                             // alone (has_options without asks_options) from a
                                             // command line that also has --level or --minutes.
                                             w.has_options = true;
                                             w.asks_options = w.asks_options || name != "--players";
                                         })),
    });
    return table;
}

std::string Unknown(const std::string& word) { return "unknown option " + word; }

// The online options: who plays which side, on which port.
void ReadOnline(const Words& w, SimCommand& c) {
    if (w.hosting && w.joining) BadCommandLine("--host and --join: one side or the other");
    // The script is the only source of keys allowed online, so it is required here, before the
    // general check of script against bot.
    if (w.has_bot || !w.has_script || w.has_ticks || !w.pictures.empty())
        BadCommandLine("an online match plays a --script, without --bot, --ticks or --pictures");
    // The first test catches --players 2. The second catches --players 1 given alone, which leaves
    // the count at 1 but has set has_options.
    if (w.options.players != 1 || (w.has_options && !w.asks_options))
        BadCommandLine("an online match is a two-player match: no --players");
    if (w.joining && w.has_seed) BadCommandLine("--join plays the host's match: no --seed");
    int port = 0;
    if (w.joining) {
        // ReadAddress puts the host straight into the command; the port goes through an int, since
        // c.port is only 16 bits wide.
        if (ReadAddress(w.join, true, c.join_host, port) != AddressRead::Taken)
            BadCommandLine("--join needs HOST:PORT, the port from 1 to 65535");
    } else if (!ReadPort(w.host, 0, port)) {
        // A host may give 0, unlike a guest, who needs a real port to connect to.
        BadCommandLine("--host needs a port from 0 (any free one) to 65535");
    }
    // Both branches have held the port to 65535 at most, so the cast loses nothing.
    c.port = static_cast<uint16_t>(port);
    c.hosting = w.hosting;
    c.joining = w.joining;
    c.rollback = w.rollback;
}

// --spectate: a viewer's command line, which brings no match of its own.
void ReadSpectate(const Words& w, SimCommand& c) {
    // What a viewer may still give is --data, --trace, --record and --stats; the seed and the
    // match options come from the host.
    if (w.hosting || w.joining || w.rollback || w.has_seed || w.has_script || w.has_bot || w.has_ticks ||
        w.has_options || !w.pictures.empty())
        BadCommandLine("--spectate watches the host's match: no --host, --join, --rollback, --seed, --script, --bot, "
                       "--ticks, --pictures, --level, --minutes or --players");
    if (!w.has_data) BadCommandLine("--spectate needs --data DIR");
    int port = 0;
    if (ReadAddress(w.spectate, true, c.join_host, port) != AddressRead::Taken)
        BadCommandLine("--spectate needs HOST:PORT, the port from 1 to 65535");
    c.port = static_cast<uint16_t>(port);
    // `ask` stays Play for a viewer, so this flag is what tells it from an ordinary match.
    c.spectating = true;
}

} // namespace

const std::string& HelpText() {
    // Put together on the first call and kept, so the reference returned stays good until the
    // process ends.
    static const std::string text =
        "usage: football-sim --seed N --data DIR (--script FILE | --bot idle|chaser [--ticks N])\n"
        "                    [--trace FILE] [--pictures DIR] [--stats FILE] [--level L] [--minutes N]\n"
        "                    [--players N] [--record FILE]\n"
        "       football-sim --replay FILE [--data DIR] [--trace FILE] [--pictures DIR] [--stats FILE] [--force]\n"
        "       football-sim --info FILE\n"
        "       football-sim --host PORT --seed N --data DIR --script FILE [--trace FILE] [--record FILE]\n"
        "                    [--rollback]\n"
        "       football-sim --join HOST:PORT --data DIR --script FILE [--trace FILE] [--record FILE]\n"
        "                    [--rollback]\n"
        "       football-sim --spectate HOST:PORT --data DIR [--trace FILE] [--record FILE] [--stats FILE]\n"
        "       football-sim --help | -h | --version\n"
        "Plays the game's match headless, from a key script, a built-in player or a recording,\n"
        "and writes what happens as JSON lines (the trace) to standard output or --trace FILE.\n" +
        UsageText(UsageRowsOf(SimTable()), 19) +
        "Status: 0 done, 1 a recording that cannot be read or played, 2 a bad command line,\n"
        "3 a match stuck in its restarts, 4 a recording that stops early or goes astray,\n"
        "5 an online match that stalled, 6 a viewer that fell behind the match and was let go.\n";
    return text;
}

SimCommand ReadSimCommand(int argc, const char* const* argv) {
    SimCommand c;
    // With no arguments this is empty and matches none of the forms below, so the empty command
    // line is left to the later checks.
    const std::string first = argc >= 2 ? argv[1] : "";
    // The comma sets `ask` first and then gives `c` as the value returned.
    if (argc == 2 && (first == "--help" || first == "-h")) return c.ask = SimCommand::Ask::Help, c;
    if (argc == 2 && first == "--version") return c.ask = SimCommand::Ask::Version, c;
    // Tested without looking at argc first, so that --info with no file, or with words after it,
    // gets its own usage line.
    if (first == "--info") {
        if (argc != 3) BadCommandLine("usage: --info FILE");
        c.replay = argv[2];
        return c.ask = SimCommand::Ask::Info, c;
    }
    Words w;
    std::string error;
    // The rows only note what was given; the checks of combinations come after the whole line is
    // read, so the order of the options does not matter to them.
    if (!ReadByTable(SimTable(), argc, argv, w, error, Unknown)) BadCommandLine(error);
    // Copied before the branches, because a replay returns early and uses these too.
    c.data = w.data, c.trace = w.trace, c.pictures = w.pictures, c.stats = w.stats, c.force = w.force;
    c.options = w.options, c.asks_options = w.asks_options;
    if (w.has_replay) {
        // --data may be left out here: c.data is then empty, and LoadData looks for the folder
        // itself.
        if (w.has_seed || w.has_script || w.has_bot || w.has_ticks || w.has_options || !w.record.empty())
            BadCommandLine("--replay brings its own seed and options: no --seed, --script, --bot, --ticks, --record, "
                           "--level, --minutes or --players");
        c.replay = w.replay;
        return c.ask = SimCommand::Ask::Replay, c;
    }
    // A replay has returned by now, so --force here has nothing to act on.
    if (w.force) BadCommandLine("--force goes with --replay");
    // Must come before the seed and script checks below, which a viewer's command line could not
    // pass.
    if (w.spectating) {
        ReadSpectate(w, c);
        c.data = w.data;
        c.record = w.record;
        return c;
    }
    if (w.rollback && !w.hosting && !w.joining) BadCommandLine("--rollback goes with --host or --join");
    bool has_seed = w.has_seed;
    std::string seed_text = w.seed;
    // Runs before the general usage check, so that an online mistake gets its own message instead
    // of the short usage.
    if (w.hosting || w.joining) ReadOnline(w, c);
    if (w.joining) has_seed = true, seed_text = "0"; // the host's seed comes in the handshake
    // The two flags are equal when both or neither were given; exactly one of --script and --bot
    // is wanted.
    if (!has_seed || !w.has_data || w.has_script == w.has_bot) BadCommandLine(kShortUsage);
    // The range is that of the 32-bit c.seed.
    if (!ReadWholeNumber(seed_text, 0U, 4294967295U, c.seed))
        BadCommandLine("--seed must be a whole number from 0 to 4294967295");
    if (w.has_bot && !BotByName(w.bot, c.bot)) BadCommandLine("--bot must be idle or chaser, not '" + w.bot + "'");
    unsigned long ticks = 0;
    // Read from left to right: ReadWholeNumber runs only if there is a bot, and `ticks` is
    // compared with 0 only once it has been read. --ticks 0 is refused because 0 in c.ticks means
    // that no limit was given.
    if (w.has_ticks && (!w.has_bot || !ReadWholeNumber(w.ticks, 0UL, 1000000000UL, ticks) || ticks == 0))
        BadCommandLine("--ticks goes with --bot: a whole number from 1 to 1000000000");
    // A script ends by itself but a bot does not. With --minutes 5 and no --ticks, c.ticks stays 0
    // and the match's own length ends the play.
    if (w.has_bot && !w.has_ticks && w.options.minutes == 0)
        BadCommandLine("--bot needs --ticks N or --minutes N: how long to play");
    // At most 1000000000, so it fits a long of 32 bits.
    c.ticks = static_cast<long>(ticks);
    c.script = w.has_script ? w.script : "";
    c.record = w.record;
    return c;
}
