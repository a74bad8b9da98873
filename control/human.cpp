// The human's player: the arrows steer him, D shoots at the right goal, S passes or
// hands control to the home outfield player nearest the ball.
#include "control/human.h"

#include <cstdlib>

#include "control/passing.h"
#include "control/possession.h"
#include "control/queries.h"
#include "core/platform.h"
#include "core/players.h"
#include "core/sounds.h"

static int r(int n) { return static_cast<int>(random() % n); }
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

// The home holder shoots at the right goal; UP aims by the north post, DOWN by the south one.
static void Shoot(MatchState& s) {
    const int holder = mic.GetPlayer();
    s.shooting_team = s.last_team;
    int ty;
    if (held(GAME_UP))
        ty = 238 + r(20);
    else if (held(GAME_DOWN))
        ty = 382 + r(7); // seven heights only, by the south post
    else
        ty = 310 + r(20);
    const int bx = mic.GetX(), by = mic.GetY();
    // A ball held exactly on the goal line has no distance left to aim over: shoot it flat.
    const int run = std::abs(1280 - bx);
    const int lift = run == 0 ? 0 : static_cast<int>((static_cast<long long>(by - ty) * 550) / run);
    mic.GoTo(bx + 550, hraci[holder].GetY() - lift, -1);
    s.cooldown = 3;
    const int hx = hraci[holder].GetX();
    if (hx > 800 && hx <= 1079) PlaySound(SND_SHOT, 1000);
    mic.SetPlayer(-1);
}

void KeyD(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (holder >= 0 && holder <= 10 && s.last_team == 0)
        Shoot(s);
    else
        Tackle(s);
}

void KeyS(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (holder >= 0 && holder <= 10) {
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
