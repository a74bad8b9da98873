// Playing a recording: the checks before it (the data files), the match run on the replay
// platform, and the outcome in words. Called by football-sim --replay and the game's
// --replay; anything else that wants a recording's pictures (a GIF of it, say) calls
// RunReplay with an output platform of its own, e.g. OffscreenOutput below.
//
// The process must be as the game's main leaves it before Play: the ball and the players as
// constructed, the pictures loaded and the home positions read from the data folder, which
// is the working directory. RunReplay seeds the random generator itself. Once per process.
#pragma once
#include <functional>
#include <string>

#include "core/draw.h"
#include "core/platform.h"
#include "figures/match_figures.h"
#include "replay/format.h"
#include "replay/replay_platform.h"

class TraceWriter;

// Refuses a recording that cannot be played here: made with other data files (unless
// `force`), or with keys this game does not know. An empty string when it can be played.
std::string CannotPlay(const Recording& rec, bool force);

// "recorded by version X, played by Y" when another version of the game made the recording
// (X as the file has it, its control characters escaped); "" when this one did.
std::string OtherVersion(const Recording& rec);

struct ReplayOutcome {
    // CLOSED: whoever watched closed it before its end (Esc, the last goal seen, a clip
    // written), with no verdict on the recording.
    enum Kind { COMPLETE, EARLY, ASTRAY, CLOSED } kind = COMPLETE;
    long frames = 0;        // frames run, drawn or not (the trace's "n")
    long ticks = 0;         // ticks taken
    std::string message;    // for EARLY and ASTRAY: one line, e.g. "the recording ends early at frame 812"
    std::string end_reason; // how the match ended: the recording's own reason, or "early", "astray"
    MatchFigures figures;   // counted as it played
};

// Plays `rec` in a session (session/session.h) whose source is a ReplayPlatform, whose pictures and sounds go to `out`. With a
// `trace`, writes the trace as football-sim does, its end line included. With a `pace`, the
// window's clock and keys set the speed, and may jump back (replay/rewind.h).
ReplayOutcome RunReplay(const Recording& rec, Platform& out, TraceWriter* trace = nullptr,
                        ReplayPace* pace = nullptr);

// A goal is seen again from this many ticks before it: 8 s of 35 ms ticks, rounded up
// (N in a watched replay, the GIF of the goals).
const long kGoalLeadIn = 229;

// An output without a window: Draw composes into `screen`, and each finished picture is
// handed to `shown` (with its number from 1) while the match runs; sounds are dropped.
// A goal's frame and picture numbers are in the recording's GOAL entries, known beforehand.
class OffscreenOutput : public ShowingPlatform {
public:
    OffscreenOutput(BITMAP* screen, std::function<void(long picture, BITMAP* screen)> shown)
        : screen(screen), shown(std::move(shown)) {}
    void PlaySample(int, int) override {}
    void Picture(const FramePicture& picture) override { Draw(picture, screen); }
    BITMAP* Screen() override { return screen; }
    void Shown() override {
        if (shown) shown(++pictures, screen);
    }

private:
    BITMAP* screen;
    std::function<void(long, BITMAP*)> shown;
    long pictures = 0;
};
