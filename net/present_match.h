// The match as this side of an online match plays it now: the confirmed match (both
// sides' keys known) stepped on, tick by tick, with guesses of the other side's keys.
// Its steps go to `shown` alone, which hears and shows them (nothing in football-sim),
// never to the recording, the trace or the figures, which follow the confirmed match.
// Put back to the confirmed match when a guess was wrong. Run by net/rollback_platform.h.
#pragma once
#include "core/match.h"
#include "core/platform.h"
#include "net/tick_keys.h"

class PresentMatch {
public:
    // `shown` may be null; its keys and clock are not the match's: those are the ticks'.
    explicit PresentMatch(Platform* shown) : shown(shown) {}
    // The confirmed match as it stands at a poll, with its clock and keys.
    void From(const Match& confirmed, const TickKeys& latch);
    // One tick with both sides' keys: the match steps on to its next poll, unless it waits
    // for a key that the tick does not bring.
    void Tick(uint32_t merged);
    const Match& Value() const { return m; }

private:
    void Heard(); // what a step did: its own key releases and clock, then to `shown`
    Platform* shown;
    Match m;
    TickKeys latch;
    bool live = false; // put to the confirmed match, and not ended (nor stuck)
};
