// The human's player: the arrows steer him, D shoots at the right goal or tackles, S passes
// or hands control to the home outfield player nearest the ball. Called by the frame.
#include "control/human.h"

#include "control/passing.h"
#include "control/possession.h"
#include "control/queries.h"
#include "control/shot.h"
#include "core/chance.h"
#include "core/field.h"
#include "core/platform.h"
#include "core/players.h"

static bool held(GameKey k) { return platform->Key(k); }

void Steering(MatchState& s) {
    HPlayer& p = hraci[s.controlled];
    // Only the first combination that holds moves him; dy is drawn before dx.
    if (held(GAME_RIGHT) && held(GAME_UP)) {
        const int dy = -r(2) - 4;
        p.GO(1, r(2) + 4, dy);
    } else if (held(GAME_RIGHT) && held(GAME_DOWN)) {
        const int dy = r(2) + 4;
        p.GO(7, r(2) + 4, dy);
    } else if (held(GAME_LEFT) && held(GAME_UP)) {
        const int dy = -r(2) - 4;
        p.GO(3, -r(2) - 4, dy);
    } else if (held(GAME_LEFT) && held(GAME_DOWN)) {
        const int dy = r(2) + 4;
        p.GO(5, -r(2) - 4, dy);
    } else if (held(GAME_LEFT)) {
        p.GO(4, -r(2) - 4, 0);
    } else if (held(GAME_UP)) {
        p.GO(2, 0, -r(2) - 4);
    } else if (held(GAME_RIGHT)) {
        p.GO(0, r(2) + 4, 0);
    } else if (held(GAME_DOWN)) {
        p.GO(6, 0, r(2) + 4);
    }
}

void ShootOrTackle(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (!(IsHome(holder) && s.last_team == 0)) {
        Tackle(s);
        return;
    }
    // The home holder shoots at the right goal; UP aims by the north post, DOWN by the south one.
    const ShotAim aim = held(GAME_UP) ? AIM_HIGH : held(GAME_DOWN) ? AIM_LOW : AIM_MIDDLE;
    ShootAtGoal(s, holder, GOAL_LINE_RIGHT, aim);
}

void PassOrSwitchPlayer(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (IsHome(holder)) {
        // The pass is reckoned from `controlled`, who need not be the holder; control goes with it.
        if (Prihraj(s.controlled, 0) != 65535) {
            mic.GoTo(hraci[s.controlled].GetX(), hraci[s.controlled].GetY(), 0);
        } else {
            static const int ahead[8][2] = {{200, 0},  {200, -200}, {0, -200}, {-200, -200},
                                            {-200, 0}, {-200, 200}, {0, 200},  {200, 200}};
            const HPlayer& c = hraci[s.controlled];
            mic.GoTo(c.GetX() + ahead[c.GetGO()][0], c.GetY() + ahead[c.GetGO()][1], 0);
        }
        s.cooldown = 8;
        mic.SetPlayer(-1);
    } else {
        s.controlled = nejblizsi(0, holder); // never the goalkeeper
    }
}
