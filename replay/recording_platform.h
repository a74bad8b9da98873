// Recording at the seam: a platform that wraps the game's own and writes down what the
// match reads. The clock and the keys the match sees change only when a poll returns
// (Idle, ReadKey), so the recording is the list of those changes; the match's own stores
// (SetTicks, ReleaseKey) are replayed by the match itself. What the match is handed is
// what was recorded. Plugged in by the game's recording session (app/recordings/recording.cpp).
#pragma once
#include <cstdint>

#include "replay/format.h"
#include "replay/forwarding_platform.h"
#include "replay/state_hash.h"

// The header of a recording this game starts now, in the data folder: its version, its
// keys and the data files' sums, with the match's seed and options (`started`: 0 unknown).
Recording RecordingHeader(uint32_t seed, const MatchOptions& options, long long started);

class RecordingPlatform : public ForwardingPlatform {
public:
    // `writer` may be null: the clock and keys are latched all the same, nothing written.
    RecordingPlatform(Platform& inner, RecordingWriter* writer) : ForwardingPlatform(inner), writer(writer) {}
    int Ticks() override { return ticks; }
    void SetTicks(int v) override;
    bool Key(GameKey k) override { return (keys >> k) & 1; }
    void ReleaseKey(GameKey k) override;
    void ReadKey() override;
    void MatchBegins(const Match& s, const MatchClock& clock) override {
        last.Begins(s);
        inner.MatchBegins(s, clock);
    }
    void Idle(bool waiting) override;
    void Shown() override;
    void FrameDone(const Match& s, bool out) override;
    void RestartDone(const Match& s) override;
    void WaitingForTaker(const Match& s) override;

    void Paused(long ms); // the game stood paused in the last poll: a note in the recording
    // The end record: frames and ticks so far, and how the match ended ("esc", "close"...).
    void Finish(const char* reason);
    RecordingWriter* Writer() const { return writer; }
    void Stop() { writer = nullptr; } // nothing more is written (after Finish, or a failure)

private:
    void Sample(); // the inner platform's clock and keys, as the match will now see them
    RecordingWriter* writer;
    int ticks = 0;
    uint32_t keys = 0;
    long taken = 0, frames = 0, drawn = 0;
    int goals = 0;
    LastState last;
    int goals_home = 0, goals_away = 0; // the score at the last frame's end
};
