// Playback at the seam: a platform that hands the match, poll by poll, the clock and keys
// of a recording, and checks the state hashes on the way. The pictures and sounds go to
// an output platform (football-sim's off-screen bitmap, the game's window). Plugged in by
// RunReplay (session/run_replay.h).
#pragma once
#include <cstdint>

#include "replay/format.h"
#include "replay/forwarding_platform.h"
#include "replay/state_hash.h"

// How playback keeps time: the game's window waits for the clock and reads its own keys
// (pause, faster, slower, the next goal); football-sim has none and runs flat out.
class ReplayPace {
public:
    virtual ~ReplayPace() = default;
    // Before a poll hands the match its change: `gained` ticks passed there in the
    // recorded match, which has taken `taken` ticks once they are counted. False when
    // whoever watches has closed the match (Esc, the last goal seen): it stops there.
    virtual bool Wait(long gained, long taken) = 0;
    virtual bool Showing() { return true; } // false while skipping ahead: no picture, no sound
    // Whether the keys may ask to go back: then snapshots are kept as the match goes.
    virtual bool JumpsBack() const { return false; }
    // The tick the keys ask to go back to (Left, Home while watching), once; -1 when none.
    virtual long TakeJump() { return -1; }
};

// Where playback stands in the recording: with the match value, all it takes to play on
// from here exactly as the first time (the watched recording's snapshots keep both).
struct ReplayPosition {
    size_t at = 0;      // the next entry
    long step_done = 0; // polls of the STEP run at `at` already handed out
    int ticks = 0;
    uint32_t keys = 0;
    long frames = 0, taken = 0;
    int restarts_without_poll = 0; // a match that can never go on again reads nothing
    LastState last;
};

// The output platform is the one wrapped: it draws, sounds and is told what the match does.
class ReplayPlatform : public ForwardingPlatform {
public:
    ReplayPlatform(const Recording& rec, Platform& out, ReplayPace* pace = nullptr)
        : ForwardingPlatform(out), rec(rec), pace(pace) {}
    int Ticks() override { return pos.ticks; }
    void SetTicks(int v) override { pos.ticks = v; }
    bool Key(GameKey k) override { return (pos.keys >> k) & 1; }
    void ReleaseKey(GameKey k) override { pos.keys &= ~(1u << k); }
    void ClearKeybuf() override {}
    void ReadKey() override;
    void MatchBegins(const Match& s, const MatchClock& clock) override {
        pos.last.Begins(s);
        inner.MatchBegins(s, clock);
    }
    void Idle(bool waiting) override;
    void PlaySample(int obj, int volume) override;
    void Shown() override;
    void RestartDone(const Match& s) override;
    void WaitingForTaker(const Match& s) override;
    void FrameDone(const Match& s, bool out) override;
    long Frames() const { return pos.frames; }
    long Taken() const { return pos.taken; }
    uint32_t FinalHash() const { return pos.last.Hash(); } // as the recording's end record keeps it

    const ReplayPosition& Position() const { return pos; }
    // Back to a position kept earlier, with the match as it stood there; the polls up to the
    // one that reaches tick `quiet_until` are read without a wait, a picture or a sound.
    void Restore(const ReplayPosition& kept, long quiet_until);
    bool TakeLanded(); // true once, after the poll that ended such a quiet stretch (or none was needed)

private:
    const Entry* Next(); // the next entry the match reads, past the marks and notes
    void Apply(int new_ticks, uint32_t new_keys);
    // Playback stops: at the recording's end (or where it is cut short), or where the match
    // no longer follows it (Frames() is then the frame whose check failed).
    void RunOut();
    void Astray() { StopMatch(Stop::ASTRAY); }
    bool Showing() const { return !quiet && (!pace || pace->Showing()); }
    const Recording& rec;
    ReplayPace* pace;
    ReplayPosition pos;
    bool quiet = false, landed = false;
    long quiet_until = 0;
};
