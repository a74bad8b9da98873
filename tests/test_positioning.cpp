// Team positioning: who runs at the ball, the second chasers within 99 of it, and whom
// the positioning loop leaves alone. Part of unit_tests.
#include <gtest/gtest.h>

#include "tests/positioning_fixture.h"

namespace {

// ---------------------------------------------------------------------------------------
// The chaser step

TEST_F(Positioning, ChaserIsTheAwayPlayerNearestUnlessAnAwayPlayerHoldsTheBall) {
    struct Case {
        const char* why;
        int holder, last_team;
        bool keeper11_nearest;
        int chaser;
    };
    const Case cases[] = {
        {"free ball, home side last on it: nearest away player", -1, 0, false, 14},
        {"free ball, away side last on it: still the nearest away player", -1, 1, false, 14},
        {"home holder: nearest away player", 4, 0, false, 14},
        {"away holder: nearest home outfield player, never goalkeeper 0", 14, 1, false, 4},
        {"goalkeeper 11 nearest a free ball", -1, 0, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        s.controlled = 5;
        PlaceBall(640, 320, c.holder);
        hraci[0].SetXY(640, 330); // the home goalkeeper nearest of all
        hraci[4].SetXY(600, 320);
        hraci[14].SetXY(560, 320);
        if (c.keeper11_nearest) hraci[11].SetXY(620, 320);
        const Spot was = At(c.chaser);

        // Every chaser here stands due west of the ball on its row: one step east of 3 or 4.
        const unsigned seed = 21;
        const long step = 3 + Draws(seed, 1)[0] % 2;
        Seed(seed);
        EXPECT_EQ(ChaserStep(s), c.chaser);
        ExpectAt(c.chaser, was.x + step, was.y, 0);
    }
}

TEST_F(Positioning, ChaserWhoIsBlockedOrSteeredStandsStillAllFrame) {
    struct Case {
        const char* why;
        int holder, last_team, blocked, controlled, chaser;
    };
    const Case cases[] = {
        {"blocked away chaser of a free ball", -1, 0, 14, 5, 14},
        {"blocked home chaser of an away holder", 14, 1, 4, 5, 4},
        {"the human's own player nearest an away holder", 14, 1, -1, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        PlaceBall(640, 320, c.holder);
        hraci[4].SetXY(600, 320);
        hraci[4].SetDefXY(600, 200); // off his home height: the loop would move him
        hraci[14].SetXY(560, 320);
        hraci[14].SetDefXY(560, 200);
        s.blocked = c.blocked;
        s.controlled = c.controlled;
        const Spot was = At(c.chaser);

        Seed(3);
        const int chaser = ChaserStep(s);
        EXPECT_EQ(chaser, c.chaser);
        PositioningLoop(s, chaser);
        ExpectUnmoved(c.chaser, was);
    }
}

TEST_F(Positioning, HumansChaserLeavesTheHolderToTheSecondChasers) {
    ParkAll(1);
    PlaceBall(640, 320, 14);
    hraci[14].SetXY(640, 320);
    hraci[4].SetXY(600, 320); // nearest home outfield player, and the human's
    s.controlled = 4;
    hraci[3].SetXY(700, 320); // 60 east of the ball: a second chaser
    Park(15, 700, 310, 1);    // away, 60 from the ball, but his side has it: no chase
    const Spot four = At(4), fifteen = At(15);

    // Player 3 is the only one to draw: a chase step west of 3 or 4.
    const unsigned seed = 8;
    const long step = 3 + Draws(seed, 1)[0] % 2;
    Seed(seed);
    const int chaser = ChaserStep(s);
    EXPECT_EQ(chaser, 4);
    PositioningLoop(s, chaser);
    ExpectUnmoved(4, four);
    ExpectAt(3, 700 - step, 320, 4);
    ExpectUnmoved(15, fifteen);
}

// ---------------------------------------------------------------------------------------
// Second chasers in the positioning loop

TEST_F(Positioning, SecondChasersAreWithin99AndOnTheSideThatLostTheBall) {
    struct Case {
        const char* why;
        int player, last_team, distance;
        bool chases;
    };
    const Case cases[] = {
        {"home player 99 away, away side had it", 3, 1, 99, true},
        {"home player 100 away", 3, 1, 100, false},
        {"away player 99 away, home side had it", 14, 0, 99, true},
        {"away player 100 away", 14, 0, 100, false},
        {"home player near, but home side had it", 3, 0, 40, false},
        {"away player near, but away side had it", 14, 1, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        PlaceBall(640, 320, -1);
        Park(c.player, 640 - c.distance, 320, c.last_team);
        const Spot was = At(c.player);

        const unsigned seed = 5;
        const long step = 3 + Draws(seed, 1)[0] % 2;
        Seed(seed);
        PositioningLoop(s, 20); // 20 is parked
        if (c.chases)
            ExpectAt(c.player, was.x + step, was.y, 0);
        else
            ExpectUnmoved(c.player, was);
    }
}

TEST_F(Positioning, LoopSkipsTheHumansBlockedChaserAndAwayHolder) {
    struct Case {
        const char* why;
        int player, holder, last_team, controlled, blocked, chaser;
    };
    // Each player stands 60 north of his home height far from the ball: he would step south.
    const Case cases[] = {
        {"the human's player", 3, -1, 0, 3, -1, 20},
        {"the chaser", 14, -1, 0, 5, -1, 14},
        {"the blocked player", 7, -1, 0, 5, 7, 20},
        {"the away holder", 16, 16, 1, 5, -1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        s.controlled = c.controlled;
        s.blocked = c.blocked;
        hraci[c.player].SetXY(900, 100);
        hraci[c.player].SetDefXY(900, 160);
        PlaceBall(c.holder == -1 ? 300 : 900, c.holder == -1 ? 450 : 100, c.holder);
        const Spot was = At(c.player);
        Seed(2);
        PositioningLoop(s, c.chaser);
        ExpectUnmoved(c.player, was);
    }
}

} // namespace
