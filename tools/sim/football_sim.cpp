// football-sim: plays the game's own match headless, from a key script, and writes what
// happens as JSON lines. Same Play, restarts and Draw as the game; only the platform differs.
// Run by the sim tests, the golden traces and the benchmarks; its command line, read in
// tools/sim/sim_options.cpp, is what `football-sim --help` prints.
// Online, each side's script holds its own keys with the one-player names; the host's are
// player 1's, the guest's player 2's, and both play the local two-player match of the
// merged script. --host 0 listens on a free port; the port goes to standard error.
// Script lines are "COUNT [KEY ...]", keys LEFT RIGHT UP DOWN A S D ESC, player 2's P2LEFT
// P2RIGHT P2UP P2DOWN P2A P2S P2D, and PAUSE: a press of PAUSE stops the match's clock and
// keys until the next press, as P does in the game.
// A bot (control/bot.h) plays the home team instead of a script, for --ticks N or the
// timed match. A recording (the game's, docs/replay-format.md) brings its own seed and options.
#include <allegro.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_target.h"
#include "core/players.h"
#include "core/start_folder.h"
#include "core/game_version.h"
#include "match/play.h"
#include "session/session.h"
#include "replay/recording_info.h"
#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/lockstep_platform.h"
#include "net/rollback_platform.h"
#include "net/seat_keeper.h"
#include "net/viewers.h"
#include "replay/recording_platform.h"
#include "session/run_replay.h"
#include "replay/trace.h"
#include "tools/sim/astray_hook.h"
#include "tools/sim/lie_hook.h"
#include "tools/sim/hook_number.h"
#include "tools/sim/stall_hook.h"
#include "tools/sim/sim_files.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/sim_platform.h"
#include "tools/sim/sim_viewer.h"
#include "view/pictures.h"
#include "view/headless.h"
#include "core/data_dir.h"
#include "view/renderer.h"
#include "view/sprites.h"



// An online match's end: the other side went quiet, the two matches differ, or the match
// stood though the other side was heard.
const char* OnlineReason(OnlineEnd end) {
    if (end == OnlineEnd::Left) return "left";
    if (end == OnlineEnd::Astray) return "astray";
    if (end == OnlineEnd::Stalled) return "stalled";
    return nullptr;
}

// How long the host's match stands for a guest who went: the online tests' hook
// FOOTBALL_SIM_REJOIN_WAIT=SECONDS shortens it; else the game's minute.
static int ReturnWaitMs() {
    const long seconds = HookNumber("FOOTBALL_SIM_REJOIN_WAIT", "number of seconds");
    return seconds ? static_cast<int>(std::min(seconds, 3600L) * 1000) : kReturnWaitMs;
}

// A path from the folder football-sim was started in.
static std::string Absolute(const std::string& path) {
    const std::optional<std::string> full = FromStartFolder(path);
    if (!full) BadCommandLine("cannot read the working directory");
    return *full;
}

// --info FILE: the recording's header and end as JSON; status 0 when it is whole.
static int Info(const std::string& path) {
    const RecordingInfo info = ReadRecordingInfo(Absolute(path));
    std::printf("%s\n", RecordingInfoJson(info).c_str());
    return info.problem.empty() ? 0 : 1;
}


static std::string PicturesFolder(const std::string& path) {
    const std::string folder = Absolute(path);
    if (!folder.empty() && mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        BadCommandLine("cannot make the pictures folder " + folder);
    return folder;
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
    if (!screen_bitmap) BadCommandLine("no memory for the screen");
    ReplayOutcome outcome;
    {
        TraceWriter trace(trace_file);
        OffscreenOutput out(screen_bitmap, [&](long n, BITMAP* picture) { SavePicture(pictures, n, picture); });
        outcome = RunReplay(rec, out, &trace);
        WriteStats(stats_file, outcome.figures);
    }
    CloseTrace(trace_file);
    FreeData(screen_bitmap);
    if (outcome.kind == ReplayOutcome::COMPLETE) return 0;
    std::fprintf(stderr, "football-sim: %s: %s\n", path.c_str(), outcome.message.c_str());
    return 4;
}

int main(int argc, char** argv) {
    SimCommand c = ReadSimCommand(argc, argv);
    switch (c.ask) {
    case SimCommand::Ask::Help:
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    case SimCommand::Ask::Version:
        std::printf("football-sim %s\n", GameVersion());
        return 0;
    case SimCommand::Ask::Info:
        return Info(c.replay);
    case SimCommand::Ask::Replay:
        return Replay(c.replay, c.data, c.trace, c.pictures, c.stats, c.force);
    case SimCommand::Ask::Play:
        break;
    }
    if (c.spectating) return Spectate(c);
    const bool online = c.hosting || c.joining, hosting = c.hosting;
    MatchOptions& options = c.options;
    uint32_t seed = c.seed;
    std::string pictures = c.pictures;

    std::vector<ScriptLine> script;
    if (!c.script.empty()) {
        std::FILE* script_file = c.script == "-" ? stdin : std::fopen(c.script.c_str(), "r");
        if (!script_file) BadCommandLine("cannot read the script " + c.script);
        std::string error;
        const bool script_ok = ParseScript(script_file, script, error);
        if (script_file != stdin) std::fclose(script_file);
        if (!script_ok) BadCommandLine(error);
    }

    const long astray_after = AstrayHook::FromEnvironment(); // the online tests' hooks, said in astray_hook.h
    const uint32_t stall_after = StallHook::FromEnvironment(); // stall_hook.h
    const uint32_t lie_after = LieHook::FromEnvironment();     // and lie_hook.h
    std::FILE* trace_file = OpenTrace(c.trace);
    std::FILE* stats_file = OpenStats(c.stats);
    std::FILE* record_file = OpenRecording(c.record);
    pictures = PicturesFolder(pictures);
    LoadData(c.data);

    // Online: the other side found and agreed with (the guest then plays the host's seed
    // and options), and the key exchange set up with the input delay the host chose.
    std::unique_ptr<EnetTransport> wire;
    std::unique_ptr<Spectators> viewers; // the host's
    std::unique_ptr<StallHook> stall;
    std::unique_ptr<LieHook> lie;
    const LockstepPlatform* waits = nullptr; // where our match stands, for the lie hook
    std::unique_ptr<Lockstep> link;
    OnlineMatch match;
    Transport* players = nullptr; // the wire under the key exchange, the viewers tended on it
    const int return_wait_ms = ReturnWaitMs();
    if (online) {
        std::string error;
        const auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "football-sim: %s\n", why.c_str());
            std::exit(1);
        };
        if (hosting) {
            if (!(wire = ListenOnline(c.port, true, error))) fail(error);
            std::fprintf(stderr, "football-sim: hosting on port %u\n", static_cast<unsigned>(wire->Port()));
            std::fflush(stderr);
            viewers = std::make_unique<Spectators>(*wire, OurCredentials(), Say);
            HostHandshake(*viewers, OurCredentials(), seed, options, match, Say, nullptr);
        } else {
            if (!(wire = JoinOnline(c.join_host, c.port, 10000, error))) fail(error);
            if (!JoinHandshake(*wire, OurCredentials(), c.asks_options ? &options : nullptr, match, error)) fail(error);
        }
        seed = match.seed;
        options = match.options;
        players = viewers ? static_cast<Transport*>(viewers.get()) : wire.get();
        if (stall_after) stall = std::make_unique<StallHook>(*players, stall_after);
        Transport& ours = stall ? static_cast<Transport&>(*stall) : *players;
        if (lie_after)
            lie = std::make_unique<LieHook>(ours, lie_after, [&waits] {
                return waits ? PollNow{waits->Polled(), waits->Waiting()} : PollNow();
            });
        link = std::make_unique<Lockstep>(lie ? static_cast<Transport&>(*lie) : ours, match.delay);
        // A guest who comes back after a drop rebuilds the match from the host's keys.
        const std::string unbuilt = ComeBack(*link, match, Say);
        if (!unbuilt.empty()) fail(unbuilt);
    }

    BITMAP* screen_bitmap = create_bitmap(640, 480);
    if (!screen_bitmap) BadCommandLine("no memory for the screen");
    int status = 0;
    {
        TraceWriter trace(trace_file);
        SimPlatform sim(std::move(script), screen_bitmap, pictures);
        if (c.bot != BotKind::None) sim.UseBot(c.bot, c.ticks);
        sim.Skip(match.resume_at); // the keys before the tick he rejoined at are the host's
        // With --rollback the source runs the match ahead on guesses; the session's platforms
        // see its confirmed match alone (online, there are no pictures to save).
        std::unique_ptr<LockstepPlatform> lockstep;
        RollbackPlatform* rollback = nullptr;
        const auto script_over = [&] { return sim.ScriptOver(); };
        if (link && c.rollback)
            lockstep.reset(rollback = new RollbackPlatform(sim, *link, hosting ? 0 : 1, script_over));
        else if (link)
            lockstep = std::make_unique<LockstepPlatform>(sim, *link, hosting ? 0 : 1, script_over);
        waits = lockstep.get();
        // The scripted match recorded as the game records its matches: for the tests of playback.
        std::unique_ptr<RecordingWriter> writer;
        if (record_file)
            writer = std::make_unique<RecordingWriter>(
                [record_file](const void* data, size_t n) { std::fwrite(data, 1, n, record_file); },
                RecordingHeader(seed, options, 0));
        if (viewers) viewers->Watch(*lockstep, *link, match);
        if (hosting) // the match stands for a guest who went, for a minute
            lockstep->AwaitReturn([&](uint32_t ran) {
                return BringBack(*players, *link, OurCredentials(), seed, options, ran, return_wait_ms, Say);
            });
        AstrayHook hook(astray_after);
        SessionParts parts;
        parts.source = lockstep ? static_cast<Platform*>(lockstep.get()) : &sim;
        parts.recorded = true;
        parts.writer = writer.get();
        parts.trace = &trace;
        if (astray_after) parts.frame_hook = std::ref(hook);
        Session session(parts);
        const MatchEnd end = session.Play(options, seed);
        const char* reason = end.full_time ? "full time" : "esc";
        if (end.stopped == Stop::SCRIPT_ENDED || end.stopped == Stop::LINK_ENDED) reason = "script";
        if (end.stopped == Stop::STUCK) {
            reason = "stuck";
            status = 3;
        }
        if (lockstep && OnlineReason(lockstep->End())) reason = OnlineReason(lockstep->End());
        session.Finish(reason);
        WriteStats(stats_file, session.Figures());
        if (link) {
            link->Finish(3000); // until the other side holds all our keys
            if (lockstep->End() == OnlineEnd::Left) std::fprintf(stderr, "football-sim: the other player left\n");
            if (lockstep->End() == OnlineEnd::Astray) {
                std::fprintf(stderr, "football-sim: the match went astray at tick %u\n", link->AstrayAt());
                status = 4;
            }
            if (lockstep->End() == OnlineEnd::Stalled) {
                std::fprintf(stderr, "football-sim: %s\n", lockstep->StallLine().c_str());
                status = 5;
            }
            if (rollback)
                std::fprintf(stderr, "football-sim: %ld rollbacks, deepest %u ticks\n", rollback->Rollbacks(),
                             static_cast<unsigned>(rollback->Deepest()));
            if (viewers) viewers->Finish(*lockstep, OverOf(reason));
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
