// The replay platform: each poll takes the next change of the recording, a STEP run one
// poll at a time; a poll of the other kind than recorded, or a state hash that differs,
// means the match has gone astray.
#include "replay/replay_platform.h"

#include <climits>

#include "core/match.h"
#include "match/play.h"
#include "replay/state_hash.h"

const Entry* ReplayPlatform::Next() {
    while (pos.at < rec.entries.size() && (rec.entries[pos.at].kind == Entry::GOAL || rec.entries[pos.at].kind == Entry::PAUSE)) pos.at++;
    return pos.at < rec.entries.size() ? &rec.entries[pos.at] : nullptr;
}

// The ticks that the recorded match took in a wait it never finished (football-sim's
// script ran out there) are in the end record: they are taken here.
void ReplayPlatform::RunOut() {
    if (rec.complete && rec.ticks > pos.taken && rec.ticks - pos.taken <= INT_MAX - static_cast<long>(pos.ticks)) {
        pos.ticks += static_cast<int>(rec.ticks - pos.taken);
        pos.taken = rec.ticks;
    }
    StopMatch(rec.complete ? Stop::RECORDING_ENDED : Stop::RECORDING_EARLY);
}

void ReplayPlatform::Apply(int new_ticks, uint32_t new_keys) {
    const long gained = new_ticks > pos.ticks ? static_cast<long>(new_ticks) - pos.ticks : 0;
    // Never longer than the recording says the match took, nor than any match can hold: a
    // wait crafted to last for ever stops at the tick where it leaves the recording.
    if (gained > (rec.complete ? rec.ticks : kMaxTicks) - pos.taken) return Astray();
    if (quiet) {
        // Played again after a jump back: no wait, up to the poll that reaches the tick asked for.
        if (pos.taken + gained >= quiet_until) {
            quiet = false;
            landed = true;
        }
    } else if (pace && !pace->Wait(gained, pos.taken + gained)) {
        return StopMatch(Stop::CLOSED);
    }
    pos.taken += gained;
    pos.restarts_without_poll = 0;
    pos.ticks = new_ticks;
    pos.keys = new_keys;
}

void ReplayPlatform::Idle(bool waiting) {
    pos.last.Polling();
    const Entry* e = Next();
    if (!e) return RunOut();
    if ((e->kind != Entry::STEP && e->kind != Entry::IDLE) || e->waiting != waiting) return Astray();
    if (e->kind == Entry::IDLE) {
        pos.at++;
        Apply(e->ticks, e->keys);
        return;
    }
    if (pos.ticks == INT_MAX) return Astray(); // no clock the game keeps gets there
    if (++pos.step_done == e->n) {
        pos.at++;
        pos.step_done = 0;
    }
    Apply(pos.ticks + 1, pos.keys);
}

void ReplayPlatform::ReadKey() {
    pos.last.Polling();
    const Entry* e = Next();
    if (!e) return RunOut();
    if (e->kind != Entry::READKEY) return Astray();
    pos.at++;
    Apply(e->ticks, e->keys);
}

void ReplayPlatform::PlaySample(int obj, int volume) {
    if (Showing()) inner.PlaySample(obj, volume);
}

void ReplayPlatform::Shown() {
    if (Showing()) inner.Shown();
}

void ReplayPlatform::Restore(const ReplayPosition& kept, long until) {
    pos = kept;
    quiet = kept.taken < until;
    landed = !quiet; // there already
    quiet_until = until;
}

bool ReplayPlatform::TakeLanded() {
    const bool was = landed;
    landed = false;
    return was;
}

// A match that no longer follows the recording (other data files, with --force) may turn
// round restart after restart without ever polling: it is astray.
void ReplayPlatform::RestartDone(const Match& s) {
    inner.RestartDone(s);
    if (inner.Stopped() != Stop::NONE) return;
    pos.last.Seen(s);
    if (++pos.restarts_without_poll >= kStuckRestarts) Astray();
}

void ReplayPlatform::WaitingForTaker(const Match& s) {
    inner.WaitingForTaker(s);
    if (inner.Stopped() != Stop::NONE) return;
    pos.last.Seen(s);
}

void ReplayPlatform::FrameDone(const Match& s, bool out_of_play) {
    inner.FrameDone(s, out_of_play);
    if (inner.Stopped() != Stop::NONE) return;
    pos.last.Seen(s);
    pos.frames++;
    if (rec.complete && pos.frames > rec.frames) return Astray(); // more frames than the match ran
    if (pos.frames % 100) return;
    const Entry* e = Next();
    if (!e) return; // cut short here: the next poll says so
    if (e->kind != Entry::HASH || e->frame != pos.frames || e->hash != StateHash(s)) return Astray();
    pos.at++;
}
