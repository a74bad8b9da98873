// A match's session: the one place where the platforms a match plays on are stacked, and
// the match is played on them. At the bottom the source of its clock and keys (the game's
// window, football-sim's script, the online link over either, a recording being watched,
// the welcome match's computer); above it, in this order and each when asked for: Esc
// leaving a wait (a match from the title menu), the recording, the trace, the figures and
// football-sim's test hook. The match ends by returning how it ended (match/play.h).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "core/match_options.h"
#include "core/platform.h"
#include "figures/match_figures.h"
#include "match/play.h"

class RecordingPlatform;
class RecordingWriter;
class TraceWriter;
class TracingPlatform;
class FiguresPlatform;

struct SessionParts {
    Platform* source = nullptr;            // the clock and keys (and the screen and sounds)
    bool esc_leaves_waits = false;         // Esc held in a wait leaves the match (Stop::LEFT)
    bool recorded = false;                 // the clock and keys latched as a recording has them
    RecordingWriter* writer = nullptr;     // ... and written there (null: written nowhere)
    std::function<long()> paused_ms;       // the game's pause in the last poll, noted in the recording
    TraceWriter* trace = nullptr;          // the trace's lines, written as the match goes
    // Called first as each frame ends, before anyone else is told: the match as it stands
    // then, which it may change (football-sim's hook that makes a match go astray).
    std::function<void(const Match&)> frame_hook;
};

class Session {
public:
    explicit Session(const SessionParts& parts);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    MatchEnd Play(const MatchOptions& options, uint32_t seed);
    MatchEnd PlayMatch(Match& m, BetweenPolls* between = nullptr);
    // The trace's end line and the recording's end record, with how the match ended
    // ("esc", "full time", "script", ...); once (later calls do nothing).
    void Finish(const char* reason);
    const MatchFigures& Figures() const;

private:
    std::unique_ptr<Platform> leaving;
    std::unique_ptr<RecordingPlatform> recording;
    std::unique_ptr<TracingPlatform> tracing;
    std::unique_ptr<FiguresPlatform> figures;
    std::unique_ptr<Platform> hook;
    Platform* top = nullptr;
    bool finished = false;
};
