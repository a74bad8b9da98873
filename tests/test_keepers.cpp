// The goalkeepers: the walk home on each keeper's turn, the step-out at a holder in front
// of the goal, and following a shot's height. Part of unit_tests.
#include <gtest/gtest.h>

#include "tests/positioning_fixture.h"

namespace {

// ---------------------------------------------------------------------------------------
// The goalkeepers

TEST_F(Positioning, KeeperRuleWalksBothKeepersOnEachKeepersTurn) {
    struct Case {
        const char* why;
        int controlled, blocked, chaser;
        int runs;           // how often the keeper rule runs in the frame
        bool walk0, walk11; // whom it walks home
    };
    const Case cases[] = {
        {"nobody has shot, neither turn skipped: two steps each", 5, -1, 20, 2, true, true},
        {"goalkeeper 11 chasing: one run, on goalkeeper 0's turn, 11 not walked", 5, -1, 11, 1, true, false},
        {"the human steers goalkeeper 0: one run, still walking him", 0, -1, 20, 1, true, true},
        {"goalkeeper 0 blocked: one run", 5, 0, 20, 1, true, true},
        {"goalkeeper 0 steered and 11 chasing: no run", 0, -1, 11, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(0);
        s.controlled = c.controlled;
        s.blocked = c.blocked;
        PlaceBall(640, 320, -1);
        hraci[0].SetXY(40, 340);    // south-east of home (20, 320)
        hraci[11].SetXY(1240, 300); // north-west of home (1260, 320)

        // Goalkeeper 0 walks north-west, 11 south-east; the vertical step is drawn first.
        const unsigned seed = 77;
        const std::vector<long> d = Draws(seed, 8);
        size_t k = 0;
        int x0 = 40, y0 = 340, x11 = 1240, y11 = 300;
        for (int run = 0; run < c.runs; run++) {
            if (c.walk0) {
                y0 -= 2 + d[k++] % 3;
                x0 -= 2 + d[k++] % 3;
            }
            if (c.walk11) {
                y11 += 2 + d[k++] % 3;
                x11 += 2 + d[k++] % 3;
            }
        }
        Seed(seed);
        PositioningLoop(s, c.chaser);
        ExpectAt(0, x0, y0, c.walk0 && c.runs > 0 ? 3 : 0);
        ExpectAt(11, x11, y11, c.walk11 && c.runs > 0 ? 7 : 0);
    }
}

TEST_F(Positioning, KeepersStepOutAtAHolderInFrontOfTheirGoal) {
    struct Case {
        const char* why;
        int holder, bx, by, chaser;
        int outs11, outs0; // step-outs made by each goalkeeper
    };
    const Case cases[] = {
        {"home holder at (1100, 320): out on each of two runs", 4, 1100, 320, 20, 2, 0},
        {"ball y 301 is in the band", 4, 1100, 301, 20, 2, 0},
        {"ball y 339 is in the band", 4, 1100, 339, 20, 2, 0},
        {"ball y 300 is not", 4, 1100, 300, 20, 0, 0},
        {"ball y 340 is not", 4, 1100, 340, 20, 0, 0},
        {"ball x 1080 is not beyond 1080", 4, 1080, 320, 20, 0, 0},
        {"ball x 1081 is", 4, 1081, 320, 20, 2, 0},
        {"goalkeeper 11 chasing: the rule runs once and he is not walked", 4, 1100, 320, 11, 1, 0},
        {"free ball in front of goal: nobody steps out", -1, 1100, 320, 20, 0, 0},
        {"away holder in front of the right goal", 14, 1100, 320, 9, 0, 0},
        {"away holder at (150, 320): goalkeeper 0 out twice", 14, 150, 320, 9, 0, 2},
        {"ball x 199 is before 200", 14, 199, 320, 9, 0, 2},
        {"ball x 200 is not", 14, 200, 320, 9, 0, 0},
        {"ball y 300 in front of the left goal", 14, 150, 300, 9, 0, 0},
        {"ball y 340 in front of the left goal", 14, 150, 340, 9, 0, 0},
        {"home holder in front of the left goal", 4, 150, 320, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int last_team = c.holder > 10 ? 1 : 0;
        ParkAll(last_team);
        if (c.holder >= 0 && c.holder <= 10) s.controlled = c.holder;
        PlaceBall(c.bx, c.by, c.holder);
        if (c.holder != -1) hraci[c.holder].SetXY(c.bx, c.by);
        hraci[0].GO(6, 0, 0); // so that a step-out shows in the facing
        hraci[11].GO(6, 0, 0);

        // Both goalkeepers start at home, so the first run walks nobody. A keeper who stepped
        // out on the first run is walked back on the second (one draw), then steps out again.
        const unsigned seed = 40;
        const long back = 2 + Draws(seed, 1)[0] % 3;
        int x11 = 1260, x0 = 20;
        if (c.outs11 == 1) x11 = 1260 - 5;
        if (c.outs11 == 2) x11 = 1260 - 5 + back - 5;
        if (c.outs0 == 2) x0 = 20 + 5 - back + 5;
        Seed(seed);
        PositioningLoop(s, c.chaser);
        ExpectAt(11, x11, 320, c.outs11 ? 4 : 6);
        ExpectAt(0, x0, 320, c.outs0 ? 0 : 6);
    }
}

TEST_F(Positioning, AfterAShotTheOtherKeeperFollowsTheBallsHeightFacingTheField) {
    struct Case {
        const char* why;
        int shooting_team, ball_y, start_y, end_y;
        bool turns;
    };
    const Case cases[] = {
        {"ball above: up 5", 0, 200, 320, 315, true},
        {"ball below: down 5", 0, 400, 320, 325, true},
        {"ball 3 above: still a whole 5", 0, 317, 320, 315, true},
        {"ball level: no move, facing kept", 0, 320, 320, 320, false},
        {"away shot, ball above", 1, 200, 320, 315, true},
        {"away shot, ball below", 1, 400, 320, 325, true},
        {"away shot, ball level", 1, 320, 320, 320, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.shooting_team);
        s.shooting_team = c.shooting_team;
        PlaceBall(900, c.ball_y, -1);
        // The follower's own turn is skipped so that only the follow moves him.
        const int follower = c.shooting_team == 0 ? 11 : 0;
        int chaser = 20;
        if (follower == 11)
            chaser = 11;
        else
            s.controlled = 0;
        hraci[follower].SetY(c.start_y);
        hraci[follower].GO(6, 0, 0);
        Seed(9);
        PositioningLoop(s, chaser);
        EXPECT_EQ(hraci[follower].GetY(), c.end_y);
        EXPECT_EQ(hraci[follower].GetX(), follower == 11 ? 1260 : 20);
        EXPECT_EQ(hraci[follower].GetGO(), c.turns ? (follower == 11 ? 4 : 0) : 6);
    }
}

TEST_F(Positioning, NoFollowWhenTheShootingSidesKeeperSitsOut) {
    struct Case {
        const char* why;
        int shooting_team, controlled, chaser, follower;
    };
    const Case cases[] = {
        {"home shot, goalkeeper 0 steered by the human", 0, 0, 20, 11},
        {"away shot, goalkeeper 11 chasing", 1, 5, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.shooting_team);
        s.shooting_team = c.shooting_team;
        s.controlled = c.controlled;
        PlaceBall(900, 200, -1);
        const Spot was = At(c.follower); // on his home spot: the keeper rule leaves him there
        Seed(9);
        PositioningLoop(s, c.chaser);
        ExpectUnmoved(c.follower, was);
    }
}

TEST_F(Positioning, HomeShotInFlightFollowThenOutfieldThenKeeperRule) {
    ParkAll(0);
    s.shooting_team = 0;
    PlaceBall(1000, 200, -1);
    // Goalkeeper 0's turn: 11 follows to 315 facing west; 0 then attacks like an outfield
    // player (ball beyond 860: a step of 2-4 east, then one of 3-4). Goalkeeper 11's turn:
    // the keeper rule walks 0 west toward home and 11 south toward home.
    const unsigned seed = 31;
    const std::vector<long> d = Draws(seed, 4);
    const int x0 = 20 + (2 + d[0] % 3) + (3 + d[1] % 2) - (2 + d[2] % 3);
    const int y11 = 315 + 2 + d[3] % 3;
    Seed(seed);
    PositioningLoop(s, 20);
    ExpectAt(0, x0, 320, 4);
    ExpectAt(11, 1260, y11, 6);
}

} // namespace
