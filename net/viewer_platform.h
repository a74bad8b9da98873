// A viewer's match at the seam: a platform that hands the match the ticks of an online
// match as the host sends them (both sides' keys, merged as the players' games merge them),
// and ends it where the host's ended. So the viewer runs the players' match, tick for tick:
// it catches up from the kick-off at its own speed, then follows the host a moment behind.
// Its wrapped platform (football-sim's, the game's window) gives the screen and takes the
// sounds; its keys are never read. Plugged in under the recording and the trace by
// football-sim's --spectate, and by the game's (app/online/watch_online.h), which keeps
// the window's pace before each tick.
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

protected:
    // Before tick t is run, in the frame loop or (`waiting`) a wait of the match: false
    // when whoever watches leaves, and the match ends there as it ends when the host's keys
    // end. Nothing is waited for by default: the ticks run as soon as they come.
    virtual bool Before(uint32_t t, bool waiting) { return (void)t, (void)waiting, true; }
    ViewStream& stream;

private:
    void NextTick(bool waiting);
    void EndWith(bool waiting);
    TickKeys latch;
    uint32_t step = 0;
    bool ended = false;
};
