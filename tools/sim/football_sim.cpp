// football-sim: plays the game's own match headless, from a key script, and writes what
// happens as JSON lines. Same Play, restarts and Draw as the game; only the platform differs.
// Run by the sim tests, the golden traces and the benchmarks:
//   football-sim --seed N --data DIR (--script FILE | --bot idle|chaser [--ticks N])
//                [--trace FILE] [--pictures DIR] [--level L] [--minutes N] [--players N]
//                [--record FILE] [--stats FILE]
//   football-sim --replay FILE [--data DIR] [--trace FILE] [--pictures DIR] [--stats FILE] [--force]
//   football-sim --info FILE     (what a recording says of itself, as JSON)
//   football-sim --help | -h | --version
//   football-sim --host PORT --seed N --data DIR --script FILE [--trace FILE] [--record FILE]
//                [--level L] [--minutes N]
//   football-sim --join HOST:PORT --data DIR --script FILE [--trace FILE] [--record FILE]
// Online, each side's script holds its own keys with the one-player names; the host's are
// player 1's, the guest's player 2's, and both play the local two-player match of the
// merged script. --host 0 listens on a free port; the port goes to standard error.
// Script lines are "COUNT [KEY ...]", keys LEFT RIGHT UP DOWN A S D ESC, player 2's P2LEFT
// P2RIGHT P2UP P2DOWN P2A P2S P2D, and PAUSE: a press of PAUSE stops the match's clock and
// keys until the next press, as P does in the game.
// A bot (control/bot.h) plays the home team instead of a script, for --ticks N or the
// timed match. A recording (the game's, docs/replay-format.md) brings its own seed and options.
#include <allegro.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_target.h"
#include "core/players.h"
#include "core/start_folder.h"
#include "core/whole_number.h"
#include "match/play.h"
#include "figures/figures_platform.h"
#include "replay/recording_info.h"
#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/lockstep_platform.h"
#include "replay/recording_platform.h"
#include "replay/run_replay.h"
#include "replay/trace.h"
#include "tools/sim/astray_hook.h"
#include "tools/sim/sim_platform.h"
#include "view/pictures.h"
#include "view/headless.h"
#include "core/data_dir.h"
#include "view/renderer.h"
#include "view/sprites.h"

[[noreturn]] static void Usage(const std::string& why) {
    std::fprintf(stderr, "football-sim: %s\n", why.c_str());
    std::exit(2);
}

static const char* const kUsage =
    "usage: --seed N --data DIR (--script FILE | --bot idle|chaser [--ticks N]) [--trace FILE] "
    "[--pictures DIR] [--stats FILE] [--level L] [--minutes N] [--players N] [--record FILE], "
    "or --replay FILE [--data DIR] [--trace FILE] [--pictures DIR] [--stats FILE] [--force], or --info FILE "
    "(--help says more)";

static const char* const kHelp =
    "usage: football-sim --seed N --data DIR (--script FILE | --bot idle|chaser [--ticks N])\n"
    "                    [--trace FILE] [--pictures DIR] [--stats FILE] [--level L] [--minutes N]\n"
    "                    [--players N] [--record FILE]\n"
    "       football-sim --replay FILE [--data DIR] [--trace FILE] [--pictures DIR] [--stats FILE] [--force]\n"
    "       football-sim --info FILE\n"
    "       football-sim --host PORT --seed N --data DIR --script FILE [--trace FILE] [--record FILE]\n"
    "       football-sim --join HOST:PORT --data DIR --script FILE [--trace FILE] [--record FILE]\n"
    "       football-sim --help | -h | --version\n"
    "Plays the game's match headless, from a key script, a built-in player or a recording,\n"
    "and writes what happens as JSON lines (the trace) to standard output or --trace FILE.\n"
    "  --script FILE    lines \"COUNT [KEY ...]\": keys LEFT RIGHT UP DOWN A S D ESC PAUSE,\n"
    "                   player 2's P2LEFT P2RIGHT P2UP P2DOWN P2A P2S P2D; - reads standard input\n"
    "  --bot idle|chaser  a built-in player for the home team, for --ticks N or --minutes N\n"
    "  --pictures DIR   save every drawn picture as DIR/NNNNNN.bmp\n"
    "  --stats FILE     write the match's figures as JSON (docs/match-figures.md); - for standard output\n"
    "  --record FILE    write the match's recording, as the game does\n"
    "  --replay FILE    play a recording again (it brings its own seed and options); without\n"
    "                   --data, on the game's files where the game finds them (FOOTBALL_DATA=DIR)\n"
    "  --force          with --replay: play it on other data files all the same\n"
    "  --info FILE      print what a recording says of itself as JSON, without playing it\n"
    "  --host PORT      an online match: wait on PORT (0: any free one, named on standard error)\n"
    "                   for a --join on 127.0.0.1; each side's script holds its own keys\n"
    "  --join HOST:PORT an online match with the host there: its seed and options\n"
    "Status: 0 done, 1 a recording that cannot be read or played, 2 a bad command line,\n"
    "3 a match stuck in its restarts, 4 a recording that stops early or goes astray.\n";

// --stats FILE: opened before the match, so that a file that cannot be written is a bad
// command line; - is standard output. Null without --stats.
static std::FILE* OpenStats(const std::string& path) {
    if (path.empty()) return nullptr;
    std::FILE* f = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!f) Usage("cannot write the figures to " + path);
    return f;
}

// The match's figures as one JSON line; then the file is closed (standard output stays open).
static void WriteStats(std::FILE* f, const MatchFigures& figures) {
    if (!f) return;
    std::fprintf(f, "%s\n", FiguresJson(figures).c_str());
    if (f == stdout)
        std::fflush(f);
    else
        std::fclose(f);
}


// An online match's end: the other side went quiet, or the two matches differ.
const char* OnlineReason(OnlineEnd end) {
    if (end == OnlineEnd::Left) return "left";
    if (end == OnlineEnd::Astray) return "astray";
    return nullptr;
}

// A path from the folder football-sim was started in.
static std::string Absolute(const std::string& path) {
    const std::optional<std::string> full = FromStartFolder(path);
    if (!full) Usage("cannot read the working directory");
    return *full;
}

// --info FILE: the recording's header and end as JSON; status 0 when it is whole.
static int Info(const std::string& path) {
    const RecordingInfo info = ReadRecordingInfo(Absolute(path));
    std::printf("%s\n", RecordingInfoJson(info).c_str());
    return info.problem.empty() ? 0 : 1;
}

struct FileSink : ByteSink {
    explicit FileSink(std::FILE* f) : f(f) {}
    void Append(const void* data, size_t n) override { std::fwrite(data, 1, n, f); }
    std::FILE* f;
};

static std::FILE* OpenTrace(const std::string& path) {
    std::FILE* f = path.empty() ? stdout : std::fopen(path.c_str(), "w");
    if (!f) Usage("cannot write the trace " + path);
    return f;
}

static void CloseTrace(std::FILE* f) {
    if (f != stdout) std::fclose(f);
}

static std::string PicturesFolder(const std::string& path) {
    const std::string folder = Absolute(path);
    if (!folder.empty() && mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        Usage("cannot make the pictures folder " + folder);
    return folder;
}

// Allegro without a display, and the data folder as the game's start-up loads it: the
// folder given, or ("") the one the game itself would find.
static void LoadData(const std::string& data) {
    if (!StartAllegroHeadless()) Usage("cannot start Allegro");
    std::string tried;
    if (data.empty()) {
        if (!EnterDataDir(tried)) Usage(NoDatafileMessage(tried));
    } else if (chdir(data.c_str()) != 0) {
        Usage("cannot enter the data folder " + data);
    }
    if (const char* missing = LoadMatchData()) Usage(std::string("the data folder has no ") + missing);
}

static void FreeData(BITMAP* screen_bitmap) {
    destroy_bitmap(screen_bitmap);
    FreeMatchData();
}

// Plays a recording: status 0 when it plays to its end as recorded, 1 when it cannot be
// played at all, 4 when it stops early (cut short) or the match goes astray from it.
static int Replay(const std::string& path, const std::string& data, const std::string& trace_path,
                  std::string pictures, const std::string& stats_path, bool force) {
    Recording rec;
    const std::string file = Absolute(path);
    const ReadResult read = ReadRecordingFile(file.c_str(), rec);
    if (read.problem != ReadProblem::None && read.problem != ReadProblem::EndsEarly) {
        std::fprintf(stderr, "football-sim: %s: %s\n", path.c_str(), read.message.c_str());
        return 1;
    }
    std::FILE* trace_file = OpenTrace(trace_path);
    std::FILE* stats_file = OpenStats(stats_path);
    pictures = PicturesFolder(pictures);
    LoadData(data);
    const std::string refused = CannotPlay(rec, force);
    if (!refused.empty()) {
        std::fprintf(stderr, "football-sim: %s: %s\n", path.c_str(), refused.c_str());
        CloseTrace(trace_file);
        if (stats_file && stats_file != stdout) std::fclose(stats_file);
        return 1;
    }
    const std::string other = OtherVersion(rec);
    if (!other.empty()) std::fprintf(stderr, "football-sim: %s: %s\n", path.c_str(), other.c_str());
    BITMAP* screen_bitmap = create_bitmap(640, 480);
    if (!screen_bitmap) Usage("no memory for the screen");
    ReplayOutcome outcome;
    {
        TraceWriter trace(trace_file);
        OffscreenOutput out(screen_bitmap, [&](long n, BITMAP* picture) { SavePicture(pictures, n, picture); });
        FiguresPlatform figures(out);
        outcome = RunReplay(rec, figures, &trace);
        WriteStats(stats_file, figures.Figures());
    }
    CloseTrace(trace_file);
    FreeData(screen_bitmap);
    if (outcome.kind == ReplayOutcome::COMPLETE) return 0;
    std::fprintf(stderr, "football-sim: %s: %s\n", path.c_str(), outcome.message.c_str());
    return 4;
}

int main(int argc, char** argv) {
    std::string seed_text, data, script_path, trace_path, pictures, replay_path, record_path, bot_name, ticks_text;
    std::string stats_path;
    bool has_seed = false, has_data = false, has_script = false, has_replay = false, force = false, has_options = false;
    bool has_bot = false, has_ticks = false;
    std::string host_text, join_text;
    bool hosting = false, joining = false, asks_options = false;
    MatchOptions options;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("football-sim %s\n", GameVersion());
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--info") == 0) {
        if (argc != 3) Usage("usage: --info FILE");
        return Info(argv[2]);
    }
    for (int i = 1; i < argc; i++) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h" || opt == "--version" || opt == "--info")
            Usage(opt + " stands alone: football-sim " + opt + (opt == "--info" ? " FILE" : ""));
        if (opt == "--force") {
            force = true;
            continue;
        }
        std::string error;
        switch (ReadMatchOption(opt, i + 1 < argc, i + 1 < argc ? argv[i + 1] : "", options, error)) {
        case MatchOptionRead::Taken:
            has_options = true;
            asks_options = asks_options || opt != "--players";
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
        else if (opt == "--replay") replay_path = value, has_replay = true;
        else if (opt == "--record") record_path = value;
        else if (opt == "--stats") stats_path = value;
        else if (opt == "--bot") bot_name = value, has_bot = true;
        else if (opt == "--ticks") ticks_text = value, has_ticks = true;
        else if (opt == "--host") host_text = value, hosting = true;
        else if (opt == "--join") join_text = value, joining = true;
        else Usage("unknown option " + opt);
    }
    if (has_replay) {
        if (has_seed || has_script || has_bot || has_ticks || has_options || !record_path.empty())
            Usage("--replay brings its own seed and options: no --seed, --script, --bot, --ticks, --record, --level, --minutes or --players");
        return Replay(replay_path, data, trace_path, pictures, stats_path, force);
    }
    if (force) Usage("--force goes with --replay");
    const bool online = hosting || joining;
    unsigned long long port = 0;
    std::string join_host;
    if (online) {
        if (hosting && joining) Usage("--host and --join: one side or the other");
        if (has_bot || !has_script || has_ticks || !pictures.empty())
            Usage("an online match plays a --script, without --bot, --ticks or --pictures");
        if (options.players != 1 || (has_options && !asks_options))
            Usage("an online match is a two-player match: no --players");
        if (joining && has_seed) Usage("--join plays the host's match: no --seed");
        if (joining) {
            const size_t colon = join_text.rfind(':');
            if (colon == std::string::npos || colon == 0 || !ReadWholeNumber(join_text.substr(colon + 1), 0ULL, 65535ULL, port) || port == 0)
                Usage("--join needs HOST:PORT, the port from 1 to 65535");
            join_host = join_text.substr(0, colon);
            has_seed = true, seed_text = "0"; // the host's seed comes in the handshake
        } else if (!ReadWholeNumber(host_text, 0ULL, 65535ULL, port)) {
            Usage("--host needs a port from 0 (any free one) to 65535");
        }
    }
    if (!has_seed || !has_data || has_script == has_bot) Usage(kUsage);
    unsigned long long seed = 0;
    if (!ReadWholeNumber(seed_text, 0ULL, 4294967295ULL, seed)) Usage("--seed must be a whole number from 0 to 4294967295");
    BotKind bot = BotKind::None;
    if (has_bot && !BotByName(bot_name, bot)) Usage("--bot must be idle or chaser, not '" + bot_name + "'");
    unsigned long long ticks = 0;
    if (has_ticks && (!has_bot || !ReadWholeNumber(ticks_text, 0ULL, 1000000000ULL, ticks) || ticks == 0))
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

    const long astray_after = AstrayHook::FromEnvironment(); // the online tests' hook, said in astray_hook.h
    std::FILE* trace_file = OpenTrace(trace_path);
    std::FILE* stats_file = OpenStats(stats_path);
    std::FILE* record_file = nullptr;
    if (!record_path.empty()) { // written through: never onto a pipe or a device, which would block or take it
        std::string target, why;
        if (!WritableTarget(record_path, target, why)) Usage("cannot write the recording " + record_path + ": " + TargetRefusal(why));
        if (!(record_file = std::fopen(target.c_str(), "wb")))
            Usage("cannot write the recording " + record_path + ": " + std::strerror(errno));
    }
    pictures = PicturesFolder(pictures);
    LoadData(data);

    // Online: the other side found and agreed with (the guest then plays the host's seed
    // and options), and the key exchange set up with the input delay the host chose.
    std::unique_ptr<EnetTransport> wire;
    std::unique_ptr<Lockstep> link;
    if (online) {
        std::string error;
        OnlineMatch match;
        const auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "football-sim: %s\n", why.c_str());
            std::exit(1);
        };
        if (hosting) {
            if (!(wire = ListenOnline(static_cast<uint16_t>(port), true, error))) fail(error);
            std::fprintf(stderr, "football-sim: hosting on port %u\n", static_cast<unsigned>(wire->Port()));
            std::fflush(stderr);
            const auto say = [](const std::string& line) {
                std::fprintf(stderr, "football-sim: %s\n", line.c_str());
                std::fflush(stderr);
            };
            HostHandshake(*wire, OurCredentials(), static_cast<uint32_t>(seed), options, match, say, nullptr);
        } else {
            if (!(wire = JoinOnline(join_host, static_cast<uint16_t>(port), 10000, error))) fail(error);
            if (!JoinHandshake(*wire, OurCredentials(), asks_options ? &options : nullptr, match, error)) fail(error);
        }
        seed = match.seed;
        options = match.options;
        link = std::make_unique<Lockstep>(*wire, match.delay);
    }

    BITMAP* screen_bitmap = create_bitmap(640, 480);
    if (!screen_bitmap) Usage("no memory for the screen");
    int status = 0;
    {
        TraceWriter trace(trace_file);
        SimPlatform sim(std::move(script), screen_bitmap, pictures);
        if (has_bot) sim.UseBot(bot, static_cast<long>(ticks));
        std::unique_ptr<LockstepPlatform> lockstep;
        if (link) lockstep = std::make_unique<LockstepPlatform>(sim, *link, hosting ? 0 : 1, [&] { return sim.ScriptOver(); });
        // The scripted match recorded as the game records its matches: for the tests of playback.
        FileSink sink(record_file);
        std::unique_ptr<RecordingWriter> writer;
        if (record_file)
            writer = std::make_unique<RecordingWriter>(sink, RecordingHeader(static_cast<uint32_t>(seed), options, 0));
        RecordingPlatform recording(lockstep ? static_cast<Platform&>(*lockstep) : sim, writer.get());
        TracingPlatform tracing(recording, trace);
        FiguresPlatform figures(tracing);
        AstrayHook hook(figures, astray_after);
        platform = &hook;
        const char* reason = "esc";
        try {
            if (Play(options, static_cast<uint32_t>(seed)).full_time) reason = "full time";
        } catch (const ScriptEnded&) {
            reason = "script";
        } catch (const LockstepStop&) {
            reason = "script";
        } catch (const MatchStuck&) {
            reason = "stuck";
            status = 3;
        }
        platform = nullptr;
        if (lockstep && OnlineReason(lockstep->End())) reason = OnlineReason(lockstep->End());
        tracing.End(reason);
        recording.Finish(reason);
        WriteStats(stats_file, figures.Figures());
        if (link) {
            link->Finish(3000); // until the other side holds all our keys
            if (lockstep->End() == OnlineEnd::Left) std::fprintf(stderr, "football-sim: the other player left\n");
            if (lockstep->End() == OnlineEnd::Astray) {
                std::fprintf(stderr, "football-sim: the match went astray at frame %u\n", link->AstrayAt());
                status = 4;
            }
        }
    }
    CloseTrace(trace_file);
    if (record_file) std::fclose(record_file);
    FreeData(screen_bitmap);
    if (status == 3)
        std::fprintf(stderr, "football-sim: the match is stuck: %d restarts in a row without a tick\n",
                     kStuckRestarts);
    return status;
}
