// Playing a recording to its end, to where it stops early, or to where the match leaves it.
#include "session/run_replay.h"

#include <cstdlib>

#include "core/small_file.h"
#include "replay/data_sums.h"
#include "replay/rewind.h"
#include "session/session.h"

std::string CannotPlay(const Recording& rec, bool force) {
    if (rec.key_count > GAME_KEYS)
        return "the recording was made with " + std::to_string(rec.key_count) + " keys; this game knows " +
               std::to_string(GAME_KEYS);
    if (force) return "";
    if (const DataSum* d = FirstDifferentFile(rec.files, SumDataFiles()))
        return "the data file " + d->name + " differs from the one the match was recorded with (--force plays it anyway)";
    return "";
}

std::string OtherVersion(const Recording& rec) {
    if (rec.game_version == GameVersion()) return "";
    return "recorded by version " + Printable(rec.game_version) + ", played by " + GameVersion();
}

static std::string EndsEarly(long frame) { return "the recording ends early at frame " + std::to_string(frame); }

ReplayOutcome RunReplay(const Recording& rec, Platform& out, TraceWriter* trace, ReplayPace* pace) {
    ReplayPlatform replay(rec, out, pace);
    SessionParts parts;
    parts.source = &replay;
    parts.trace = trace;
    Session session(parts);
    ReplayOutcome o;
    Match m = NewMatch(rec.options, rec.seed);
    MatchEnd end;
    if (pace && pace->JumpsBack()) {
        ReplayRewind rewind(replay, *pace);
        end = session.PlayMatch(m, &rewind);
    } else {
        end = session.PlayMatch(m);
    }
    o.figures = session.Figures();
    switch (end.stopped) {
    case Stop::NONE:
        o.end_reason = rec.complete ? rec.end_reason : "esc";
        if (!rec.complete) { // the match ended, but the recording cannot say it ended there too
            o.kind = ReplayOutcome::EARLY;
            o.message = EndsEarly(replay.Frames());
        }
        break;
    case Stop::RECORDING_ENDED:
        o.end_reason = rec.end_reason;
        break;
    case Stop::RECORDING_EARLY:
        o.kind = ReplayOutcome::EARLY;
        o.end_reason = "early";
        o.message = EndsEarly(replay.Frames());
        break;
    case Stop::ASTRAY:
        o.kind = ReplayOutcome::ASTRAY;
        o.end_reason = "astray";
        o.message = "the match goes astray from the recording at frame " + std::to_string(replay.Frames());
        break;
    default: // closed by whoever watched: no verdict, no end line
        o.kind = ReplayOutcome::CLOSED;
        o.frames = replay.Frames();
        o.ticks = replay.Taken();
        return o;
    }
    o.frames = replay.Frames();
    o.ticks = replay.Taken();
    // A whole recording names the frame and tick it ended at, and from format 2 on the state
    // the match ended in: a match that ends elsewhere, or otherwise, has left it somewhere
    // after the last state hash.
    if (o.kind == ReplayOutcome::COMPLETE && rec.complete) {
        std::string differs;
        if (o.frames != rec.frames)
            differs = "it ends at frame " + std::to_string(o.frames) + ", the recording at frame " + std::to_string(rec.frames);
        else if (o.ticks != rec.ticks)
            differs = "it ends at tick " + std::to_string(o.ticks) + ", the recording at tick " + std::to_string(rec.ticks);
        else if (rec.has_final_hash && replay.FinalHash() != rec.final_hash)
            differs = "the state it ends in is not the recording's";
        if (!differs.empty()) {
            o.kind = ReplayOutcome::ASTRAY;
            o.end_reason = "astray";
            o.message = "the match goes astray from the recording after its last state hash: " + differs;
        }
    }
    session.Finish(o.end_reason.c_str());
    return o;
}
