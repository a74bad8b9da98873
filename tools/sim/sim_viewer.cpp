// A viewer of an online match: joined as the host's viewer, the match played from the keys
// the host sends, on the same session as the players' (the recording, the trace, the
// figures), the trace written from the frame it joined at.
#include "tools/sim/sim_viewer.h"

#include <allegro.h>
#include <cstdlib>
#include <memory>

#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/viewer_platform.h"
#include "replay/recording_platform.h"
#include "replay/trace.h"
#include "session/session.h"
#include "tools/sim/sim_files.h"
#include "tools/sim/sim_platform.h"
#include "tools/sim/stall_hook.h"

namespace {

const int kJoinWaitMs = 10000;

// How the viewer's match ended: as the host's did, once the host has said; else as its own.
const char* Reason(const MatchEnd& end, const ViewerPlatform& viewer, const ViewStream& stream) {
    if (stream.LetGo()) return "behind";
    if (viewer.Ended() && stream.OverBefore(viewer.Step() + 1)) return OverReason(stream.Over());
    if (viewer.Ended()) return "left";
    if (end.stopped == Stop::STUCK) return "stuck";
    return end.full_time ? "full time" : "esc";
}

} // namespace

int Spectate(const SimCommand& c) {
    std::FILE* trace_file = OpenTrace(c.trace);
    std::FILE* stats_file = OpenStats(c.stats);
    std::FILE* record_file = OpenRecording(c.record);
    LoadData(c.data);
    std::string error;
    std::unique_ptr<EnetTransport> wire = JoinOnline(c.join_host, c.port, kJoinWaitMs, error);
    WatchedMatch match;
    if (!wire || !WatchHandshake(*wire, OurCredentials(), match, error)) {
        Say(error);
        std::exit(1);
    }
    Say("watching from tick " + std::to_string(match.from));
    BITMAP* screen_bitmap = create_bitmap(640, 480);
    if (!screen_bitmap) BadCommandLine("no memory for the screen");
    int status = 0;
    {
        ViewStream stream(*wire);
        // The online tests' hook (tools/sim/stall_hook.h): a viewer that says nothing of what
        // it holds after tick N, so that the host finds it falling behind.
        if (const uint32_t mute = StallHook::FromEnvironment()) stream.StopSayingAfter(mute);
        TraceWriter trace(trace_file);
        trace.From(match.from);
        SimPlatform sim({}, screen_bitmap, "");
        ViewerPlatform viewer(sim, stream);
        std::unique_ptr<RecordingWriter> writer;
        if (record_file)
            writer = std::make_unique<RecordingWriter>(
                [record_file](const void* data, size_t n) { std::fwrite(data, 1, n, record_file); },
                RecordingHeader(match.seed, match.options, 0));
        SessionParts parts;
        parts.source = &viewer;
        parts.recorded = true;
        parts.writer = writer.get();
        parts.trace = &trace;
        Session session(parts);
        const MatchEnd end = session.Play(match.options, match.seed);
        session.Finish(Reason(end, viewer, stream));
        WriteStats(stats_file, session.Figures());
        for (int i = 0; i < 20 && !stream.LetGo(); i++) stream.Pump(5); // the host hears that it holds the end
        if (stream.LetGo()) {
            Say("this viewer fell behind the match and was let go");
            status = 6;
        } else if (viewer.Ended() && !stream.OverBefore(viewer.Step() + 1)) {
            Say("the host went before the match was over");
        }
    }
    CloseTrace(trace_file);
    if (record_file) std::fclose(record_file);
    FreeData(screen_bitmap);
    return status;
}
