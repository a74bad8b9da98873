// The human's S: the pass to the receiver in the cone, reckoned from the controlled player,
// the kick 200 ahead with nobody in the cone, the switch to the nearest outfield player
// without the home ball, and the home goal kick played in the first frame. Part of unit_tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "control/human.h"
#include "core/players.h"
#include "match/play.h"
#include "match/restarts.h"
#include "tests/human_fixture.h"

namespace {

TEST_F(Human, PassGoesToTheReceiverAndTakesControlWithIt) {
    HoldBall(5, 300, 300);
    s.controlled = 5;
    hraci[5].GO(0, 0, 0);
    ParkOutsideCone(5, 0);
    hraci[8].SetXY(400, 310);
    Hold({GAME_S});
    PassOrSwitchPlayer(s, 0);
    EXPECT_EQ(s.controlled, 8);
    EXPECT_KICKED(300, 300, 400, 310);
    EXPECT_EQ(mic.GetPlayer(), -1);
    EXPECT_EQ(s.cooldown, 8);
    EXPECT_EQ(Fake().keys.count(GAME_S), 1u) << "S stays held";
}

TEST_F(Human, PassIsReckonedFromTheControlledPlayerNotTheHolder) {
    // Holder 2 faces east with 9 in front of him; controlled 5 faces west with 8 in front.
    HoldBall(2, 300, 300);
    hraci[2].GO(0, 0, 0);
    Steer(5, 600, 200, 4);
    hraci[2].SetXY(300, 300);
    hraci[9].SetXY(340, 300);
    hraci[8].SetXY(500, 205);
    Hold({GAME_S});
    PassOrSwitchPlayer(s, 0);
    EXPECT_EQ(s.controlled, 8);
    EXPECT_KICKED(300, 300, 500, 205);
    EXPECT_EQ(mic.GetPlayer(), -1);
    EXPECT_EQ(s.cooldown, 8);

    // Nobody in his cone: 200 pixels ahead of the controlled player, from where the ball lies.
    ResetWorld();
    ParkEveryone();
    HoldBall(2, 300, 300);
    s = MatchState();
    Steer(5, 600, 200, 2);
    hraci[2].SetXY(300, 300);
    Hold({GAME_S});
    PassOrSwitchPlayer(s, 0);
    EXPECT_EQ(s.controlled, 5);
    EXPECT_KICKED(300, 300, 600, 0);
    EXPECT_EQ(s.cooldown, 8);
    EXPECT_EQ(mic.GetPlayer(), -1);
}

TEST_F(Human, PassWithNobodyInTheConeKicks200AlongEachMovingAxis) {
    struct Case {
        int code;
        int tx, ty; // the controlled player stands at (500, 300)
    } cases[] = {
        {0, 700, 300}, {1, 700, 100}, {2, 500, 100}, {3, 300, 100},
        {4, 300, 300}, {5, 300, 500}, {6, 500, 500}, {7, 700, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.code);
        ResetWorld();
        ParkEveryone();
        s = MatchState();
        s.controlled = 5;
        HoldBall(5, 500, 300);
        mic.SetReal(490, 310, 0, 0); // the ball where it lay before he stepped
        hraci[5].GO(c.code, 0, 0);
        ParkOutsideCone(5, c.code);
        Hold({GAME_S});
        PassOrSwitchPlayer(s, 0);
        EXPECT_EQ(s.controlled, 5);
        EXPECT_KICKED(490, 310, c.tx, c.ty);
        EXPECT_EQ(mic.GetPlayer(), -1);
        EXPECT_EQ(s.cooldown, 8);
    }
}

TEST_F(Human, SWithoutTheHomeBallSwitchesToTheNearestOutfieldPlayer) {
    struct Placed {
        int who, x, y;
    };
    struct Case {
        const char* why;
        int holder;
        std::vector<Placed> placed;
        int expected;
    } cases[] = {
        {"free ball: the goalkeeper on it is passed over", -1, {{0, 500, 300}, {4, 520, 300}, {7, 540, 300}}, 4},
        {"away holder: the nearest home outfield player", 15,
         {{15, 500, 300}, {0, 501, 300}, {3, 520, 300}, {6, 510, 300}}, 6},
        {"the controlled player himself when he is nearest", -1, {{2, 505, 300}, {9, 600, 300}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetWorld();
        ParkEveryone();
        s = MatchState();
        s.controlled = 2;
        s.cooldown = 5;
        mic.SetReal(500, 300, 1.5, -2.0);
        mic.SetPlayer(c.holder);
        for (const auto& p : c.placed) hraci[p.who].SetXY(p.x, p.y);
        Hold({GAME_S});
        PassOrSwitchPlayer(s, 0);
        EXPECT_EQ(s.controlled, c.expected);
        EXPECT_EQ(mic.GetPlayer(), c.holder);
        EXPECT_DOUBLE_EQ(mic.VX(), 1.5) << "nothing kicked";
        EXPECT_DOUBLE_EQ(mic.VY(), -2.0);
        EXPECT_EQ(s.cooldown, 5);
    }
}

TEST_F(Human, HomeGoalKickIsPlayedInTheFirstFrameFromTheControlledPlayersCone) {
    // The goalkeeper holds the ball at his home spot, facing east with 6 straight in front;
    // the human still steers 7, who faces east with 9 in front of him. S is down as the
    // restart begins, so there is no wait and the first frame plays the ball to 9.
    hraci[0].SetDefXY(20, 320);
    hraci[0].SetDef();
    s.restart = GOALKICK_HOME;
    s.last_team = 1;
    Steer(7, 600, 100, 0);
    hraci[0].SetXY(20, 320);
    hraci[6].SetXY(120, 320);
    hraci[9].SetXY(700, 100);
    Hold({GAME_S});
    PerformRestart(s);
    ASSERT_EQ(mic.GetPlayer(), 0);
    EXPECT_EQ(Fake().idles, 0) << "S already down: no wait";

    FrameStepsPolled(s);
    EXPECT_EQ(s.controlled, 9);
    EXPECT_EQ(mic.GetPlayer(), -1);
    EXPECT_KICKED(20, 320, 700, 100);
    EXPECT_EQ(s.last_team, 1) << "nobody has taken the ball yet";
}

}  // namespace
