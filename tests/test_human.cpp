// The human's player: steering with the arrows, D to shoot, and the guard that sidelines a
// blocked player (S in test_human_pass.cpp). Part of unit_tests.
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

// Checks what the home side's controlled player does with the arrows and D, by running the real
// steering, shooting and frame steps on a staged world. The tests share the players in hraci, the
// ball in mic, the match state s and the faked set of held keys, so a table test has to put back
// what the previous case changed. Where chance matters, a test first reads the coming random draws
// for a seed, works out the expected result from them, then seeds again right before the call. The
// next draw afterwards shows how many the code consumed.
TEST_F(Human, SteeringTakesTheFirstCombinationThatHolds) {
    // dy is drawn before dx: the two draws differ so the order shows.
    const unsigned seed = SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 2 != d[1] % 2; });
    // The rows with conflicting keys pin the order of the checks: both diagonals with RIGHT come
    // before those with LEFT, diagonals before single arrows, UP before DOWN, and LEFT before
    // RIGHT. LEFT with RIGHT and DOWN therefore gives 7, not 5 or 4.
    struct Case {
        const char* why;
        std::vector<int> keys;
        // Facing codes run counter-clockwise in eighths from 0 for east, so 2 is north, 4 west and
        // 6 south. y grows downward, which is why UP has y_dir -1.
        int code, x_dir, y_dir;
    } cases[] = {
        {"RIGHT and UP", {GAME_RIGHT, GAME_UP}, 1, 1, -1},
        {"RIGHT and DOWN", {GAME_RIGHT, GAME_DOWN}, 7, 1, 1},
        {"LEFT and UP", {GAME_LEFT, GAME_UP}, 3, -1, -1},
        {"LEFT and DOWN", {GAME_LEFT, GAME_DOWN}, 5, -1, 1},
        {"LEFT", {GAME_LEFT}, 4, -1, 0},
        {"UP", {GAME_UP}, 2, 0, -1},
        {"RIGHT", {GAME_RIGHT}, 0, 1, 0},
        {"DOWN", {GAME_DOWN}, 6, 0, 1},
        {"LEFT with RIGHT runs west", {GAME_LEFT, GAME_RIGHT}, 4, -1, 0},
        {"UP with DOWN runs north", {GAME_UP, GAME_DOWN}, 2, 0, -1},
        {"RIGHT with UP and DOWN runs north-east", {GAME_RIGHT, GAME_UP, GAME_DOWN}, 1, 1, -1},
        {"RIGHT and DOWN come before LEFT", {GAME_LEFT, GAME_RIGHT, GAME_DOWN}, 7, 1, 1},
        {"LEFT with UP and DOWN runs north-west", {GAME_LEFT, GAME_UP, GAME_DOWN}, 3, -1, -1},
        {"all four arrows run north-east", {GAME_LEFT, GAME_RIGHT, GAME_UP, GAME_DOWN}, 1, 1, -1},
        {"no arrow: he stands and keeps his facing", {}, 5, 0, 0},
        {"D and S are no arrows", {GAME_D, GAME_S}, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        s.controlled = 7;
        hraci[7].SetXY(500, 300);
        // He starts facing 5, so the rows without an arrow can show that the facing is kept. LEFT
        // with DOWN also ends at 5, so there only the position shows that he was steered.
        hraci[7].GO(5, 0, 0);
        Fake().keys = std::set<int>(c.keys.begin(), c.keys.end());
        // Three draws are read though a diagonal uses two, so that d[k] below still exists when k
        // is 2.
        const std::vector<long> d = Draws(seed, 3);
        // An axis that doesn't move takes no draw, so a lone LEFT uses d[0] for its x step. With
        // RIGHT and UP, an odd d[0] and an even d[1], vy is -5 and vx is 4, and he ends at (504,
        // 295).
        int k = 0, vx = 0, vy = 0;
        if (c.y_dir != 0) vy = c.y_dir * (4 + static_cast<int>(d[k++] % 2));
        if (c.x_dir != 0) vx = c.x_dir * (4 + static_cast<int>(d[k++] % 2));
        Seed(seed);
        Steering(s, 0);
        EXPECT_EQ(hraci[7].GetX(), 500 + vx);
        EXPECT_EQ(hraci[7].GetY(), 300 + vy);
        EXPECT_EQ(hraci[7].GetGO(), c.code);
        EXPECT_EQ(NextDraw(), d[k]) << "draws used: " << k;
    }
}

TEST_F(Human, BlockedControlledPlayerNeitherSteersShootsNorTacklesButPasses) {
    // Marks a result the row leaves unchecked. It can't be -1 or 0, since -1 is the expected
    // holder of a free ball and 0 an expected cooldown.
    const int kAny = -100;
    struct Case {
        const char* why;
        int blocked;
        int holder;
        int last_team;
        std::vector<int> keys;
        bool moves;      // player 5 steered east
        int holder_after;
        int cooldown_after;
        bool d_released; // the tackle ran
    } cases[] = {
        {"blocked: no steering and no shot", 5, 5, 0, {GAME_RIGHT, GAME_D}, false, 5, 0, false},
        {"another player blocked: steers, then shoots", 9, 5, 0, {GAME_RIGHT, GAME_D}, true, -1, 3, false},
        {"blocked: S still passes", 5, 5, 0, {GAME_RIGHT, GAME_S}, false, -1, 8, false},
        {"blocked off the ball: no steering", 5, 15, 1, {GAME_RIGHT}, false, kAny, kAny, false},
        // With the away team on the ball its own step may pass: only D's entry tells.
        {"blocked: no tackle, D left held", 5, 15, 1, {GAME_D}, false, kAny, kAny, false},
        {"not blocked: the tackle runs and lets D go", -1, 15, 1, {GAME_D}, false, kAny, kAny, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetWorld();
        ParkEveryone();
        s = MatchState();
        s.controlled = 5;
        s.blocked = c.blocked;
        s.last_team = c.last_team;
        HoldBall(c.holder, 640, 320);
        hraci[c.holder].SetDefXY(640, 320);
        // Off the ball he stands 5 pixels from the holder on both axes, so a tackle that doesn't
        // happen can't be put down to distance.
        hraci[5].SetXY(c.holder == 5 ? 640 : 635, c.holder == 5 ? 320 : 315); // touching
        Fake().keys = std::set<int>(c.keys.begin(), c.keys.end());
        const unsigned seed = 5;
        const std::vector<long> d = Draws(seed, 1); // steering draws first in the frame
        Seed(seed);
        const int x0 = hraci[5].GetX(), y0 = hraci[5].GetY();
        FrameStepsPolled(s);
        // RIGHT moves one axis only, so a single draw sets the step: 4 pixels for an even d[0], 5
        // for an odd one.
        EXPECT_EQ(hraci[5].GetX(), c.moves ? x0 + 4 + static_cast<int>(d[0] % 2) : x0);
        EXPECT_EQ(hraci[5].GetY(), y0);
        if (c.holder_after != kAny) {
            EXPECT_EQ(mic.GetPlayer(), c.holder_after);
        }
        if (c.cooldown_after != kAny) {
            EXPECT_EQ(s.cooldown, c.cooldown_after);
        }
        // The release of D is the sign of a tackle. A shot leaves D held, so the row that shoots
        // expects no release either.
        const auto& rel = Told().released;
        EXPECT_EQ(std::find(rel.begin(), rel.end(), GAME_D) != rel.end(), c.d_released);
    }
}

TEST_F(Human, ShotFromTheCentreSpotWorkedExample) {
    // No aim key and a draw of 0 (mod 20): the goal height 310, lift (10 * 550) / 640 = 8.
    const unsigned seed = SeedWhere(1, [](const std::vector<long>& d) { return d[0] % 20 == 0; });
    HoldBall(9, 640, 320);
    s.controlled = 9;
    s.last_team = 0;
    Hold({GAME_D});
    Seed(seed);
    ShootOrTackle(s, 0);
    // The target is 550 pixels beyond the ball, 640 + 550 = 1190, and the lift of 8 is taken from
    // his row: 320 - 8 = 312.
    EXPECT_SHOT(640, 320, 1190, 312);
    EXPECT_EQ(mic.GetPlayer(), -1);
    EXPECT_EQ(s.shooting_team, 0);
    EXPECT_EQ(s.cooldown, 3);
    EXPECT_TRUE(Told().sounds.empty()) << "x 640 is outside the shooting band";
    EXPECT_EQ(Fake().keys.count(GAME_D), 1u) << "a shot leaves D held";
    EXPECT_TRUE(Told().released.empty());
}

// Picks the range the target height is drawn from: 238 to 257 for HIGH, 310 to 329 for MIDDLE and
// 382 to 388 for LOW.
enum Aim { HIGH, MIDDLE, LOW };

TEST_F(Human, ShotTargets) {
    struct Case {
        const char* why;
        std::vector<int> keys;
        Aim aim;
        int bx, by; // the ball
        int hx, hy; // the holder, who may have stepped away from the ball this frame
        bool flat = false; // from the goal line the run is 0: no lift, along the holder's row
    } cases[] = {
        {"no aim key: the middle of the goal", {}, MIDDLE, 640, 320, 640, 320},
        {"UP: by the north post", {GAME_UP}, HIGH, 640, 320, 640, 320},
        {"DOWN: by the south post, seven heights only", {GAME_DOWN}, LOW, 640, 320, 640, 320},
        {"UP with DOWN aims high", {GAME_UP, GAME_DOWN}, HIGH, 640, 320, 640, 320},
        {"LEFT and RIGHT do not aim", {GAME_LEFT, GAME_RIGHT}, MIDDLE, 640, 320, 640, 320},
        {"from the holder's row, not the ball's", {}, MIDDLE, 640, 320, 645, 329},
        {"high on the field: a negative lift truncates toward zero", {}, MIDDLE, 900, 37, 900, 37},
        {"low on the field aiming low", {GAME_DOWN}, LOW, 700, 600, 700, 600},
        {"close to the line: a steep lift", {GAME_UP}, HIGH, 1270, 100, 1270, 100},
        {"past the line the distance still counts as positive", {}, MIDDLE, 1290, 500, 1290, 500},
        {"from the own half", {GAME_UP}, HIGH, 10, 630, 10, 630},
        {"on the goal line: flat", {}, MIDDLE, 1280, 300, 1280, 310, true},
        {"on the goal line aiming high: still flat", {GAME_UP}, HIGH, 1280, 300, 1280, 310, true},
        {"on the goal line aiming low: still flat", {GAME_DOWN}, LOW, 1280, 300, 1280, 310, true},
    };
    // In each of these seeds the first draw leaves different remainders by 20 and by 7, so a
    // height drawn with the wrong modulus would show. The first three also reach the ends of the
    // ranges: 19, 6 and 0.
    const unsigned seeds[] = {
        SeedWhere(1, [](const std::vector<long>& d) { return d[0] % 20 == 19; }),
        SeedWhere(1, [](const std::vector<long>& d) { return d[0] % 7 == 6 && d[0] % 20 != 6; }),
        SeedWhere(1, [](const std::vector<long>& d) { return d[0] % 20 == 0 && d[0] % 7 != 0; }),
        SeedWhere(1, [](const std::vector<long>& d) { return d[0] % 20 == 11 && d[0] % 7 == 3; }),
    };
    for (const auto& c : cases) {
        for (const unsigned seed : seeds) {
            SCOPED_TRACE(testing::Message() << c.why << ", seed " << seed);
            ResetWorld();
            ParkEveryone();
            s = MatchState();
            s.last_team = 0;
            s.controlled = 9;
            HoldBall(9, c.bx, c.by);
            hraci[9].SetXY(c.hx, c.hy);
            Fake().keys = std::set<int>(c.keys.begin(), c.keys.end());
            Fake().keys.insert(GAME_D);
            const std::vector<long> d = Draws(seed, 2);
            const int ty = c.aim == HIGH ? 238 + static_cast<int>(d[0] % 20)
                         : c.aim == LOW  ? 382 + static_cast<int>(d[0] % 7)
                                         : 310 + static_cast<int>(d[0] % 20);
            // The division is in integers and drops the fraction toward zero. From (900, 37) with
            // a height of 310 it is -273 * 550 / 380 = -395, so the target y is 37 + 395 = 432.
            // The flat rows must skip it, because at x 1280 the divisor is 0.
            const int lift = c.flat ? 0 : ((c.by - ty) * 550) / std::abs(1280 - c.bx);
            Seed(seed);
            ShootOrTackle(s, 0);
            // The lift is reckoned from the ball's y but taken off the holder's. With the ball at
            // 320, the holder at 329 and a height of 310, the target y is 329 - 8 = 321.
            EXPECT_SHOT(c.bx, c.by, c.bx + 550, c.hy - lift);
            EXPECT_EQ(mic.GetPlayer(), -1);
            EXPECT_EQ(s.shooting_team, 0);
            EXPECT_EQ(s.cooldown, 3);
            EXPECT_EQ(NextDraw(), d[1]) << "one draw: the height is drawn even when it is not used";
        }
    }
}

// The sound depends on the holder's x being from 801 to 1079. The four edge rows put the ball on
// the other side of the limit, so a check on the ball's x would fail each of them.
TEST_F(Human, ShotSoundByTheHoldersX) {
    struct Case {
        const char* why;
        int hx, bx;
        bool sound;
    } cases[] = {
        {"800 is short of the band, though the ball lies inside it", 800, 805, false},
        {"801 is in the band, though the ball lies short of it", 801, 795, true},
        {"1079 is in the band, though the ball lies beyond it", 1079, 1085, true},
        {"1080 is beyond the band, though the ball lies inside it", 1080, 1075, false},
        {"1000 is well inside", 1000, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetWorld();
        ParkEveryone();
        s = MatchState();
        s.controlled = 9;
        HoldBall(9, c.bx, 320);
        hraci[9].SetXY(c.hx, 320);
        Hold({GAME_D});
        Seed(1);
        ShootOrTackle(s, 0);
        if (c.sound) {
            // This must stop the test when the list is empty, since the next line reads its first
            // element.
            ASSERT_EQ(Told().sounds.size(), 1u);
            EXPECT_EQ(Told().sounds[0], std::make_pair(7, 1000));
        } else {
            EXPECT_TRUE(Told().sounds.empty());
        }
    }
}

// A shot needs both a home holder and last_team 0, and each row takes away one of the two.
TEST_F(Human, DDoesNotShootForAFreeBallOrAHomeHolderAfterAnAwayRestart) {
    struct Case {
        const char* why;
        int holder;
        int last_team;
    } cases[] = {
        {"home holder with last_team 1", 9, 1},
        {"free ball", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetWorld();
        ParkEveryone();
        s = MatchState();
        s.controlled = 9;
        s.last_team = c.last_team;
        hraci[9].SetXY(1000, 320);
        hraci[16].SetXY(1000, 320); // an away player on the ball too
        // The ball is set up directly because one row has no holder. It lies still, so a VX other
        // than 0 afterwards would mean a kick.
        mic.SetReal(1000, 320, 0, 0);
        mic.SetPlayer(c.holder);
        Hold({GAME_D});
        const std::vector<long> d = Draws(2, 1);
        Seed(2);
        ShootOrTackle(s, 0);
        EXPECT_EQ(mic.GetPlayer(), c.holder);
        EXPECT_EQ(mic.VX(), 0.0);
        EXPECT_EQ(s.cooldown, 0);
        // With the shooting team and the blocked player still -1 and D not released, neither a
        // shot nor a tackle has left its mark.
        EXPECT_EQ(s.shooting_team, -1);
        EXPECT_EQ(s.blocked, -1);
        EXPECT_TRUE(Told().sounds.empty());
        EXPECT_TRUE(Told().released.empty());
        EXPECT_EQ(NextDraw(), d[0]) << "no draw";
    }
}

}  // namespace
