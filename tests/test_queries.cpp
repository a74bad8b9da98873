// Spatial queries: the widened rectangle, who touches the ball, the nearest player to the
// ball and the truncated distances.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <vector>

#include "control/queries.h"
#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

// Every player far from the ball and from each other, so only the players a test places
// can touch the ball or be nearest to it.
void ParkEveryone() {
    // Neighbours stand 100 pixels apart in x, more than three picture widths of 30, and even
    // player 0 is thousands of pixels from the balls these tests place.
    for (int i = 0; i < 22; i++) hraci[i].SetXY(3000 + 100 * i, 3000 + 50 * i);
}

class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        // The touch borders expected below are worked out for pictures 30 pixels wide, so one
        // player of each team is looked at and the pictures are replaced only if a width differs.
        if (hraci[0].GetW() != 30 || hraci[11].GetW() != 30) UsePictures(30);
        ResetWorld();
        // Parking follows the reset, so these positions stand whatever the reset leaves behind.
        ParkEveryone();
    }
    static void BallAt(int x, int y) { mic.SetReal(x, y, 0, 0); }
};

// The answer for inside is -1, not 1. Each axis is checked on its own, so the border keeps square
// corners: (15, 15) is inside although it lies about 7 pixels from the corner (10, 10).
TEST(IsIn, BorderOfFiveIsInsideOnEverySide) {
    struct Case {
        const char* why;
        int px, py;
        int expected;
    } cases[] = {
        {"exactly 5 beyond the bottom-right corner on both axes", 15, 15, -1},
        {"6 beyond the right side", 16, 5, 0},
        {"6 below the bottom side", 5, 16, 0},
        {"exactly 5 before the top-left corner on both axes", -5, -5, -1},
        {"6 left of the left side", -6, 5, 0},
        {"6 above the top side", 5, -6, 0},
        {"5 left and 5 below, the bottom-left corner of the border", -5, 15, -1},
        {"well inside", 5, 5, -1},
        {"on the rectangle's own corner", 10, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(is_in(0, 0, 10, 10, c.px, c.py), c.expected);
    }
}

TEST_F(Queries, TouchBoxHangsFromThePlayersPosition) {
    // Player at (100, 100), 30 x 30; the ball is 11 x 11. The touch box runs from the
    // position to position + size, widened by 5, so it reaches 16 pixels to the west of
    // the position (ball right edge at 95) and 35 to the east (ball left edge at 135).
    ASSERT_EQ(hraci[7].GetW(), 30);
    // The cases hold only for this width: a ball at x 84 ends at 84 + 11 = 95, just on the west
    // border, and one pixel less misses.
    ASSERT_EQ(mic.GetW(), 11);
    // The box is 100 to 130 on each axis, 95 to 135 once widened. Centred on the position it would
    // end at 115, or 120 widened, and miss the ball at x 130.
    hraci[7].SetXY(100, 100);
    struct Case {
        const char* why;
        int bx, by;
        int expected;
    } cases[] = {
        {"ball x 83: its right edge 94 is 6 short of the box", 83, 100, -1},
        {"ball x 84: its right edge 95 on the west border", 84, 100, 7},
        {"ball x 135: its left edge on the east border", 135, 100, 7},
        {"ball x 136: beyond the east border", 136, 100, -1},
        {"ball y 83: bottom edge 6 short of the box", 100, 83, -1},
        {"ball y 84: bottom edge on the north border", 100, 84, 7},
        {"ball y 135: top edge on the south border", 100, 135, 7},
        {"ball y 136: beyond the south border", 100, 136, -1},
        {"ball 30 east, where a box centred on the player would not reach", 130, 100, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BallAt(c.bx, c.by);
        // As an argument -1 skips nobody; as a result it means that nobody touches.
        EXPECT_EQ(u_mice(-1), c.expected);
    }
}

TEST_F(Queries, TouchSearchSkipsOneAndKeepsTheLowestIndex) {
    BallAt(500, 300);
    struct Case {
        const char* why;
        std::vector<int> touching;
        int skip;
        int expected;
    } cases[] = {
        {"home 3 and away 14 both touch: the lower index wins", {3, 14}, -1, 3},
        {"skipping 3 leaves 14", {3, 14}, 3, 14},
        {"skipping a player who does not touch changes nothing", {3, 14}, 5, 3},
        {"nobody touches", {}, -1, -1},
        {"only the skipped player touches", {3}, 3, -1},
        {"the home goalkeeper is searched", {0, 21}, -1, 0},
        {"the last away player is searched", {21}, -1, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Players placed by the case before must leave the ball, or 3 would still be found in the
        // case where nobody touches.
        ParkEveryone();
        // All touching players share one spot well within reach of the ball, so only the index and
        // the skip can decide between them.
        for (int i : c.touching) hraci[i].SetXY(495, 295);
        EXPECT_EQ(u_mice(c.skip), c.expected);
    }
}

// The teams are searched unevenly: home runs from 1 to 10, without its goalkeeper 0, while away
// runs from 11 to 21 with its goalkeeper. Distances are compared as whole numbers and only a
// smaller one replaces the choice. In the tie, (509, 306) is 10.8 from the ball and (510, 302) is
// 10.2; rounding would make them 11 and 10 and choose player 7 instead of 3.
TEST_F(Queries, NearestToTheBall) {
    BallAt(500, 300);
    struct Placed {
        int who, x, y;
    };
    struct Case {
        const char* why;
        std::vector<Placed> placed;
        int team, skip;
        int expected;
    } cases[] = {
        {"the home goalkeeper on the ball is never chosen", {{0, 500, 300}, {6, 600, 300}}, 0, -1, 6},
        {"the away goalkeeper nearest is chosen", {{11, 500, 300}, {16, 520, 300}}, 1, -1, 11},
        {"10.8 and 10.2 both count as 10: the lower index stays",
         {{3, 509, 306}, {7, 510, 302}}, 0, -1, 3},
        {"the same truncation tie for the away team", {{12, 509, 306}, {15, 510, 302}}, 1, -1, 12},
        {"a higher index strictly nearer replaces", {{3, 511, 300}, {7, 510, 302}}, 0, -1, 7},
        {"the home team's search stops at 10: an away player on the ball is not home",
         {{11, 500, 300}, {10, 540, 300}}, 0, -1, 10},
        {"the away team's search reaches 21", {{21, 501, 300}, {11, 540, 300}}, 1, -1, 21},
        {"the skipped player is passed over", {{11, 500, 300}, {16, 520, 300}}, 1, 11, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ParkEveryone();
        for (const auto& p : c.placed) hraci[p.who].SetXY(p.x, p.y);
        EXPECT_EQ(nejblizsi(c.team, c.skip), c.expected);
    }
}

// The fraction is dropped from the root of the squared differences: for 1280 by 640 that is the
// root of 2048000, about 1431.08, so 1431.
TEST_F(Queries, DistancesAreTruncatedRoots) {
    struct Case {
        const char* why;
        int ax, ay, bx, by;
        int expected;
    } cases[] = {
        {"3-4-5 triangle", 0, 0, 3, 4, 5},
        {"one diagonal pixel is 1, not 1.41 rounded", 0, 0, 1, 1, 1},
        {"own position", 7, 9, 7, 9, 0},
        {"negative differences square the same", 3, 4, 0, 0, 5},
        {"10.2 truncates to 10", 0, 0, 10, 2, 10},
        {"across the whole field", 0, 0, 1280, 640, 1431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        hraci[2].SetXY(c.ax, c.ay);
        hraci[13].SetXY(c.bx, c.by);
        // The distance between two players must not depend on their order, and the form that takes
        // a point must agree with the one that takes a second player standing there.
        EXPECT_EQ(vzdalenost(2, 13), c.expected);
        EXPECT_EQ(vzdalenost(13, 2), c.expected);
        EXPECT_EQ(vzdalenost(2, c.bx, c.by), c.expected);
    }
}

}  // namespace
