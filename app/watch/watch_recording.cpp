// The window's pace for a recording: it waits for the recorded ticks on the steady clock,
// scaled by the speed the keys ask for, and serves the window's requests meanwhile.
#include "app/watch/watch_recording.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/screen/allegro_platform.h"
#include "app/gif/gif_export.h"
#include "app/keys/key_latch.h"
#include "app/overlays/overlays.h"
#include "app/screen/pause.h"
#include "app/screen/prompts.h"
#include "app/system/exit.h"
#include "app/system/timer.h"
#include "app/window/present.h"
#include "app/screen/window_requests.h"
#include "core/match_clock.h"
#include "replay/rewind.h"
#include "session/run_replay.h"

namespace {

// Left and Home act in a pause too: the picture goes back, the pause goes on.
bool JumpPressed() {
    const PressLog::Presses p = KeyPresses().Peek();
    return p.Has(KEY_LEFT) || p.Has(KEY_HOME);
}


using Clock = std::chrono::steady_clock;

class WindowPace : public ReplayPace {
public:
    WindowPace(const Recording& rec, bool goals_only) : goals_only(goals_only) {
        for (const Entry& e : rec.entries)
            if (e.kind == Entry::GOAL) goals.push_back(e.ticks);
    }

    // Esc: the player has seen enough; with the goals alone, the last goal's seconds seen.
    bool Left() const { return left; }

    bool Wait(long gained, long taken) override {
        if (!Controls(taken - gained)) return false;
        if (jump_to >= 0) return true; // the match goes back at once
        if (goals_only && skip_to < 0 && !ToTheGoals(taken)) return false;
        if (skip_to >= 0) {
            if (taken < skip_to) return true;
            skip_to = -1;
            due = Clock::now();
        }
        if (gained <= 0) return true;
        const double speed = key[KEY_RIGHT] ? 4.0 : key[KEY_DOWN] ? 0.25 : 1.0;
        if (ShowWatchSpeed(speed)) Present(); // a restart's wait draws no frame to show it
        const auto now = Clock::now();
        if (due < now - std::chrono::milliseconds(200)) due = now; // after a pause, or a slow frame
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(double(FRAME_MS) * gained / speed));
        for (auto left = due - Clock::now(); left > Clock::duration::zero(); left = due - Clock::now()) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1;
            SleepUntilWoken(seen, static_cast<int>(ms));
            if (!Controls(taken - gained)) return false;
            if (skip_to >= 0 || jump_to >= 0) return true;
        }
        return true;
    }
    bool Showing() override { return skip_to < 0; }
    bool JumpsBack() const override { return true; }
    long TakeJump() override {
        const long to = jump_to;
        jump_to = -1;
        return to;
    }

private:
    // The window's requests (close, fullscreen, the pause, which waits in here), Esc, N,
    // Left and Home; false on Esc. `taken`: the tick of the picture on the screen.
    bool Controls(long taken) {
        ServeRequests();
        const PressLog::Presses pressed = KeyPresses().Take();
        if (key[KEY_ESC] || pressed.Has(KEY_ESC)) {
            left = true;
            return false;
        }
        if (pressed.Has(KEY_LEFT) || pressed.Has(KEY_HOME)) {
            jump_to = pressed.Has(KEY_HOME) ? 0 : std::max(0L, taken - kJumpBackTicks);
            skip_to = -1;
            return true;
        }
        if (!pressed.Has(KEY_N)) return true;
        for (long goal : goals)
            if (goal - kGoalLeadIn > taken) {
                skip_to = goal - kGoalLeadIn;
                break;
            }
        return true;
    }
    // Outside a goal's seconds, on to the next goal's; false after the last one.
    bool ToTheGoals(long taken) {
        for (long goal : goals) {
            if (goal + kAfterGoal <= taken) continue;
            if (taken < goal - kGoalLeadIn) skip_to = goal - kGoalLeadIn;
            return true;
        }
        return false;
    }
    std::vector<long> goals; // the ticks of the recording's goals, in order
    const bool goals_only;
    Clock::time_point due = Clock::now();
    long skip_to = -1; // skipping ahead, unseen and unheard, to this tick
    long jump_to = -1; // going back to this tick, asked for by Left or Home
    bool left = false;
    unsigned seen = WakeCount();
};

} // namespace

bool WatchInWindow(const Recording& rec, ReplayOutcome& outcome, bool goals_only) {
    ShowOverlay(Overlay::Replay, {Words("REPLAY", Ink::Yellow)}); // not with --classic
    KeyPrompts(false); // no key plays in a recording: no "press S"
    WindowPace pace(rec, goals_only);
    PauseYieldsTo(JumpPressed);
    outcome = RunReplay(rec, GamePlatform(), nullptr, &pace);
    const bool seen = !pace.Left();
    if (outcome.kind == ReplayOutcome::CLOSED) outcome = ReplayOutcome(); // the goals seen, or left
    PauseYieldsTo(nullptr);
    HideOverlay(Overlay::Replay);
    KeyPrompts(true);
    return seen;
}

void WatchRecording(const Recording& rec, const char* path, bool force) {
    const std::string refused = CannotPlay(rec, force);
    if (!refused.empty()) {
        std::fprintf(stderr, "football: %s: %s\n", path, refused.c_str());
        Exit(1);
    }
    const std::string other = OtherVersion(rec);
    if (!other.empty()) std::fprintf(stderr, "football: %s: %s\n", path, other.c_str());
    ReplayOutcome o;
    if (!WatchInWindow(rec, o) || o.kind == ReplayOutcome::COMPLETE) Exit(0);
    std::fprintf(stderr, "football: %s: %s\n", path, o.message.c_str());
    Exit(4);
}
