// The computer's steps toward a point: the chase step by bands of the vertical offset, and
// the walking step by the signs of the offsets.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "control/movement.h"
#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

// The tests share one way of predicting a random step: Draws lists what a seed will give, the
// expected move is worked out from that list, and Seed starts the same seed again just before the
// call. NextDraw must then be the first number the step did not use, so a draw too many or too few
// fails even where the position is right.
class Movement : public ::testing::Test {
protected:
    // hraci outlives a test, so each one starts from a reset world.
    void SetUp() override { ResetWorld(); }
};

TEST_F(Movement, ChaseStepBandsOnBothSides) {
    // The two draws of a diagonal row differ, so the vertical-before-horizontal order shows.
    const unsigned seed = SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 2 != d[1] % 2; });
    // The band edges differ above and below: 15 above still goes straight across, but 15 and 16
    // below go straight south, between the row and the lower diagonal. A symmetric rule would fail
    // here.
    struct Case {
        const char* why;
        int dy; // player y - target y
        // Facing codes go round from east in eighths of a turn: 0 east, 2 north, 4 west, 6 south,
        // the odd ones the diagonals between.
        int code_west, code_east;
        bool moves_x;
        int y_dir; // -1 north, 0 none, 1 south
    } cases[] = {
        {"far above: straight north", 100, 2, 2, false, -1},
        {"32 above: still straight north", 32, 2, 2, false, -1},
        {"31 above: upper diagonal", 31, 3, 1, true, -1},
        {"16 above: upper diagonal", 16, 3, 1, true, -1},
        {"15 above: straight across", 15, 4, 0, true, 0},
        {"same row: straight across", 0, 4, 0, true, 0},
        {"14 below: straight across", -14, 4, 0, true, 0},
        {"15 below: the gap, straight south", -15, 6, 6, false, 1},
        {"16 below: the gap, straight south", -16, 6, 6, false, 1},
        {"17 below: lower diagonal", -17, 5, 7, true, 1},
        {"31 below: lower diagonal", -31, 5, 7, true, 1},
        {"32 below: straight south", -32, 6, 6, false, 1},
        {"far below: straight south", -100, 6, 6, false, 1},
    };
    for (const int s : {3, 5}) {
        for (const int side : {-1, 1}) { // -1: target to the west (Table A), 1: to the east
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << c.why << (side < 0 ? ", target west" : ", target east")
                                                << ", speed " << s);
                ResetWorld();
                hraci[4].SetXY(500, 300);
                const std::vector<long> d = Draws(seed, 3);
                int k = 0, vx = 0, vy = 0;
                // Each axis moved takes one draw and goes s or s + 1 pixels. At speed 3, 16 above
                // a target to the west, an even and then an odd draw give 3 up and 4 west: (496,
                // 297).
                if (c.y_dir != 0) vy = c.y_dir * (s + static_cast<int>(d[k++] % 2));
                if (c.moves_x) vx = side * (s + static_cast<int>(d[k++] % 2));
                Seed(seed);
                // 50 pixels to the side is more than the longest step here, 6 at speed 5, so he
                // cannot pass the target and no step back mixes in.
                di_nekam(4, 500 + 50 * side, 300 - c.dy, s);
                EXPECT_EQ(hraci[4].GetX(), 500 + vx);
                EXPECT_EQ(hraci[4].GetY(), 300 + vy);
                EXPECT_EQ(hraci[4].GetGO(), side < 0 ? c.code_west : c.code_east);
                EXPECT_EQ(NextDraw(), d[k]) << "draws used: " << k;
            }
        }
    }
}

TEST_F(Movement, ChaseStepWithTheTargetStraightAboveOrBelowDoesNothing) {
    const unsigned seed = 7;
    for (const int ty : {500, 100, 300}) {
        SCOPED_TRACE(testing::Message() << "target y " << ty);
        hraci[4].SetXY(500, 300);
        // Facing 3 is neither north (2) nor south (6), so a turn toward the target would show.
        hraci[4].GO(3, 0, 0);
        const std::vector<long> d = Draws(seed, 1);
        Seed(seed);
        di_nekam(4, 500, ty, 3);
        EXPECT_EQ(hraci[4].GetX(), 500);
        EXPECT_EQ(hraci[4].GetY(), 300);
        EXPECT_EQ(hraci[4].GetGO(), 3);
        EXPECT_EQ(NextDraw(), d[0]) << "no draw";
    }
}

TEST_F(Movement, ChaseStepPastTheTargetStepsBackInTheSameCall) {
    // 2 pixels east of the target on its row: west 3 or 4, which passes it, then east 3 or 4.
    for (const unsigned seed : {SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 2 == 0 && d[1] % 2 == 1; }),
                                SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 2 == 1 && d[1] % 2 == 0; })}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        hraci[4].SetXY(502, 300);
        const std::vector<long> d = Draws(seed, 3);
        // The draws differ in parity because equal steps would bring him back to 502 as if he had
        // not moved: 3 west and 4 east end at 503, 4 west and 3 east at 501.
        const int west = 3 + static_cast<int>(d[0] % 2), east = 3 + static_cast<int>(d[1] % 2);
        Seed(seed);
        di_nekam(4, 500, 300, 3);
        EXPECT_EQ(hraci[4].GetX(), 502 - west + east);
        EXPECT_GE(hraci[4].GetX(), 501);
        EXPECT_LE(hraci[4].GetX(), 503);
        EXPECT_EQ(hraci[4].GetY(), 300);
        EXPECT_EQ(hraci[4].GetGO(), 0) << "the second step faces east";
        EXPECT_EQ(NextDraw(), d[2]);
    }
}

TEST_F(Movement, ChaseStepBackReadsTheNewVerticalOffset) {
    // 16 above and 2 east: the north-west diagonal takes him 3 or 4 up, to 12 or 13 above,
    // so the step back east is the straight one, not the north-east diagonal.
    const unsigned seed = SeedWhere(4, [](const std::vector<long>& d) { return d[0] % 2 != d[1] % 2; });
    hraci[4].SetXY(502, 316);
    const std::vector<long> d = Draws(seed, 4);
    // 16 is the smallest offset that is still diagonal, so a rise of 3 already leaves the band.
    // Were the old offset kept, the way back would rise again, take a fourth draw and face 1.
    // Draws even, odd, even end at (501, 313).
    const int up = 3 + static_cast<int>(d[0] % 2), west = 3 + static_cast<int>(d[1] % 2);
    const int east = 3 + static_cast<int>(d[2] % 2);
    Seed(seed);
    di_nekam(4, 500, 300, 3);
    EXPECT_EQ(hraci[4].GetX(), 502 - west + east);
    EXPECT_EQ(hraci[4].GetY(), 316 - up);
    EXPECT_EQ(hraci[4].GetGO(), 0);
    EXPECT_EQ(NextDraw(), d[3]);
}

// Posun has no bands: 400 west and 300 south is still a diagonal, where the chase step would go
// straight south.
TEST_F(Movement, WalkingStepBySignsOnePixelOff) {
    const unsigned seed = SeedWhere(3, [](const std::vector<long>& d) { return d[0] % 3 != d[1] % 3; });
    struct Case {
        const char* why;
        int tx, ty; // target, the player standing at (500, 300)
        int code, x_dir, y_dir;
    } cases[] = {
        {"1 east and 1 south: south-east", 501, 301, 7, 1, 1},
        {"1 west and 1 south: south-west", 499, 301, 5, -1, 1},
        {"1 east and 1 north: north-east", 501, 299, 1, 1, -1},
        {"1 west and 1 north: north-west", 499, 299, 3, -1, -1},
        {"1 east on the row: east, past the point", 501, 300, 0, 1, 0},
        {"1 west on the row: west, past the point", 499, 300, 4, -1, 0},
        {"1 south in the column: south", 500, 301, 6, 0, 1},
        {"1 north in the column: north", 500, 299, 2, 0, -1},
        {"far south-west", 100, 600, 5, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        hraci[6].SetXY(500, 300);
        const std::vector<long> d = Draws(seed, 3);
        int k = 0, vx = 0, vy = 0;
        // A walking step is 2 to 4 pixels on each axis it moves. From 500 toward 501, a draw
        // divisible by 3 ends at 502, and he stays there: a step back would use a second draw and
        // fail the last check.
        if (c.y_dir != 0) vy = c.y_dir * (2 + static_cast<int>(d[k++] % 3));
        if (c.x_dir != 0) vx = c.x_dir * (2 + static_cast<int>(d[k++] % 3));
        Seed(seed);
        Posun(6, c.tx, c.ty);
        EXPECT_EQ(hraci[6].GetX(), 500 + vx);
        EXPECT_EQ(hraci[6].GetY(), 300 + vy);
        EXPECT_EQ(hraci[6].GetGO(), c.code);
        EXPECT_EQ(NextDraw(), d[k]) << "draws used: " << k;
    }
}

TEST_F(Movement, WalkingStepOnThePointDoesNothing) {
    hraci[6].SetXY(500, 300);
    hraci[6].GO(5, 0, 0);
    const std::vector<long> d = Draws(11, 1);
    Seed(11);
    Posun(6, 500, 300);
    EXPECT_EQ(hraci[6].GetX(), 500);
    EXPECT_EQ(hraci[6].GetY(), 300);
    EXPECT_EQ(hraci[6].GetGO(), 5);
    EXPECT_EQ(NextDraw(), d[0]) << "no draw";
}

TEST_F(Movement, StepsCrossTheLinesInFull) {
    Seed(3);
    hraci[6].SetXY(1, 1);
    Posun(6, 0, 0);
    // The shortest walking step is 2, so 1 becomes -1 or less whatever the draws; stopping at 0
    // would fail.
    EXPECT_LE(hraci[6].GetX(), -1);
    EXPECT_LE(hraci[6].GetY(), -1);

    hraci[4].SetXY(1279, 638);
    di_nekam(4, 1300, 700, 3); // a ball beyond the corner: 62 below, straight south
    // 638 plus the shortest step at speed 3 is 641.
    EXPECT_GE(hraci[4].GetY(), 641);
}

}  // namespace
