// football-sim: plays the game's own match headless, from a key script, and writes what
// happens as JSON lines. Same Play, restarts and Draw as the game; only the platform differs.
// Run by the sim tests, the golden traces and the benchmarks:
//   football-sim --seed N --data DIR (--script FILE | --bot idle|chaser [--ticks N])
//                [--trace FILE] [--pictures DIR] [--level L] [--minutes N] [--players N]
// Script lines are "COUNT [KEY ...]", keys LEFT RIGHT UP DOWN A S D ESC and PAUSE: a press
// of PAUSE stops the match's clock and keys until the next press, as P does in the game.
// A bot (tools/sim/bot.h) plays the home team instead, for --ticks N or the timed match.
#include <allegro.h>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/players.h"
#include "match/play.h"
#include "tools/sim/sim_platform.h"
#include "view/pictures.h"
#include "view/renderer.h"

[[noreturn]] static void Usage(const std::string& why) {
    std::fprintf(stderr, "football-sim: %s\n", why.c_str());
    std::exit(2);
}

static const char* const kUsage =
    "usage: --seed N --data DIR (--script FILE | --bot idle|chaser [--ticks N]) [--trace FILE] "
    "[--pictures DIR] [--level L] [--minutes N] [--players N]";

// A whole number from 0 to max, digits only.
static bool Whole(const std::string& text, unsigned long long max, unsigned long long& out) {
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, out);
    return !text.empty() && parsed.ec == std::errc() && parsed.ptr == end && out <= max;
}

static std::string Absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) Usage("cannot read the working directory");
    return std::string(cwd) + "/" + path;
}

int main(int argc, char** argv) {
    std::string seed_text, data, script_path, trace_path, pictures, bot_name, ticks_text;
    bool has_seed = false, has_data = false, has_script = false, has_bot = false, has_ticks = false;
    MatchOptions options;
    for (int i = 1; i < argc; i++) {
        const std::string opt = argv[i];
        std::string error;
        switch (ReadMatchOption(opt, i + 1 < argc, i + 1 < argc ? argv[i + 1] : "", options, error)) {
        case MatchOptionRead::Taken:
            i++;
            continue;
        case MatchOptionRead::Bad:
            Usage(error);
        case MatchOptionRead::NotOne:
            break;
        }
        if (i + 1 >= argc) Usage("option " + opt + " needs a value");
        const std::string value = argv[++i];
        if (opt == "--seed") seed_text = value, has_seed = true;
        else if (opt == "--data") data = value, has_data = true;
        else if (opt == "--script") script_path = value, has_script = true;
        else if (opt == "--trace") trace_path = value;
        else if (opt == "--pictures") pictures = value;
        else if (opt == "--bot") bot_name = value, has_bot = true;
        else if (opt == "--ticks") ticks_text = value, has_ticks = true;
        else Usage("unknown option " + opt);
    }
    if (!has_seed || !has_data || has_script == has_bot) Usage(kUsage);
    unsigned long long seed = 0;
    if (!Whole(seed_text, 4294967295ULL, seed)) Usage("--seed must be a whole number from 0 to 4294967295");
    BotKind bot = BotKind::None;
    if (has_bot && !BotByName(bot_name, bot)) Usage("--bot must be idle or chaser, not '" + bot_name + "'");
    unsigned long long ticks = 0;
    if (has_ticks && (!has_bot || !Whole(ticks_text, 1000000000ULL, ticks) || ticks == 0))
        Usage("--ticks goes with --bot: a whole number from 1 to 1000000000");
    if (has_bot && !has_ticks && options.minutes == 0) Usage("--bot needs --ticks N or --minutes N: how long to play");

    std::vector<ScriptLine> script;
    if (has_script) {
        std::FILE* script_file = script_path == "-" ? stdin : std::fopen(script_path.c_str(), "r");
        if (!script_file) Usage("cannot read the script " + script_path);
        std::string error;
        const bool script_ok = ParseScript(script_file, script, error);
        if (script_file != stdin) std::fclose(script_file);
        if (!script_ok) Usage(error);
    }

    std::FILE* trace_file = trace_path.empty() ? stdout : std::fopen(trace_path.c_str(), "w");
    if (!trace_file) Usage("cannot write the trace " + trace_path);
    pictures = Absolute(pictures);
    if (!pictures.empty() && mkdir(pictures.c_str(), 0777) != 0 && errno != EEXIST)
        Usage("cannot make the pictures folder " + pictures);

    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) Usage("cannot start Allegro");
    set_color_depth(16);
    if (chdir(data.c_str()) != 0) Usage("cannot enter the data folder " + data);
    PALETTE palette;
    pitch = LoadPicture("pitch.pcx", palette);
    if (!pitch) Usage("the data folder has no pitch.pcx");
    if (const char* missing = LoadSprites()) Usage(std::string("the data folder has no ") + missing);
    LoadHomePositions("players.txt");
    srandom(static_cast<unsigned>(seed));

    BITMAP* screen_bitmap = create_bitmap(640, 480);
    if (!screen_bitmap) Usage("no memory for the screen");
    TraceWriter trace(trace_file);
    SimPlatform sim(std::move(script), trace, screen_bitmap, pictures);
    if (has_bot) sim.UseBot(bot, static_cast<long>(ticks));
    platform = &sim;
    const char* reason = "esc";
    bool stuck = false;
    try {
        if (Play(options).full_time) reason = "full time";
    } catch (const ScriptEnded&) {
        reason = "script";
    } catch (const MatchStuck&) {
        reason = "stuck";
        stuck = true;
    }
    trace.End(reason, sim.Taken());
    if (trace_file != stdout) std::fclose(trace_file);
    destroy_bitmap(screen_bitmap);
    destroy_bitmap(pitch);
    pitch = nullptr;
    mic.Unload();
    for (HPlayer& p : hraci) p.Unload();
    if (stuck) {
        std::fprintf(stderr, "football-sim: the match is stuck: %d restarts in a row without a tick\n",
                     kStuckRestarts);
        return 3;
    }
    return 0;
}
