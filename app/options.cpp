// The game's command line: --scale N, --fullscreen, --classic, the options that change
// play (core/match_options.h), the recordings' options, --help, --version. No option at all
// is the plain 640x480 window.
#include "app/options.h"

#include <cstdio>
#include <cstdlib>

#include "app/keys/key_bindings.h"
#include "app/keys/key_names.h"
#include "core/whole_number.h"

#ifndef FOOTBALL_VERSION
// The fallback for a build that names no version. It must be a string literal, since ReadOptions
// joins it to "football " by setting the two side by side.
#define FOOTBALL_VERSION "unknown"
#endif

// Takes whole numbers from `lowest` to 65535. `port` is written only after a good read, so on
// failure the caller's value stands; ReadAddress and --host both set their default first.
bool ReadPort(const std::string& text, int lowest, int& port) {
    unsigned long n = 0;
    if (!ReadWholeNumber(text, static_cast<unsigned long>(lowest), 65535UL, n)) return false;
    port = static_cast<int>(n);
    return true;
}

// Splits at the last colon. "box:4000" gives host "box" and port 4000; "box" and "box:" give "box"
// with the default port. `host` and `port` are written together at the end, so a refused address
// changes neither.
AddressRead ReadAddress(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    // Without a colon, `colon` is npos and substr takes the whole text, so a bare host needs no
    // case of its own.
    const std::string name = text.substr(0, colon);
    // Tested before the port: ":99999" is reported as lacking a host, not as a bad port.
    if (name.empty()) return AddressRead::NoHost;
    int n = kDefaultPort;
    const std::string digits = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (!digits.empty() && !ReadPort(digits, 1, n)) return AddressRead::BadPort; // "HOST:" is HOST
    host = name;
    port = n;
    return AddressRead::Taken;
}

// Reads the arguments in one pass, then checks how they go together. Help, Version and Bad return
// at once, so what follows them is not read and `out` may be half filled; only Play means that
// every check was passed.
OptionsAsk ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options();
    bool match_options = false; // --level, --minutes or --players given
    for (int i = 1; i < argc; i++) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") return OptionsAsk::Help;
        if (opt == "--version") return OptionsAsk::Version;
        // An empty argument counts as no value: --record "" is answered like a --record that ends
        // the line.
        const bool has_value = i + 1 < argc && argv[i + 1][0] != '\0';
        // The match options are tried first; the chain below sees only what ReadMatchOption says
        // is not one of its own.
        switch (ReadMatchOption(opt, has_value, has_value ? argv[i + 1] : "", out.match, error)) {
        case MatchOptionRead::Taken:
            match_options = true;
            // Steps over the value, and the loop's own i++ over the name: with --minutes at 1 and
            // its value at 2, the next turn reads 3.
            i++;
            continue;
        case MatchOptionRead::Bad:
            return OptionsAsk::Bad;
        case MatchOptionRead::NotOne:
            // Leaves the switch only; the option goes on to the chain below.
            break;
        }
        if (opt == "--fullscreen") {
            out.fullscreen = true;
        } else if (opt == "--menu") {
            out.menu = true;
        } else if (opt == "--classic") {
            out.classic = true;
        } else if (opt == "--force") {
            out.force = true;
        } else if (opt == "--goals") {
            out.goals = true;
        } else if (opt == "--record" || opt == "--trace" || opt == "--replay" || opt == "--gif" ||
                   opt == "--video") {
            // These five differ only in the field that takes the file name, which the nested
            // conditional picks as the target of the assignment. Given twice, an option keeps its
            // last file.
            if (!has_value) {
                error = opt + " needs a file";
                return OptionsAsk::Bad;
            }
            (opt == "--record" ? out.record : opt == "--trace" ? out.trace : opt == "--replay" ? out.replay
             : opt == "--gif"                                                 ? out.gif
                                                                              : out.video) =
                argv[++i];
        } else if (opt == "--host" || opt == "--join") {
            if (opt == "--join" && !has_value) {
                error = "--join needs the host's address: HOST or HOST:PORT";
                return OptionsAsk::Bad;
            }
            // Set anew at each --host or --join, so a --host without a number gets the default
            // even after an earlier one that named a port.
            out.port = kDefaultPort;
            if (opt == "--host") {
                out.host = true;
                // The port may be left out, so an argument that begins with '-' is left for the
                // next turn: in "--host --level 2", --level is still read as an option.
                if (has_value && argv[i + 1][0] != '-') {
                    const std::string port = argv[++i];
                    if (!ReadPort(port, 0, out.port)) { // 0: any free port, named on standard error
                        error = "--host's port must be a whole number from 0 to 65535, not '" + port + "'";
                        return OptionsAsk::Bad;
                    }
                }
            } else {
                const std::string address = argv[++i];
                // A host is taken only when it is not empty, so the checks after the loop can read
                // a filled `join` as "--join was given".
                switch (ReadAddress(address, out.join, out.port)) {
                case AddressRead::Taken:
                    break;
                case AddressRead::NoHost:
                    error = "--join needs the host's address: HOST or HOST:PORT";
                    return OptionsAsk::Bad;
                case AddressRead::BadPort:
                    // BadPort comes only when something follows a colon, so rfind finds one here:
                    // "box:99999" quotes '99999'.
                    error = "--join's port must be a whole number from 1 to 65535, not '" +
                            address.substr(address.rfind(':') + 1) + "'";
                    return OptionsAsk::Bad;
                }
            }
        } else if (opt == "--scale") {
            // Reads the argument itself rather than through `has_value`; a missing value and an
            // empty one both end as "" and get the same message.
            const std::string value = i + 1 < argc ? argv[++i] : "";
            // Exactly one character from '1' to '4', so "02" and "2x" are refused, and the
            // subtraction below gives 1 to 4.
            if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
                error = value.empty() ? "--scale needs a value from 1 to 4"
                                      : "--scale must be 1, 2, 3 or 4, not '" + value + "'";
                return OptionsAsk::Bad;
            }
            out.scale = value[0] - '0';
        } else {
            error = "unknown option '" + opt + "' (try --help)";
            return OptionsAsk::Bad;
        }
    }
    // These checks wait for the end of the loop so that the order of the options does not matter.
    // --force, --gif, --video and --goals are not named here: each needs --replay, directly or
    // through another, and is refused further down without it.
    if (out.menu && (match_options || out.classic || !out.record.empty() || !out.trace.empty() || !out.replay.empty())) {
        error = "--menu chooses the match in the title menu: it goes only with --scale and --fullscreen";
        return OptionsAsk::Bad;
    }
    if (out.host || !out.join.empty()) {
        if (out.host && !out.join.empty()) {
            error = "--host and --join: one side or the other";
            return OptionsAsk::Bad;
        }
        // Must stand before `players` is set to 2 below, or it would refuse every online match.
        // --players 1 passes and is overridden.
        if (out.menu || !out.replay.empty() || out.match.players == 2) {
            error = "an online match is two players on two machines: no --menu, --replay or --players";
            return OptionsAsk::Bad;
        }
        out.match.players = 2;
        // Tells the caller that the joining side gave match options of its own; it stays false for
        // a host. `match_options` is local, so this is its only way out.
        out.asks_match = !out.join.empty() && match_options;
    }
    if (!out.replay.empty() && (!out.record.empty() || !out.trace.empty())) {
        error = "--replay plays a recording: it takes no --record or --trace";
        return OptionsAsk::Bad;
    }
    // Goes by whether an option was given, not by the values in `out.match`: one that repeats a
    // default is refused too.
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
    // --gif and --video have been tied to --replay by now, so --goals needs a recording as well.
    if (out.goals && out.gif.empty() && out.video.empty()) {
        error = "--goals goes with --gif or --video";
        return OptionsAsk::Bad;
    }
    return OptionsAsk::Play;
}

// A table line with keys is set out as a usage row, its keys and words filled in from `keys`; one
// without is its words alone. The caller chooses the bindings, so the same table can describe any
// set.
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
    // A line starts as one space and each name brings another, which makes the indent of two. A
    // line of 70 characters still takes a name of 7 (70 + 1 + 7 = 78), but one of 8 starts a new
    // line.
    std::string out, line = " ";
    for (int a = 0; a < ACTIONS; a++) {
        const std::string name = ActionInfo(static_cast<Action>(a)).name;
        if (line.size() + 1 + name.size() > 78) {
            out += line + "\n";
            line = " ";
        }
        line += " " + name;
    }
    // The last line goes out without its newline; Usage adds it.
    return out + line;
}

const std::vector<UsageRow>& PresentationOptionsRows() {
    static const std::vector<UsageRow> rows = {
        {"--scale N", "a window of 640N x 480N, each pixel an N x N block (N: 1 to 4;\n"
                      "lowered to the largest that fits the desktop)"},
        {"--fullscreen", "fill the desktop, the picture at the largest whole scale,\ncentred"},
        {"--classic", "the match's picture alone: no prompts, banners or help card"},
    };
    return rows;
}

// The text is built at the first call and kept, so the pointer stays good for later use and is not
// the caller's to free. It shows the default keys, not the player's own bindings. The port in the
// --host line is written out by hand, so a change to kDefaultPort needs one there too.
const char* Usage() {
    static const Bindings defaults = DefaultBindings(KeysymCode);
    static const std::string usage = std::string(
           "usage: football [--scale N] [--fullscreen] [--classic] [--level L] [--minutes N]\n"
           "                [--players N] [--record FILE] [--trace FILE]\n"
           "       football --menu [--scale N] [--fullscreen]\n"
           "       football --replay FILE [--force] [--gif OUT.gif | --video OUT.mp4] [--goals]\n"
           "       football --host [PORT] | --join HOST[:PORT]  [--level L] [--minutes N] [...]\n"
           "A football match against the computer. The game reads its pictures, sounds and\n"
           "text files from the folder it runs in when that holds trovak.dat, else from its\n"
           "installed data folder; FOOTBALL_DATA=DIR makes it read from DIR alone.\n"
           "\n"
           "options:\n"
           ) + UsageText(PresentationOptionsRows()) + UsageText(MatchOptionsRows()) + std::string(
           "  --menu         the title menu: play with the settings chosen there (remembered in\n"
           "                 settings.conf beside keys.conf), watch the recordings, bind keys\n"
           "  --record FILE  keep the match's recording in FILE too (every match is recorded in\n"
           "                 ~/.local/state/football/replays, the newest 20 kept)\n"
           "  --trace FILE   write what happens in the match as JSON lines, as football-sim does\n"
           "  --replay FILE  watch a recording: P pauses, Right held 4x as fast, Down held a\n"
           "                 quarter as fast, N the next goal's last 8 seconds, Esc ends\n"
           "  --force        with --replay: play it even if the data files differ from its own\n"
           "  --gif OUT.gif  with --replay: no window, write the match as an animated GIF, in\n"
           "                 real time and looping\n"
           "  --video OUT.mp4  with --replay: no window, write the match as a video (H.264 and\n"
           "                 AAC in MP4, 640x480 at the game's 28.6 frames a second, its sounds)\n"
           "  --goals        with --gif or --video: only the 8 seconds before each goal and the\n"
           "                 2 after\n"
           "  --host [PORT]  an online match: wait for a player to join (port 27315 by default);\n"
           "                 you play home, your --level and --minutes hold for both\n"
           "  --join HOST[:PORT]  join the match of the game hosting at HOST: you play away\n"
           "                 with your own keys; P and R pause both sides, Esc ends both\n"
           "  --help         this text\n"
           "  --version      the game's version\n"
           "\n") +
           KeysUsage([&](Action a) -> const std::vector<BoundKey>& { return defaults.keys[a]; }) + ActionNames() +
           "\n";
    return usage.c_str();
}

// Returns only when there is a game to start. Help and version go to standard output with status
// 0; a bad command line gets one line on standard error and status 2.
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
        std::puts("football " FOOTBALL_VERSION);
        std::exit(0);
    case OptionsAsk::Bad:
        break;
    }
    std::fprintf(stderr, "football: %s\n", error.c_str());
    std::exit(2);
}
