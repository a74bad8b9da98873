// Two players, one rule: the pass cone at every boundary bearing for both teams, and the
// away person's shot, pass and take-over as the home person's, mirrored.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "control/human.h"
#include "control/passing.h"
#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"
#include "tests/human_fixture.h"

namespace {

// A point 1000 pixels from (px, py) whose bearing, as the pass search reckons it, is the
// whole degree b: half a degree past b where the search rounds the angle down (team-mate
// east and below, or west and above), half a degree short of it where it rounds up.
void PlaceAtBearing(int i, int px, int py, int b) {
    const bool rounds_up = (b > 90 && b < 180) || b > 270;
    const double deg = b + (rounds_up ? -0.5 : 0.5);
    const double rad = deg * 3.141592653589793 / 180;
    hraci[i].SetXY(px + static_cast<int>(std::lround(1000 * std::cos(rad))),
                   py + static_cast<int>(std::lround(1000 * std::sin(rad))));
}

TEST_F(Human, PassConeAtEveryBoundaryForBothTeams) {
    // Each cone takes the bearings above its lower bound up to its upper bound. Code 0's
    // lower bound is 327, not 337: it shares 328..337 with code 1.
    struct Cone {
        int code, above, upto;
    } cones[] = {{0, 327, 22}, {1, 292, 337}, {2, 247, 292}, {3, 202, 247},
                 {4, 157, 202}, {5, 112, 157}, {6, 67, 112},  {7, 22, 67}};
    for (int team = 0; team <= 1; team++) {
        const int passer = 11 * team + 5, mate = 11 * team + 7;
        for (const Cone& c : cones) {
            const struct {
                int bearing;
                bool taken;
            } rows[] = {{c.above, false}, {(c.above + 1) % 360, true}, {c.upto, true}, {(c.upto + 1) % 360, false}};
            for (const auto& row : rows) {
                SCOPED_TRACE("team " + std::to_string(team) + ", code " + std::to_string(c.code) + ", bearing " +
                             std::to_string(row.bearing));
                ParkEveryone();
                hraci[passer].SetXY(640, 320);
                hraci[passer].GO(c.code, 0, 0);
                PlaceAtBearing(mate, 640, 320, row.bearing);
                int who = passer;
                const int d = Prihraj(who, team);
                // The others stand parked far beyond him, some of them in the south-east cone.
                if (row.taken) {
                    EXPECT_EQ(who, mate);
                    EXPECT_NEAR(d, 1000, 1); // the rounded spot lies 999 or 1000 pixels away
                } else {
                    EXPECT_NE(who, mate);
                }
            }
        }
    }
}

// A fresh two-player match, everybody parked far away, player 2 on the away goalkeeper.
void TwoPlayerMatch(MatchState& s) {
    ResetWorld();
    ParkEveryone();
    s = MatchState();
    s.players = 2;
    s.controlled_away = 11;
}

// What a person's shot did: where it goes, how fast, and what it left.
struct ShotResult {
    double tx, ty; // the target: the ball's spot plus ten steps of its velocity
    double vx, vy;
    int cooldown, shooting_team, holder;
    std::vector<std::pair<int, int>> sounds;
};

TEST_F(Human, AwayShotFromTheMirroredSpotLandsOnTheMirroredSpot) {
    struct Case {
        const char* why;
        int x, y;    // the home holder's spot; the away one stands at (1280 - x, y)
        int by;      // the ball's height: the holder may stand off it
        GameKey aim; // player 1's; player 2 holds his own
    } cases[] = {
        {"the middle from the centre spot", 640, 320, 320, GAME_S},
        {"by the north post, from the wing", 900, 100, 104, GAME_UP},
        {"by the south post, from close in", 1100, 500, 497, GAME_DOWN},
        {"from the edge of the sound band", 801, 300, 300, GAME_S},
        {"from just outside it", 800, 300, 300, GAME_S},
        {"from the goal line itself", 1280, 200, 200, GAME_S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShotResult r[2];
        for (int team = 0; team <= 1; team++) {
            TwoPlayerMatch(s);
            s.last_team = team;
            const int holder = 11 * team + 9;
            const int x = team == 0 ? c.x : 1280 - c.x;
            Controlled(s, team) = holder;
            HoldBall(holder, x, c.by);
            hraci[holder].SetXY(x, c.y);
            Hold({KeyFor(team, GAME_D), KeyFor(team, c.aim)});
            Seed(21);
            ShootOrTackle(s, team);
            r[team] = {mic.RealX() + 10 * mic.VX(), mic.RealY() + 10 * mic.VY(), mic.VX(), mic.VY(),
                       s.cooldown, s.shooting_team, mic.GetPlayer(), Told().sounds};
        }
        EXPECT_DOUBLE_EQ(r[1].tx, 1280 - r[0].tx);
        EXPECT_DOUBLE_EQ(r[1].ty, r[0].ty);
        EXPECT_DOUBLE_EQ(r[1].vx, -r[0].vx);
        EXPECT_DOUBLE_EQ(r[1].vy, r[0].vy);
        EXPECT_EQ(r[0].shooting_team, 0);
        EXPECT_EQ(r[1].shooting_team, 1);
        EXPECT_EQ(r[1].cooldown, r[0].cooldown);
        EXPECT_EQ(r[1].holder, -1);
        EXPECT_EQ(r[1].sounds, r[0].sounds);
    }
}

TEST_F(Human, AwayPassAndTakeOverAreTheHomeOnesMirrored) {
    // A pass with nobody in the cone goes 200 pixels along the facing, mirrored; a free ball
    // hands each person his team's outfield player nearest it, never the goalkeeper.
    for (int team = 0; team <= 1; team++) {
        SCOPED_TRACE(team);
        TwoPlayerMatch(s);
        const int holder = 11 * team + 6;
        const int x = team == 0 ? 300 : 980;
        Controlled(s, team) = holder;
        HoldBall(holder, x, 320);
        hraci[holder].GO(team == 0 ? 1 : 3, 0, 0); // north-east, north-west: ahead and up
        Hold({KeyFor(team, GAME_S)});
        PassOrSwitchPlayer(s, team);
        const int ahead = team == 0 ? 200 : -200;
        EXPECT_KICKED(x, 320, x + ahead, 120);
        EXPECT_EQ(mic.GetPlayer(), -1);
        EXPECT_EQ(s.cooldown, 8);

        // The goalkeeper stands on the free ball, an outfield player 30 pixels from it.
        const int keeper = 11 * team, near = 11 * team + 3;
        mic.SetReal(x, 320, 0, 0);
        hraci[holder].SetXY(x, 900);
        hraci[keeper].SetXY(x, 320);
        hraci[near].SetXY(x, 350);
        PassOrSwitchPlayer(s, team);
        EXPECT_EQ(Controlled(s, team), near);
    }
}

} // namespace
