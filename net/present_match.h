// The match as this side of an online match plays it now: the confirmed match (both
// sides' keys known) stepped on, tick by tick, with guesses of the other side's keys.
// Its steps go to `shown` alone, which hears and shows them (nothing in football-sim),
// never to the recording, the trace or the figures, which follow the confirmed match.
// Put back to the confirmed match when a guess was wrong, and its ticks stepped again:
// a sound that a tick started is not started again when the tick, stepped again, starts
// it again; a picture of the ticks stepped again goes to `shown` once, the last. Run by
// net/rollback_platform.h.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/match.h"
#include "core/platform.h"
#include "net/tick_keys.h"

class PresentMatch {
public:
    // `shown` may be null; its keys and clock are not the match's: those are the ticks'.
    explicit PresentMatch(Platform* shown) : shown(shown) {}
    // The confirmed match as it stands at a poll, with its clock and keys.
    void From(const Match& confirmed, const TickKeys& latch);
    // Tick t with both sides' keys: the match steps on to its next poll, unless it waits
    // for a key that the tick does not bring. `drawn`: its picture goes to `shown`.
    void Tick(uint32_t t, uint32_t merged, bool drawn = true);
    // The match's picture, to `shown`, unless the last picture taken since From was drawn;
    // and after From, the wait for a key or for a restart's taker that it stands in, or
    // that it waits for nobody.
    void Draw();
    // Ticks up to t are confirmed: they are never stepped again.
    void Confirmed(uint32_t t);
    const Match& Value() const { return m; }
    const TickKeys& Keys() const { return latch; } // the clock and keys of its last tick

private:
    void Heard(bool drawn); // what a step did: its own key releases and clock, then to `shown`
    void Sound(int obj, int volume);
    Platform* shown;
    Match m;
    TickKeys latch;
    bool live = false;     // put to the confirmed match, and not ended (nor stuck)
    bool undrawn = false;  // a picture was taken and not drawn
    bool waits_untold = false; // put to the confirmed match, whose wait `shown` did not hear
    uint32_t tick = 0;     // the tick being stepped
    std::vector<std::pair<uint32_t, int>> played; // tick, sound: started on ticks not yet confirmed
    std::vector<int> started;                     // the sounds of this tick's step so far
};
