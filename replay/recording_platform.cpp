// The recording platform: latches the inner platform's clock and keys at each poll and
// writes each change, a state hash every 100 frames and a mark at each goal.
#include "replay/recording_platform.h"

#include "core/match.h"
#include "replay/data_sums.h"
#include "replay/state_hash.h"

Recording RecordingHeader(uint32_t seed, const MatchOptions& options, long long started) {
    Recording header;
    header.game_version = GameVersion();
    header.seed = seed;
    header.options = options;
    header.key_count = GAME_KEYS;
    header.started = started;
    header.files = SumDataFiles();
    return header;
}

void RecordingPlatform::SetTicks(int v) {
    inner.SetTicks(v);
    ticks = v;
}

void RecordingPlatform::ReleaseKey(GameKey k) {
    inner.ReleaseKey(k);
    keys &= ~(1u << k);
}

void RecordingPlatform::Sample() {
    const int t = inner.Ticks();
    const uint32_t m = KeysHeld(inner);
    if (t > ticks) taken += static_cast<long>(t) - ticks;
    ticks = t;
    keys = m;
}

// A wait cut short by the end of the run (football-sim's script running out, which stops
// the match) has taken its ticks all the same: the end record counts them.
void RecordingPlatform::Idle(bool waiting) {
    last.Polling();
    const int was_ticks = ticks;
    const uint32_t was_keys = keys;
    inner.Idle(waiting);
    Sample();
    if (inner.Stopped() != Stop::NONE) return;
    if (!writer || (ticks == was_ticks && keys == was_keys)) return; // a poll that changes nothing
    if (keys == was_keys && ticks == was_ticks + 1)
        writer->Step(waiting);
    else
        writer->Idle(waiting, ticks, keys);
}

void RecordingPlatform::ReadKey() {
    last.Polling();
    inner.ReadKey();
    Sample();
    if (inner.Stopped() != Stop::NONE) return;
    if (writer) writer->ReadKey(ticks, keys);
}

void RecordingPlatform::Shown() {
    drawn++;
    inner.Shown();
}

void RecordingPlatform::RestartDone(const Match& s) {
    inner.RestartDone(s);
    if (inner.Stopped() != Stop::NONE) return;
    last.Seen(s);
}

void RecordingPlatform::WaitingForTaker(const Match& s) {
    inner.WaitingForTaker(s);
    if (inner.Stopped() != Stop::NONE) return;
    last.Seen(s);
}

void RecordingPlatform::FrameDone(const Match& s, bool out) {
    inner.FrameDone(s, out);
    if (inner.Stopped() != Stop::NONE) return;
    last.Seen(s);
    frames++;
    goals_home = s.goals_home;
    goals_away = s.goals_away;
    const int now = s.goals_home + s.goals_away;
    if (writer && out && now > goals) writer->Goal(frames, taken, drawn);
    goals = now;
    if (writer && frames % 100 == 0) writer->Hash(frames, StateHash(s));
}

void RecordingPlatform::Paused(long ms) {
    if (writer) writer->Pause(ms);
}

void RecordingPlatform::Finish(const char* reason) {
    if (writer) {
        writer->Score(goals_home, goals_away);
        writer->Finish(frames, taken, reason, last.Hash());
    }
    writer = nullptr;
}
