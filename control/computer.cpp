// The away team on the ball. Its goalkeeper never keeps it; an outfield holder dribbles
// at the left goal, shoots when the home defence is near that goal, and looks for a pass
// when a home outfield player presses him.
#include "control/computer.h"

#include <cstdlib>

#include "control/movement.h"
#include "control/passing.h"
#include "control/queries.h"
#include "core/players.h"
#include "core/sounds.h"

static int r(int n) { return static_cast<int>(random() % n); }

static void KeeperDistributes(MatchState& s) {
    static const int facing[3] = {4, 3, 5}; // west, north-west, south-west
    hraci[11].GO(facing[r(3)], 0, 0);
    int who = 11;
    if (Prihraj(who, 1) != 65535)
        mic.GoTo(hraci[who].GetX(), hraci[who].GetY(), 0);
    else
        mic.GoTo(320, r(640), 0); // long into the home half
    s.cooldown = 8;
    mic.SetPlayer(-1);
}

static void Shoot(MatchState& s, int holder) {
    s.shooting_team = s.last_team;
    int ty;
    switch (r(3)) {
    case 0: ty = 238 + r(20); break; // by the north post
    case 1: ty = 382 + r(7); break;  // by the south post, seven heights only
    default: ty = 310 + r(20); break;
    }
    const int bx = mic.GetX(), by = mic.GetY();
    // A ball held exactly on the goal line has no distance left to aim over: shoot it flat.
    const int run = std::abs(bx);
    const int lift = run == 0 ? 0 : static_cast<int>((static_cast<long long>(by - ty) * 550) / run);
    mic.GoTo(bx - 550, hraci[holder].GetY() - lift, -1);
    s.cooldown = 3;
    const int hx = hraci[holder].GetX();
    if (hx > 200 && hx <= 479) PlaySound(SND_SHOT, 1000);
    mic.SetPlayer(-1);
}

static void PassSearch(MatchState& s, int holder) {
    static const int order[8] = {4, 3, 5, 2, 6, 7, 1, 0};
    for (int code : order) {
        hraci[holder].GO(code, 0, 0);
        int who = holder;
        if (Prihraj(who, 1) != 65535 && who != 11) {
            mic.GoTo(hraci[who].GetX(), hraci[who].GetY(), 0);
            mic.SetPlayer(-1);
            s.cooldown = 8;
            return;
        }
    }
    // Nobody found: he keeps the ball, left facing east.
}

void AwayOnBall(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (holder == 11) {
        KeeperDistributes(s);
        return;
    }
    const int n = nejblizsi(0, -1);
    Posun(holder, 0, 320);
    if (vzdalenost(n, 0, 320) <= 249)
        Shoot(s, holder);
    else if (vzdalenost(n, holder) <= 19)
        PassSearch(s, holder);
}
