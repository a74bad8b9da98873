// The players no person steers: the chaser runs at the ball, goalkeepers keep their goals or
// follow a shot's height, and the rest drift toward home height and move with play.
// Called by the frame (match/play.cpp) every frame.
#include "control/positioning.h"

#include "control/movement.h"
#include "control/queries.h"
#include "core/chance.h"
#include "core/players.h"

int ChaserStep(Match& s) {
    const int holder = s.mic.GetPlayer();
    // The away team chases a free ball or a home holder; the home team only an away holder.
    const int chaser = (s.last_team == 0 || holder == -1) ? nejblizsi(s, 1, -1) : nejblizsi(s, 0, -1);
    if (chaser != s.blocked && !Steered(s, chaser)) di_nekam(s, chaser, s.mic.GetX(), s.mic.GetY(), 3);
    return chaser;
}

// While a shot is under way the other side's goalkeeper follows the ball's height,
// still facing the field.
static void FollowShot(Match& s, int keeper) {
    const int face = keeper == 11 ? 4 : 0;
    const int y = s.hraci[keeper].GetY(), by = s.mic.GetY();
    if (y < by)
        s.hraci[keeper].GO(face, 0, 5);
    else if (y > by)
        s.hraci[keeper].GO(face, 0, -5);
}

// Both goalkeepers walk home and step out at a holder in front of their goal. It runs on
// each keeper's turn that is not a shot-follow, so twice a frame when nobody has shot.
static void KeeperRule(Match& s, int chaser) {
    if (chaser != 0) Posun(s, 0, s.hraci[0].GetDefX(), s.hraci[0].GetDefY());
    if (chaser != 11) Posun(s, 11, s.hraci[11].GetDefX(), s.hraci[11].GetDefY());
    const int holder = s.mic.GetPlayer(), bx = s.mic.GetX(), by = s.mic.GetY();
    if (IsHome(holder) && bx > 1080 && by > 300 && by <= 339) s.hraci[11].GO(4, -5, 0);
    if (IsAway(holder) && bx < 200 && by > 300 && by <= 339) s.hraci[0].GO(0, 5, 0);
}

static void Outfield(Match& s, int i, int t) {
    HPlayer& p = s.hraci[i];
    if (vzdalenost(s, i, s.mic.GetX(), s.mic.GetY()) <= 99 && s.last_team != t) {
        di_nekam(s, i, s.mic.GetX(), s.mic.GetY(), 3); // a second chaser
        return;
    }
    // Vertical drift toward home height. The facing is south both ways, the extra pixel
    // always goes east, and a player below his height moves up on about half the frames.
    if (p.GetY() < p.GetDefY()) {
        const int vy = 2 + r(s, 3);
        p.GO(6, r(s, 2), vy);
    } else if (p.GetY() > p.GetDefY()) {
        if (r(s, 2) == 0) {
            const int vy = -(2 + r(s, 3));
            p.GO(6, r(s, 2), vy);
            return;
        }
    }
    const int bx = s.mic.GetX();
    if (s.last_team == 0 && t == 0) { // home attacking
        if (bx > 860 && p.GetX() < p.GetDefX() + 600) p.GO(0, 2 + r(s, 3), 0);
        if (bx > 430 && p.GetX() < p.GetDefX() + 350) p.GO(0, 3 + r(s, 2), 0);
    } else if (t == 0) { // home defending
        if (p.GetX() > p.GetDefX() - 50) p.GO(4, -(3 + r(s, 2)), 0);
    } else if (s.last_team == 1) { // away attacking: same thresholds, limits swapped
        if (bx < 430 && p.GetX() > p.GetDefX() - 350) p.GO(4, -(2 + r(s, 3)), 0);
        if (bx < 860 && p.GetX() > p.GetDefX() - 600) p.GO(4, -(3 + r(s, 2)), 0);
    } else { // away defending
        if (p.GetX() < p.GetDefX() + 50) p.GO(0, 3 + r(s, 2), 0);
    }
}

void PositioningLoop(Match& s, int chaser) {
    const int holder = s.mic.GetPlayer();
    for (int t = 0; t <= 1; t++) {
        for (int i = 11 * t; i <= 11 * t + 10; i++) {
            if (Steered(s, i) || i == chaser || i == s.blocked || (IsAway(holder) && i == holder))
                continue;
            if (s.shooting_team == t && i == 0) {
                FollowShot(s, 11);
                Outfield(s, i, t);
            } else if (s.shooting_team == t && i == 11) {
                FollowShot(s, 0);
                Outfield(s, i, t);
            } else if (i == 0 || i == 11) {
                KeeperRule(s, chaser);
            } else {
                Outfield(s, i, t);
            }
        }
    }
}
