// The clock and keys an online match sees between two of its polls, whichever side of the
// online match steps it (the confirmed match, or the match run ahead on guesses): each tick
// hands it both sides' keys, until the match itself lets a key go or sets its clock. The
// wait after a won tackle ends on a tick that lists a key the tick before it did not.
#pragma once
#include <cstdint>

#include "core/platform.h"
#include "match/step.h"

struct TickKeys {
    uint32_t keys = 0;   // as the match sees them
    uint32_t listed = 0; // as the last tick brought them
    int ticks = 0;       // the clock as the match sees it

    void Tick(uint32_t merged) {
        keys = listed = merged;
        ticks++;
    }
    void Release(GameKey k) { keys &= ~(1u << k); }
    bool NewKey(uint32_t before) const { return (listed & ~before) != 0; }
    Poll AsPoll() const {
        Poll p;
        p.keys = keys;
        p.ticks = ticks;
        return p;
    }
};
