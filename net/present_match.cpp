// The present match: stepped on a tick at a time, as the driver (match/play.cpp) steps the
// confirmed one on a poll at a time.
#include "net/present_match.h"

#include <algorithm>

#include "match/play.h"
#include "match/step.h"

namespace {
// Steps of one tick without a poll: restarts that follow one another without end (the
// confirmed match stops as stuck there) leave the present match standing.
const long kStepsPerTick = 16L * kStuckRestarts;
} // namespace

void PresentMatch::From(const Match& confirmed, const TickKeys& keys) {
    m = confirmed;
    latch = keys;
    live = m.wanted != PollWanted::ENDED;
    undrawn = true; // its last picture is the confirmed match's, and its wait
    waits_untold = true;
}

// The n-th start of a sound in a tick's step is heard unless the tick, stepped before,
// started it n times already.
void PresentMatch::Sound(int obj, int volume) {
    started.push_back(obj);
    const auto before = std::count(played.begin(), played.end(), std::make_pair(tick, obj));
    if (std::count(started.begin(), started.end(), obj) <= before) return;
    played.emplace_back(tick, obj);
    shown->PlaySample(obj, volume);
}

void PresentMatch::Heard(bool drawn) {
    for (int i = 0; i < m.happened_count; i++) {
        const Happened& h = m.happened[i];
        switch (h.what) {
        case Happening::RELEASE_KEY: latch.Release(static_cast<GameKey>(h.a)); break;
        case Happening::SET_TICKS: latch.ticks = h.a; break;
        case Happening::CLEAR_KEYBUF: break; // the keys are the ticks'
        case Happening::SOUND:
            if (shown) Sound(h.a, h.b);
            break;
        case Happening::PICTURE:
            undrawn = !drawn;
            if (shown && drawn) shown->Picture(m.picture), shown->Shown();
            break;
        case Happening::MATCH_BEGINS: break; // the confirmed match's, told once
        case Happening::RESTART_DONE:
            if (shown) shown->RestartDone(m);
            break;
        case Happening::FRAME_DONE:
            if (shown) shown->FrameDone(m, h.a != 0);
            break;
        case Happening::WAITING_FOR_TAKER:
            if (shown) shown->WaitingForTaker(m);
            break;
        case Happening::WAITING_FOR_ANY_KEY:
            if (shown) shown->WaitingForAnyKey();
            break;
        }
    }
}

void PresentMatch::Tick(uint32_t t, uint32_t merged, bool drawn) {
    if (!live) return;
    tick = t;
    started.clear();
    const uint32_t before = latch.listed;
    latch.Tick(merged);
    if (m.wanted == PollWanted::ANY_KEY && !latch.NewKey(before)) return;
    const Poll poll = latch.AsPoll();
    for (long n = 0; n < kStepsPerTick; n++) {
        Step(m, poll);
        Heard(drawn);
        if (m.wanted == PollWanted::ENDED) break;
        if (m.wanted != PollWanted::NONE) return;
    }
    live = false;
}

void PresentMatch::Draw() {
    if (shown && waits_untold) { // a wait that began before the confirmed match stood
        if (m.wanted == PollWanted::ANY_KEY) shown->WaitingForAnyKey();
        else if (m.wanted != PollWanted::ENDED && m.resume == Resume::TAKER_WAIT) shown->WaitingForTaker(m);
        else shown->WaitsForNobody(); // the wait a wrong guess ran into, if any, is gone
    }
    waits_untold = false;
    if (!undrawn) return;
    undrawn = false;
    if (shown) shown->Picture(m.picture), shown->Shown();
}

void PresentMatch::Confirmed(uint32_t t) {
    played.erase(std::remove_if(played.begin(), played.end(), [t](const auto& p) { return p.first <= t; }),
                 played.end());
}
