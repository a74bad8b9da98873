// The game's command line: --scale N, --fullscreen, --classic, the options that change
// play (core/match_options.h), the recordings' options, --help, --version. No option at all
// is the plain 640x480 window.
#include "app/command_line/options.h"

#include <cstdio>
#include <cstdlib>

#include "app/keys/key_bindings.h"
#include "app/keys/key_names.h"
#include "app/window/presentation_options.h"
#include "core/game_version.h"
#include "core/net_address.h"
#include "core/option_table.h"

namespace {

// The command line as the table reads it: the options, and what the checks after it need.
struct CommandLine {
    // ParseOptions' own `out`: the rows write straight into it, so after a refused command line it
    // can hold what was read before the error.
    Options& options;
    // Stays Play unless a row made by Ask changes it.
    OptionsAsk ask = OptionsAsk::Play;
    bool match_options = false; // --level, --minutes or --players given
};

// An empty word counts as none: `--record ""` is told that it needs a file, just like --record as
// the last word.
bool HasValue(const char* next) { return next && next[0] != '\0'; }

// A row that sets one bool of Options, chosen by member pointer. It returns 0 because it takes no
// word after the option; rows that use the next word return 1.
OptionRow<CommandLine> Flag(UsageRow usage, bool Options::*flag) {
    return {usage, [flag](CommandLine& line, const char*, std::string&) {
                line.options.*flag = true;
                return 0;
            }};
}

// A row that stores the next word in one string of Options. The word is taken whatever it begins
// with, so `--record --menu` names a file called --menu. The name is captured by value, since the
// row lives on in a static table after this call. An empty string in Options later means that the
// option was not given.
OptionRow<CommandLine> File(UsageRow usage, std::string Options::*file) {
    const std::string name = OptionName(usage);
    return {usage, [name, file](CommandLine& line, const char* next, std::string& error) {
                if (!HasValue(next)) {
                    error = name + " needs a file";
                    return kOptionBad;
                }
                line.options.*file = next;
                return 1;
            }};
}

// A row that answers with a text instead of a match. `also` is a second spelling, such as -h for
// --help.
OptionRow<CommandLine> Ask(UsageRow usage, OptionsAsk ask, const char* also = nullptr) {
    return {usage,
            [ask](CommandLine& line, const char*, std::string&) {
                line.ask = ask;
                return kOptionStops;
            },
            also};
}

// Takes exactly one character from 1 to 4, so "10", "02" and "2x" are refused. A missing value and
// an empty one get the same message, a wrong one is quoted back.
int ReadScale(CommandLine& line, const char* next, std::string& error) {
    const std::string value = next ? next : "";
    if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
        error = value.empty() ? "--scale needs a value from 1 to 4" : "--scale must be 1, 2, 3 or 4, not '" + value + "'";
        return kOptionBad;
    }
    // The digit's distance from '0' is its value: '3' gives 3.
    line.options.scale = value[0] - '0';
    return 1;
}

// --host [PORT]: the port only when a word that is no option follows.
int ReadHost(CommandLine& line, const char* next, std::string& error) {
    // Set before the port is looked at, because --host alone is already complete and keeps the
    // default port.
    line.options.host = true;
    line.options.port = kDefaultPort;
    // Returning 0 leaves the word to be read as the next option: in `--host --minutes 5` the port
    // stays the default and --minutes is still seen.
    if (!HasValue(next) || next[0] == '-') return 0;
    if (!ReadPort(next, 0, line.options.port)) { // 0: any free port, named on standard error
        error = "--host's port must be a whole number from 0 to 65535, not '" + std::string(next) + "'";
        return kOptionBad;
    }
    return 1;
}

// The host's address after `option` (--join, --spectate): HOST or HOST:PORT.
int ReadHostAddress(const std::string& option, const char* next, std::string& host, int& port, std::string& error) {
    // A missing word is read as an empty address, so it needs no check of its own here.
    const std::string address = HasValue(next) ? next : "";
    // Stands for an address without a port, unless ReadAddress puts another there.
    port = kDefaultPort;
    switch (ReadAddress(address, false, host, port)) {
    case AddressRead::Taken:
        return 1;
    case AddressRead::NoHost:
    case AddressRead::NoPort:
        error = option + " needs the host's address: HOST or HOST:PORT";
        return kOptionBad;
    case AddressRead::BadPort:
        break;
    }
    // Only a bad port gets here. The part after the last colon is quoted: "pc:99999" gives
    // '99999'. Without a colon, rfind's npos plus 1 wraps to 0 and the whole address is quoted.
    error = option + "'s port must be a whole number from 1 to 65535, not '" + address.substr(address.rfind(':') + 1) + "'";
    return kOptionBad;
}

// The host goes into options.join, and its being non-empty is what marks a joining game. The port
// field is shared with --host and --spectate, which is unambiguous because ParseOptions refuses
// these three together.
int ReadJoin(CommandLine& line, const char* next, std::string& error) {
    return ReadHostAddress("--join", next, line.options.join, line.options.port, error);
}

int ReadSpectate(CommandLine& line, const char* next, std::string& error) {
    return ReadHostAddress("--spectate", next, line.options.spectate, line.options.port, error);
}

// The presentation's options (app/window/presentation_options.h), which the help card shows too.
const OptionTable<CommandLine>& PresentationTable() {
    // A table of its own, so that it can be used apart from the full list; GameTable puts it
    // first.
    static const OptionTable<CommandLine> table = {
        {kScaleOption, ReadScale},
        Flag(kFullscreenOption, &Options::fullscreen),
        Flag(kClassicOption, &Options::classic),
    };
    return table;
}

// Every option of the game, in the order of --help.
const OptionTable<CommandLine>& GameTable() {
    // Built once, at the first call. The second callback of the match options notes that one of
    // them was given, which their values alone could not tell when a default is spelled out. A new
    // option also needs its place in the checks of ParseOptions if it does not go with all the
    // others.
    static const OptionTable<CommandLine> table = JoinedTable<CommandLine>({
        PresentationTable(),
        MatchOptionsTable<CommandLine>([](CommandLine& line) -> MatchOptions& { return line.options.match; }, true,
                                [](CommandLine& line, const std::string&) { line.match_options = true; }),
        {
            Flag({"--menu", "the title menu: play with the settings chosen there (remembered in\n"
                            "settings.conf beside keys.conf), watch the recordings, bind keys"},
                 &Options::menu),
            File({"--record FILE", "keep the match's recording in FILE too (every match is recorded in\n"
                                   "~/.local/state/football/replays, the newest 20 kept)"},
                 &Options::record),
            File({"--trace FILE", "write what happens in the match as JSON lines, as football-sim does"}, &Options::trace),
            File({"--replay FILE", "watch a recording: P pauses, Right held 4x as fast, Down held a\n"
                                   "quarter as fast, N the next goal's last 8 seconds, Left 5 seconds\n"
                                   "back, Home the start, Esc ends"},
                 &Options::replay),
            Flag({"--force", "with --replay: play it even if the data files differ from its own"}, &Options::force),
            File({"--gif OUT.gif", "with --replay: no window, write the match as an animated GIF, in\n"
                                   "real time and looping"},
                 &Options::gif),
            File({"--video OUT.mp4", "with --replay: no window, write the match as a video (H.264 and\n"
                                     "AAC in MP4, 640x480 at the game's 28.6 frames a second, its sounds)"},
                 &Options::video),
            Flag({"--goals", "with --gif or --video: only the 8 seconds before each goal and the\n2 after"},
                 &Options::goals),
            {{"--host [PORT]", "an online match: wait for a player to join (port 27315 by default);\n"
                               "you play home, your --level and --minutes hold for both"},
             ReadHost},
            {{"--join HOST[:PORT]", "join the match of the game hosting at HOST: you play away\n"
                                    "with your own keys; P and R pause both sides, Esc ends both"},
             ReadJoin},
            {{"--spectate HOST[:PORT]", "watch the match of the game hosting at HOST, a moment behind;\n"
                                        "you change nothing, Esc leaves"},
             ReadSpectate},
            Ask({"--help", "this text"}, OptionsAsk::Help, "-h"),
            Ask({"--version", "the game's version"}, OptionsAsk::Version),
        },
    });
    return table;
}

// Handed to ReadByTable, which words its error with it.
std::string Unknown(const std::string& word) { return "unknown option '" + word + "' (try --help)"; }

} // namespace

// Works in two passes: the table reads the words into `out`, then the checks below look at the
// whole, so the order of the options on the command line does not matter to them. The first check
// that fails gives the error. Only a result of Play means that the combination was checked.
OptionsAsk ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options();
    CommandLine line{out};
    if (!ReadByTable(GameTable(), argc, argv, line, error, Unknown)) return OptionsAsk::Bad;
    // Before the checks, so that `--goals --help` prints the help instead of complaining about
    // --goals.
    if (line.ask != OptionsAsk::Play) return line.ask;
    const bool match_options = line.match_options;
    // --gif, --video, --goals and --force are not listed but cannot pass either: further down they
    // need --replay, which is refused here.
    if (out.menu && (match_options || out.classic || !out.record.empty() || !out.trace.empty() || !out.replay.empty())) {
        error = "--menu chooses the match in the title menu: it goes only with --scale and --fullscreen";
        return OptionsAsk::Bad;
    }
    if (out.host || !out.join.empty()) {
        if (out.host && !out.join.empty()) {
            error = "--host and --join: one side or the other";
            return OptionsAsk::Bad;
        }
        // Has to come before players is set to 2 below, or every online match would be refused as
        // --players 2.
        if (out.menu || !out.replay.empty() || out.match.players == 2) {
            error = "an online match is two players on two machines: no --menu, --replay or --players";
            return OptionsAsk::Bad;
        }
        out.match.players = 2;
        // True only for a joining game that gave match options itself; a host's own options leave
        // it false.
        out.asks_match = !out.join.empty() && match_options;
    }
    // --classic is left out of the list on purpose of the message: it may go with --spectate.
    // --players is covered by match_options.
    if (!out.spectate.empty() && (out.menu || out.host || !out.join.empty() || !out.replay.empty() || match_options ||
                                  !out.record.empty() || !out.trace.empty())) {
        error = "--spectate watches the host's match: it goes only with --scale, --fullscreen and --classic";
        return OptionsAsk::Bad;
    }
    if (!out.replay.empty() && (!out.record.empty() || !out.trace.empty())) {
        error = "--replay plays a recording: it takes no --record or --trace";
        return OptionsAsk::Bad;
    }
    // Tests whether an option was given, not its value, so even one that repeats the default is
    // refused.
    if (!out.replay.empty() && match_options) {
        error = "--replay brings the recording's own options: no --level, --minutes or --players";
        return OptionsAsk::Bad;
    }
    if (out.force && out.replay.empty()) {
        error = "--force goes with --replay";
        return OptionsAsk::Bad;
    }
    if (!out.gif.empty() && out.replay.empty()) {
        error = "--gif writes a recording as a GIF: it goes with --replay FILE";
        return OptionsAsk::Bad;
    }
    if (!out.video.empty() && out.replay.empty()) {
        error = "--video writes a recording as a video: it goes with --replay FILE";
        return OptionsAsk::Bad;
    }
    if (!out.video.empty() && !out.gif.empty()) {
        error = "--gif and --video: one at a time";
        return OptionsAsk::Bad;
    }
    // Comes after the checks of --gif and --video, so a --goals that passes is known to have
    // --replay as well.
    if (out.goals && out.gif.empty() && out.video.empty()) {
        error = "--goals goes with --gif or --video";
        return OptionsAsk::Bad;
    }
    return OptionsAsk::Play;
}

// Builds the keys' part of the help, with each action's keys looked up through `keys`. A line
// without keys is plain text and gets a line of its own instead of the two columns.
std::string KeysUsage(const KeysOf& keys) {
    std::string out;
    for (const KeyLine& line : UsageKeyLines()) {
        const std::string words = KeyText(line.words, keys);
        out += line.keys ? UsageLine(KeyText(line.keys, keys), words) : words + "\n";
    }
    return out;
}

// keys.conf's actions, from the table of keys, wrapped to the usage's width.
static std::string ActionNames() {
    // Starts with one space and each name brings another, so every line is indented by two.
    std::string out, line = " ";
    for (int a = 0; a < ACTIONS; a++) {
        const std::string name = ActionInfo(static_cast<Action>(a)).name;
        // The 1 is the space before the name: a line of 70 takes a name of 7 (78 in all), while
        // one of 8 would make 79 and starts a new line.
        if (line.size() + 1 + name.size() > 78) {
            out += line + "\n";
            line = " ";
        }
        line += " " + name;
    }
    // The last line goes out without a newline; Usage adds it.
    return out + line;
}

// Shows the default keys, not those of keys.conf, so the text does not depend on the player's
// bindings.
const char* Usage() {
    static const Bindings defaults = DefaultBindings(KeysymCode);
    static const std::string usage = std::string(
           "usage: football [--scale N] [--fullscreen] [--classic] [--level L] [--minutes N]\n"
           "                [--players N] [--record FILE] [--trace FILE]\n"
           "       football --menu [--scale N] [--fullscreen]\n"
           "       football --replay FILE [--force] [--gif OUT.gif | --video OUT.mp4] [--goals]\n"
           "       football --host [PORT] | --join HOST[:PORT]  [--level L] [--minutes N] [...]\n"
           "       football --spectate HOST[:PORT] [--scale N] [--fullscreen]\n"
           "A football match against the computer. The game reads its pictures, sounds and\n"
           "text files from the folder it runs in when that holds trovak.dat, else from its\n"
           "installed data folder; FOOTBALL_DATA=DIR makes it read from DIR alone.\n"
           "\n"
           "options:\n"
           ) + UsageText(UsageRowsOf(GameTable())) + "\n" +
           KeysUsage([&](Action a) -> const std::vector<BoundKey>& { return defaults.keys[a]; }) + ActionNames() +
           "\n";
    // The pointer stays valid after the return because the string is static.
    return usage.c_str();
}

// Returns only when there is a game to run. Help and version go to standard output and end the
// process with 0; a bad command line goes to standard error and ends it with 2.
Options ReadOptions(int argc, char** argv) {
    Options options;
    std::string error;
    switch (ParseOptions(argc, argv, options, error)) {
    case OptionsAsk::Play:
        return options;
    case OptionsAsk::Help:
        std::fputs(Usage(), stdout);
        std::exit(0);
    case OptionsAsk::Version:
        std::printf("football %s\n", GameVersion());
        std::exit(0);
    case OptionsAsk::Bad:
        break;
    }
    std::fprintf(stderr, "football: %s\n", error.c_str());
    std::exit(2);
}
