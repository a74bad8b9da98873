// A person's player: the steering keys run him, D's key shoots at the other team's goal or
// tackles, S's key passes or hands control to the team's outfield player nearest the ball.
// One rule for both persons: player 1 plays the home team (at the right goal), player 2
// the away team (at the left goal). At the easy levels his keeper is spared the keys' traps.
// Called by the frame and the goal kick.
#include "control/human.h"

#include "control/level.h"
#include "control/passing.h"
#include "control/possession.h"
#include "control/queries.h"
#include "control/shot.h"
#include "core/chance.h"
#include "core/field.h"
#include "core/players.h"

static bool held(const Match& s, int team, GameKey k) { return Held(s, KeyFor(team, k)); }

static const GameKey steering_keys[] = {GAME_LEFT, GAME_RIGHT, GAME_UP, GAME_DOWN};

static int bit(int team, GameKey k) { return 1 << KeyFor(team, k); }

// A steering key that steers: held, and not held ever since the ball was handed to the keeper.
static bool steers(Match& s, int team, GameKey k) {
    return held(s, team, k) && !(s.keys_afresh & bit(team, k));
}

static int keeper(int team) { return 11 * team; }

// The person steers his keeper at a level that spares him.
static bool spared(Match& s, int team) { return KeeperSpared(s) && Controlled(s, team) == keeper(team); }

// Toward the person's own goal line along x: left for the home team, right for the away team.
static bool goalward(int team, int dx) { return team == 0 ? dx < 0 : dx > 0; }

void HandToKeeper(Match& s, int team) {
    if (!KeeperSpared(s)) return;
    Controlled(s, team) = keeper(team);
    s.hraci[keeper(team)].GO(team == 0 ? 0 : 4, 0, 0); // facing the other team's goal
    for (GameKey k : steering_keys)
        if (held(s, team, k)) s.keys_afresh |= bit(team, k);
}

void KeeperTakes(Match& s, int holder_before) {
    const int holder = s.mic.GetPlayer(), team = TeamOf(holder);
    if (holder != holder_before && team != -1 && holder == keeper(team) && HumanTeam(s, team)) HandToKeeper(s, team);
}

void KeysAfresh(Match& s, int team) {
    const bool on_keeper = Controlled(s, team) == keeper(team);
    for (GameKey k : steering_keys)
        if (!on_keeper || !held(s, team, k)) s.keys_afresh &= ~bit(team, k);
}

void Steering(Match& s, int team) {
    HPlayer& p = s.hraci[Controlled(s, team)];
    const bool left = steers(s, team, GAME_LEFT), right = steers(s, team, GAME_RIGHT);
    const bool up = steers(s, team, GAME_UP), down = steers(s, team, GAME_DOWN);
    // Only the first combination that holds moves him; dy is drawn before dx.
    if (right && up) {
        const int dy = -r(s, 2) - 4;
        p.GO(1, r(s, 2) + 4, dy);
    } else if (right && down) {
        const int dy = r(s, 2) + 4;
        p.GO(7, r(s, 2) + 4, dy);
    } else if (left && up) {
        const int dy = -r(s, 2) - 4;
        p.GO(3, -r(s, 2) - 4, dy);
    } else if (left && down) {
        const int dy = r(s, 2) + 4;
        p.GO(5, -r(s, 2) - 4, dy);
    } else if (left) {
        p.GO(4, -r(s, 2) - 4, 0);
    } else if (up) {
        p.GO(2, 0, -r(s, 2) - 4);
    } else if (right) {
        p.GO(0, r(s, 2) + 4, 0);
    } else if (down) {
        p.GO(6, 0, r(s, 2) + 4);
    }
    if (spared(s, team)) {
        const int line = team == 0 ? GOAL_LINE_LEFT : GOAL_LINE_RIGHT;
        if (goalward(team, p.GetX() - line)) p.SetX(line);
    }
}

bool ShootOrTackle(Match& s, int team) {
    const int holder = s.mic.GetPlayer();
    if (!(TeamOf(holder) == team && s.last_team == team)) return Tackle(s, team);
    // The holder shoots at the other team's goal; UP aims by the north post, DOWN by the south one.
    const ShotAim aim = held(s, team, GAME_UP) ? AIM_HIGH : held(s, team, GAME_DOWN) ? AIM_LOW : AIM_MIDDLE;
    ShootAtGoal(s, holder, team == 0 ? GOAL_LINE_RIGHT : GOAL_LINE_LEFT, aim);
    return false;
}

void PassOrSwitchPlayer(Match& s, int team) {
    const int holder = s.mic.GetPlayer();
    int& controlled = Controlled(s, team);
    if (TeamOf(holder) == team) {
        // The pass is reckoned from the steered player, who need not be the holder; control goes with it.
        if (Prihraj(s, controlled, team) != 65535) {
            s.mic.GoTo(s.hraci[controlled].GetX(), s.hraci[controlled].GetY(), 0);
        } else {
            static const int ahead[8][2] = {{200, 0},  {200, -200}, {0, -200}, {-200, -200},
                                            {-200, 0}, {-200, 200}, {0, 200},  {200, 200}};
            const HPlayer& c = s.hraci[controlled];
            int dx = ahead[c.GetGO()][0];
            if (spared(s, team) && goalward(team, dx)) dx = -dx;
            s.mic.GoTo(c.GetX() + dx, c.GetY() + ahead[c.GetGO()][1], 0);
        }
        s.cooldown = 8;
        s.mic.SetPlayer(-1);
    } else {
        // Never the goalkeeper: nejblizsi never offers the home one and skips the away one here.
        controlled = nejblizsi(s, team, 11 * team);
    }
}
