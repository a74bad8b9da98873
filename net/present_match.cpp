// The present match: stepped on a tick at a time, as the driver (match/play.cpp) steps the
// confirmed one on a poll at a time.
#include "net/present_match.h"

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
}

void PresentMatch::Heard() {
    for (int i = 0; i < m.happened_count; i++) {
        const Happened& h = m.happened[i];
        if (h.what == Happening::RELEASE_KEY) latch.Release(static_cast<GameKey>(h.a));
        if (h.what == Happening::SET_TICKS) latch.ticks = h.a;
    }
    if (shown) TellPlatform(*shown, m);
}

void PresentMatch::Tick(uint32_t merged) {
    if (!live) return;
    const uint32_t before = latch.listed;
    latch.Tick(merged);
    if (m.wanted == PollWanted::ANY_KEY && !latch.NewKey(before)) return;
    const Poll poll = latch.AsPoll();
    for (long n = 0; n < kStepsPerTick; n++) {
        Step(m, poll);
        Heard();
        if (m.wanted == PollWanted::ENDED) break;
        if (m.wanted != PollWanted::NONE) return;
    }
    live = false;
}
