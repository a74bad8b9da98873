// The replay platform: each poll takes the next change of the recording, a STEP run one
// poll at a time; a poll of the other kind than recorded, or a state hash that differs,
// means the match has gone astray.
#include "replay/replay_platform.h"

#include <climits>

#include "core/match.h"
#include "match/play.h"
#include "replay/state_hash.h"

const Entry* ReplayPlatform::Next() {
    while (at < rec.entries.size() && (rec.entries[at].kind == Entry::GOAL || rec.entries[at].kind == Entry::PAUSE)) at++;
    return at < rec.entries.size() ? &rec.entries[at] : nullptr;
}

// The ticks that the recorded match took in a wait it never finished (football-sim's
// script ran out there) are in the end record: they are taken here.
void ReplayPlatform::RunOut() {
    if (rec.complete && rec.ticks > taken && rec.ticks - taken <= INT_MAX - static_cast<long>(ticks)) {
        ticks += static_cast<int>(rec.ticks - taken);
        taken = rec.ticks;
    }
    throw ReplayStop{rec.complete ? ReplayStop::END : ReplayStop::EARLY, frames};
}

void ReplayPlatform::Apply(int new_ticks, uint32_t new_keys) {
    const long gained = new_ticks > ticks ? static_cast<long>(new_ticks) - ticks : 0;
    // Never longer than the recording says the match took, nor than any match can hold: a
    // wait crafted to last for ever stops at the tick where it leaves the recording.
    if (gained > (rec.complete ? rec.ticks : kMaxTicks) - taken) Astray();
    if (pace) pace->Wait(gained, taken + gained);
    taken += gained;
    restarts_without_poll = 0;
    ticks = new_ticks;
    keys = new_keys;
}

void ReplayPlatform::Idle(bool waiting) {
    last.Polling();
    const Entry* e = Next();
    if (!e) RunOut();
    if ((e->kind != Entry::STEP && e->kind != Entry::IDLE) || e->waiting != waiting) Astray();
    if (e->kind == Entry::IDLE) {
        at++;
        Apply(e->ticks, e->keys);
        return;
    }
    if (ticks == INT_MAX) Astray(); // no clock the game keeps gets there
    if (++step_done == e->n) {
        at++;
        step_done = 0;
    }
    Apply(ticks + 1, keys);
}

void ReplayPlatform::ReadKey() {
    last.Polling();
    const Entry* e = Next();
    if (!e) RunOut();
    if (e->kind != Entry::READKEY) Astray();
    at++;
    Apply(e->ticks, e->keys);
}

void ReplayPlatform::PlaySample(int obj, int volume) {
    if (!pace || pace->Showing()) inner.PlaySample(obj, volume);
}

void ReplayPlatform::Shown() {
    if (!pace || pace->Showing()) inner.Shown();
}

// A match that no longer follows the recording (other data files, with --force) may turn
// round restart after restart without ever polling: it is astray.
void ReplayPlatform::RestartDone(const Match& s) {
    inner.RestartDone(s);
    last.Seen(s);
    if (++restarts_without_poll >= kStuckRestarts) Astray();
}

void ReplayPlatform::WaitingForTaker(const Match& s) {
    inner.WaitingForTaker(s);
    last.Seen(s);
}

void ReplayPlatform::FrameDone(const Match& s, bool out_of_play) {
    inner.FrameDone(s, out_of_play);
    last.Seen(s);
    frames++;
    if (rec.complete && frames > rec.frames) Astray(); // more frames than the match ran
    if (frames % 100) return;
    const Entry* e = Next();
    if (!e) return; // cut short here: the next poll says so
    if (e->kind != Entry::HASH || e->frame != frames || e->hash != StateHash(s)) Astray();
    at++;
}
