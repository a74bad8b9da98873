// The levels' knobs, each shown by what it changes at beginner against the normal game:
// when the away holder shoots, from how far, and how sure an away challenge is without A;
// and a person's keeper spared at beginner and easy.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "control/computer.h"
#include "control/human.h"
#include "control/level.h"
#include "control/possession.h"
#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"
#include "tests/human_fixture.h"

namespace {

const Knobs& beginner = LEVEL_KNOBS[LEVEL_BEGINNER];
const Knobs& normal = LEVEL_KNOBS[LEVEL_NORMAL];

class Levels : public Human {
protected:
    // Away 15 holds the ball at (hx, 320), home outfield player 3, the only one near,
    // stands `defender` pixels in front of the left goal's centre; the holder takes his turn.
    // True when he shot.
    bool Shoots(Level level, int hx, int defender) {
        SetUp();
        UseLevel(level);
        s = MatchState();
        s.last_team = 1;
        HoldBall(15, hx, 320);
        hraci[3].SetXY(defender, 320);
        Seed(1);
        AwayOnBall(s);
        return mic.GetPlayer() == -1 && s.shooting_team == 1;
    }
};

TEST_F(Levels, BeginnersHolderWaitsForTheDefenceToComeNearerTheGoal) {
    ASSERT_LT(beginner.shot_trigger, normal.shot_trigger);
    const int defender = beginner.shot_trigger + 1; // within the normal trigger, not the beginner's
    const int near_goal = 100;                      // within every level's reach
    EXPECT_TRUE(Shoots(LEVEL_NORMAL, near_goal, defender));
    EXPECT_FALSE(Shoots(LEVEL_BEGINNER, near_goal, defender));
    EXPECT_TRUE(Shoots(LEVEL_BEGINNER, near_goal, beginner.shot_trigger));
}

TEST_F(Levels, BeginnersHolderShootsOnlyFromNearTheGoal) {
    ASSERT_GE(beginner.shot_reach, 0);
    ASSERT_LT(normal.shot_reach, 0) << "the normal holder shoots from anywhere";
    const int defender = 50; // within every level's trigger
    // The holder walks a step of 2 to 4 toward the goal before he decides.
    EXPECT_TRUE(Shoots(LEVEL_NORMAL, 700, defender));
    EXPECT_FALSE(Shoots(LEVEL_BEGINNER, 700, defender));
    EXPECT_FALSE(Shoots(LEVEL_BEGINNER, beginner.shot_reach + 5, defender));
    EXPECT_TRUE(Shoots(LEVEL_BEGINNER, beginner.shot_reach + 2, defender));
}

TEST_F(Levels, WithoutABeginnersChallengeSometimesLeavesTheBall) {
    ASSERT_LT(beginner.steal_percent, 100);
    struct Case {
        const char* why;
        Level level;
        bool draw_keeps; // the seed's first draw, out of 100, lies at or above beginner's percent
        bool kept;
    };
    const Case cases[] = {
        {"normal: lost at once whatever the draws", LEVEL_NORMAL, true, false},
        {"beginner, a low draw: lost", LEVEL_BEGINNER, false, false},
        {"beginner, a high draw: kept, the nearest away player sits out", LEVEL_BEGINNER, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        UseLevel(c.level);
        s = MatchState();
        s.controlled = 4;
        HoldBall(4, 500, 300);
        hraci[15].SetXY(470, 270); // touching the holder
        const unsigned seed = SeedWhere(3, [&](const std::vector<long>& d) {
            return (d[0] % 100 >= beginner.steal_percent) == c.draw_keeps;
        });
        const std::vector<long> d = Draws(seed, 3);
        Seed(seed);
        Challenge(s);
        EXPECT_EQ(mic.GetPlayer(), c.kept ? 4 : 15);
        EXPECT_EQ(s.blocked, c.kept ? 15 : 4);
        EXPECT_EQ(s.cooldown, 20);
        if (c.level == LEVEL_NORMAL) {
            EXPECT_EQ(NextDraw(), d[0]) << "the normal game draws nothing here";
        }
    }
}

} // namespace

// A person's keeper at each level: spared at beginner and easy, the full game's at normal.
struct KeeperCase {
    Level level;
    bool spared;
};
const KeeperCase keeper_cases[] = {{LEVEL_BEGINNER, true}, {LEVEL_EASY, true}, {LEVEL_NORMAL, false}};

TEST_F(Levels, KeeperHandedTheBallIgnoresTheKeysStillHeldUntilPressedAgain) {
    for (const KeeperCase& c : keeper_cases) {
        SetUp();
        UseLevel(c.level);
        s = MatchState();
        s.controlled = 5; // chasing back with Left held as the keeper takes the ball
        HoldBall(0, 40, 306);
        hraci[0].GO(4, 0, 0);
        Hold({GAME_LEFT});
        HolderTeam(s);
        KeeperTakes(s, -1);
        EXPECT_EQ(s.controlled, 0);
        EXPECT_EQ(hraci[0].GetGO(), c.spared ? 0 : 4) << "turned to the field";
        KeysAfresh(s, 0);
        Steering(s, 0);
        EXPECT_EQ(hraci[0].GetX() == 40, c.spared) << "the held Left moved him";
        Hold({});
        KeysAfresh(s, 0);
        Hold({GAME_LEFT});
        KeysAfresh(s, 0);
        Steering(s, 0);
        EXPECT_LT(hraci[0].GetX(), 40) << "Left pressed again moves him at every level";
    }
}

TEST_F(Levels, SparedKeeperStopsAtHisGoalLineAndPassesUpTheField) {
    for (const KeeperCase& c : keeper_cases) {
        SetUp();
        UseLevel(c.level);
        s = MatchState();
        Steer(0, 2, 306, 4);
        HoldBall(0, 2, 306);
        Hold({GAME_LEFT});
        Steering(s, 0);
        EXPECT_EQ(hraci[0].GetX() >= 0, c.spared) << "over his goal line";
        Hold({GAME_S}); // facing his goal, nobody in the cone
        PassOrSwitchPlayer(s, 0);
        EXPECT_EQ(mic.VX() > 0, c.spared) << "the blind pass went back at his goal";
    } // the last case leaves the normal row in use
}
