// The away team on the ball. Its goalkeeper never keeps it; an outfield holder dribbles
// at the left goal, shoots when the home defence is near that goal, and looks for a pass
// when a home outfield player presses him. Called by the frame when the away team holds the ball.
#include "control/computer.h"

#include "control/level.h"
#include "control/movement.h"
#include "control/passing.h"
#include "control/queries.h"
#include "control/shot.h"
#include "core/chance.h"
#include "core/field.h"
#include "core/players.h"

static void KeeperDistributes(Match& s) {
    static const int facing[3] = {4, 3, 5}; // west, north-west, south-west
    s.hraci[11].GO(facing[r(s, 3)], 0, 0);
    int who = 11;
    if (Prihraj(s, who, 1) != 65535)
        s.mic.GoTo(s.hraci[who].GetX(), s.hraci[who].GetY(), 0);
    else
        s.mic.GoTo(320, r(s, 640), 0); // long into the home half
    s.cooldown = 8;
    s.mic.SetPlayer(-1);
}

// The computer aims by chance: one in three each by the north post, by the south post, the middle.
static const ShotAim aims[3] = {AIM_HIGH, AIM_LOW, AIM_MIDDLE};

static void PassSearch(Match& s, int holder) {
    static const int order[8] = {4, 3, 5, 2, 6, 7, 1, 0};
    for (int code : order) {
        s.hraci[holder].GO(code, 0, 0);
        int who = holder;
        if (Prihraj(s, who, 1) != 65535 && who != 11) {
            s.mic.GoTo(s.hraci[who].GetX(), s.hraci[who].GetY(), 0);
            s.mic.SetPlayer(-1);
            s.cooldown = 8;
            return;
        }
    }
    // Nobody found: he keeps the ball, left facing east.
}

void AwayOnBall(Match& s) {
    const int holder = s.mic.GetPlayer();
    if (holder == 11) {
        KeeperDistributes(s);
        return;
    }
    const int n = nejblizsi(s, 0, -1);
    Posun(s, holder, 0, 320);
    if (AwayHolderShoots(s, holder, n))
        ShootAtGoal(s, holder, GOAL_LINE_LEFT, aims[r(s, 3)]);
    else if (vzdalenost(s, n, holder) <= 19)
        PassSearch(s, holder);
}
