// A viewer's match at the seam: a platform that hands the match the ticks of an online
// match as the host sends them (both sides' keys, merged as the players' games merge them),
// and ends it where the host's ended. So the viewer runs the players' match, tick for tick:
// it catches up from the kick-off at its own speed, then follows the host a moment behind.
// Its wrapped platform (football-sim's) gives the screen and takes the sounds; its keys
// are never read. Plugged in under the recording and the trace by football-sim's --spectate.
#pragma once
#include "net/tick_keys.h"
#include "net/viewing.h"
#include "replay/forwarding_platform.h"

class ViewerPlatform : public ForwardingPlatform {
public:
    ViewerPlatform(Platform& inner, ViewStream& stream) : ForwardingPlatform(inner), stream(stream) {}
    int Ticks() override { return latch.ticks; }
    void SetTicks(int v) override { latch.ticks = v; }
    bool Key(GameKey k) override { return (latch.keys >> k) & 1; }
    void ReleaseKey(GameKey k) override { latch.Release(k); }
    void ReadKey() override;
    void Idle(bool waiting) override { NextTick(waiting); }

    uint32_t Step() const { return step; } // ticks run
    // Why the match stopped here: the host's match was over (how it ended: Over()), the
    // host let this viewer go, or the host went before the end.
    bool Ended() const { return ended; }

private:
    void NextTick(bool waiting);
    void EndWith(bool waiting);
    ViewStream& stream;
    TickKeys latch;
    uint32_t step = 0;
    bool ended = false;
};
