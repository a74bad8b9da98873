// The figures' observer at the seam: a platform that wraps another, passes every call on
// unchanged and counts the match's figures from the state each frame and restart leave
// (the ball's holder, the sidelined player, the cooldown, the shooting team). It reads
// only: no store, no random number, no key. Plugged in by football-sim --stats and by a
// match from the title menu (app/menu/menu_match.cpp), whose full-time screen shows them.
#pragma once
#include "figures/match_figures.h"
#include "replay/forwarding_platform.h"

class FiguresPlatform : public ForwardingPlatform {
public:
    explicit FiguresPlatform(Platform& inner) : ForwardingPlatform(inner) {}
    void RestartDone(const Match& s) override;
    void FrameDone(const Match& s, bool out) override;
    const MatchFigures& Figures() const { return figures; }

private:
    void Seen(const Match& s); // the state at this frame's end, to compare the next with
    void Received(int team, int receiver); // the ball found a holder: settles the pass under way
    MatchFigures figures;
    int holder = -1, blocked = -1, cooldown = 0; // as the last frame or restart left them
    int pass_team = -1;   // the team of the pass under way, -1 for none
    int passer = -1;      // its passer, -1 when not known
};
