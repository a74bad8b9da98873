// The ball: launch speeds, the motion step with its friction, the flicker, the held ball,
// the integer position and the two frames cut from "ball.pcx".
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/players.h"
#include "tests/fixture.h"
#include "view/sprites.h"

namespace {

// Drives the shared ball `mic` one call at a time, with no match around it, so the numbers of each
// rule can be checked alone. A typical test places the ball with SetReal, may launch it with GoTo
// or give it to a holder with SetPlayer, then calls GetNext once per step and reads back speed,
// spot and frame. The ball and the random generator are shared state, so cases in a table reset
// the world where leftovers could matter, and flicker tests seed again before they replay a
// sequence. The constructor and picture tests use an HBall of their own.
class BallTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
};

// ---------------------------------------------------------------------------------------
// GoTo: a tenth (shot) or a thirteenth (anything else) of the way, from the unrounded spot.

TEST_F(BallTest, GoToGivesATenthForAShotAndAThirteenthOtherwise) {
    // The target is absolute, so the distance is target minus spot: from (640, 320) to (900, 190)
    // it is (260, -130), and a pass leaves at (20, -10).
    struct Case {
        const char* reason;
        double x, y;
        int tx, ty, shot;
        double vx, vy;
    };
    // The second case tells the unrounded spot from the integer one: 360 - 100.5 gives 259.5 / 13,
    // about 19.96, while starting from GetX would give 260 / 13, exactly 20.
    const Case cases[] = {
        {"a pass divides by 13", 640, 320, 900, 190, 0, 260.0 / 13, -130.0 / 13},
        {"a pass starts from the fractions of the spot, not GetX", 100.5, 50.25, 360, 180, 0,
         259.5 / 13, 129.75 / 13},
        {"a shot (-1) divides by 10", 1000, 320, 1290, 250, -1, 29, -7},
        {"any nonzero shot flag is a shot", 0, 0, 100, -50, 1, 10, -5},
        {"a pass backwards gives a negative speed", 640, 320, 380, 320, 0, -20, 0},
        {"a kick at the ball's own spot gives no speed", 300, 200, 300, 200, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ResetWorld();
        mic.SetReal(c.x, c.y, 0, 0);
        mic.GoTo(c.tx, c.ty, c.shot);
        EXPECT_DOUBLE_EQ(mic.VX(), c.vx);
        EXPECT_DOUBLE_EQ(mic.VY(), c.vy);
        EXPECT_DOUBLE_EQ(mic.RealX(), c.x) << "GoTo only launches; the step moves";
        EXPECT_DOUBLE_EQ(mic.RealY(), c.y);
    }
}

TEST_F(BallTest, GoToDoesNotReleaseTheBallAndAHeldBallLosesTheLaunch) {
    mic.SetReal(640, 320, 0, 0);
    mic.SetPlayer(7);
    mic.GoTo(900, 320, 0);
    EXPECT_EQ(mic.GetPlayer(), 7) << "the caller frees the ball, not GoTo";
    // The order matters to callers: player 7 still holds the ball when this step runs, so the step
    // clears the speed of 20 that GoTo set. Freeing the ball afterwards can't bring the launch
    // back.
    mic.GetNext(World().rng);
    EXPECT_EQ(mic.VX(), 0.0) << "a launch not followed by SetPlayer(-1) is lost";
    EXPECT_EQ(mic.VY(), 0.0);
    EXPECT_DOUBLE_EQ(mic.RealX(), 640);
    mic.SetPlayer(-1);
    mic.GetNext(World().rng);
    EXPECT_DOUBLE_EQ(mic.RealX(), 640) << "the lost launch never moves the ball";
}

// A kick rolls until friction has eaten its speed; the distances are the game's feel for
// passes and shots.
TEST_F(BallTest, AKickRollsItsDistanceInItsNumberOfSteps) {
    struct Case {
        const char* reason;
        int tdx, tdy, shot;
        int steps;      // steps on which the ball moves
        double dx, dy;  // where it stands then, from its start
    };
    // The pass starts at 200 / 13 = 15.3846. After 51 moves friction has taken 15.3, and the
    // 0.0846 left is dropped. The distance is 51 * 15.3846 - 0.3 * (0 + 1 + ... + 50) = 784.615 -
    // 382.5 = 402.115. The shot sums the same way: 183 * 55 - 0.3 * 16653 = 5069.1.
    const Case cases[] = {
        {"a pass 200 ahead starts near 15.4 and rolls about 402 in 51 steps", 200, 0, 0, 51,
         402.1153846, 0},
        {"a pass 200 upward rolls the same way along y", 0, -200, 0, 51, 0, -402.1153846},
        {"a shot 550 ahead starts at 55 and rolls about 5069 in 183 steps", 550, 0, -1, 183,
         5069.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ResetWorld();
        mic.SetReal(100, 300, 0, 0);
        mic.GoTo(100 + c.tdx, 300 + c.tdy, c.shot);
        int moving = 0;
        // The loop ends on a speed of exactly zero on both axes, which is reached because a small
        // remainder is dropped. The cap of 400 lies well above the longest case, 183 steps, and
        // keeps a ball that never stops from hanging the test.
        for (int i = 0; i < 400 && (mic.VX() != 0 || mic.VY() != 0); i++) {
            mic.GetNext(World().rng);
            moving++;
        }
        EXPECT_EQ(moving, c.steps);
        EXPECT_NEAR(mic.RealX() - 100, c.dx, 1e-6);
        EXPECT_NEAR(mic.RealY() - 300, c.dy, 1e-6);
        mic.GetNext(World().rng);
        EXPECT_NEAR(mic.RealX() - 100, c.dx, 1e-6) << "a spent ball stays put";
    }
}

// ---------------------------------------------------------------------------------------
// GetNext's motion: move by the speed of the step's start, lose 0.3 toward zero, drop a
// remainder smaller than 0.3. Each axis on its own.

TEST_F(BallTest, FreeBallStepsMoveThenSlowOnEachAxis) {
    struct Case {
        const char* reason;
        double v;
        std::vector<double> moves; // the move of each step until the ball stands
    };
    // The move comes before the slowing, so the first move is the full starting speed. For 1.0 the
    // speeds are 1.0, 0.7 and 0.4; the 0.1 that remains is under 0.3 and becomes zero. Changing
    // the comparison with 0.3 to include equality would lose the second move of 0.6.
    const Case cases[] = {
        {"1.0 moves 1.0, 0.7, 0.4: 2.1 in all", 1.0, {1.0, 0.7, 0.4}},
        {"-1.0 moves the same the other way", -1.0, {-1.0, -0.7, -0.4}},
        {"0.45 moves once: the 0.15 left is dropped", 0.45, {0.45}},
        {"-0.2 moves once and stops", -0.2, {-0.2}},
        {"0.6 leaves exactly 0.3, which is not below 0.3, so it moves once more", 0.6, {0.6, 0.3}},
        {"-0.6 mirrors 0.6", -0.6, {-0.6, -0.3}},
        {"exactly 0.3 moves once", 0.3, {0.3}},
        {"a ball at rest never moves", 0.0, {}},
    };
    enum Axis { ONLY_X, ONLY_Y, BOTH };
    const char* axis_name[] = {"x only", "y only", "x and -y together"};
    for (const Case& c : cases) {
        for (int axis = ONLY_X; axis <= BOTH; axis++) {
            SCOPED_TRACE(std::string(c.reason) + ", " + axis_name[axis]);
            ResetWorld();
            const double vx = axis == ONLY_Y ? 0 : c.v;
            // With both axes in use, y gets the opposite sign of x, so a step that mixed up the
            // axes or slowed both in the same direction would show.
            const double vy = axis == ONLY_X ? 0 : axis == BOTH ? -c.v : c.v;
            mic.SetReal(500, 300, vx, vy);
            for (size_t i = 0; i <= c.moves.size(); i++) { // one more step: it stands still
                const double move = i < c.moves.size() ? c.moves[i] : 0.0;
                const double mx = axis == ONLY_Y ? 0 : move;
                const double my = axis == ONLY_X ? 0 : axis == BOTH ? -move : move;
                // Each move is measured from the spot just before the step, so a wrong step is
                // reported at its own index and not carried into the later ones.
                const double x0 = mic.RealX(), y0 = mic.RealY();
                mic.GetNext(World().rng);
                EXPECT_NEAR(mic.RealX() - x0, mx, 1e-9) << "step " << i;
                EXPECT_NEAR(mic.RealY() - y0, my, 1e-9) << "step " << i;
            }
            // Compared exactly, not nearly: the loop in the rolling test and the rule for a
            // standing ball both depend on a true zero, not a tiny leftover.
            EXPECT_EQ(mic.VX(), 0.0);
            EXPECT_EQ(mic.VY(), 0.0);
        }
    }
}

TEST_F(BallTest, HeldBallLosesItsVelocityAndStaysWhereTheMatchPutsIt) {
    struct Case {
        const char* reason;
        double vx, vy;
    };
    const Case cases[] = {
        {"a moving ball taken by a player", 6.5, -3.25},
        {"a held ball at rest", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ResetWorld();
        // The speed goes in before the holder, as when a rolling ball is caught. The fractions in
        // the spot would reveal a held ball being rounded to whole pixels.
        mic.SetReal(410.75, 220.5, c.vx, c.vy);
        mic.SetPlayer(4);
        mic.GetNext(World().rng);
        EXPECT_EQ(mic.VX(), 0.0);
        EXPECT_EQ(mic.VY(), 0.0);
        EXPECT_DOUBLE_EQ(mic.RealX(), 410.75) << "the holder, not the step, moves a held ball";
        EXPECT_DOUBLE_EQ(mic.RealY(), 220.5);
        EXPECT_EQ(mic.GetPlayer(), 4);
        mic.SetPlayer(-1);
        mic.GetNext(World().rng);
        EXPECT_DOUBLE_EQ(mic.RealX(), 410.75) << "freed again, it has no speed left";
        EXPECT_DOUBLE_EQ(mic.RealY(), 220.5);
    }
}

// ---------------------------------------------------------------------------------------
// The flicker: a step that begins on frame 1 goes back to 0 without a draw; a step that
// begins on frame 0 draws r % 10 and shows frame 1 on a 0.

TEST_F(BallTest, FlickerFollowsTheSeededDrawsAndNeverShowsFrameOneTwice) {
    struct Case {
        const char* reason;
        int holder;
        unsigned seed;
    };
    const Case cases[] = {
        {"a free ball flickers", -1, 7},
        {"a held ball flickers too", 9, 2024},
    };
    const int steps = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The draws in the order the rule takes them.
        Seed(c.seed);
        // A small model of the rule, run first on the same seed. Its draws are conditional: after
        // a frame 1 the next step takes none, so the number of draws depends on the results and
        // can't be worked out from the step count.
        std::vector<int> expected;
        int f = 0;
        for (int i = 0; i < steps; i++) {
            if (f > 0)
                f = 0;
            else
                f = NextDraw() % 10 == 0 ? 1 : 0;
            expected.push_back(f);
        }
        // The draw that follows the model's last one. After the ball's own run the generator must
        // give this same number, which catches an extra or missing draw even when the frames
        // agree.
        const long next_draw = NextDraw();

        ResetWorld();
        mic.SetReal(300, 200, 0, 0);
        mic.SetPlayer(c.holder);
        const int white = makecol(255, 255, 255), grey = makecol(200, 200, 200);
        // Seeded after the world is set up, so that the ball's first step takes the first draw of
        // the sequence, as the model did.
        Seed(c.seed);
        std::vector<int> shown;
        for (int i = 0; i < steps; i++) {
            // The picture is chosen by GetNext's return value and its middle pixel compared with
            // Frame(), so the two must agree. The fixture's ball is white there on frame 0 and
            // grey on frame 1.
            BITMAP* b = BallPicture(mic.GetNext(World().rng));
            shown.push_back(mic.Frame());
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(getpixel(b, 5, 5), mic.Frame() ? grey : white)
                << "GetNext returns the frame now shown, step " << i;
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(NextDraw(), next_draw) << "one draw per step that began on frame 0, no more";

        int ones = 0;
        for (int i = 0; i < steps; i++) {
            ones += shown[i];
            if (i > 0) {
                EXPECT_FALSE(shown[i] == 1 && shown[i - 1] == 1) << "frame 1 twice, step " << i;
            }
        }
        // Without a single frame 1 the check for repeats above would pass while testing nothing.
        EXPECT_GT(ones, 0) << "the seed must show the flicker at least once";
    }
}

TEST_F(BallTest, StepBeginningOnFrameOneMakesNoDraw) {
    const unsigned seed = 99;
    Seed(seed);
    const long first = NextDraw();
    mic.SetFrame(1);
    // The seed is set a second time to rewind the sequence. If the step drew, the next draw would
    // be the second number instead of `first`.
    Seed(seed);
    mic.GetNext(World().rng);
    EXPECT_EQ(mic.Frame(), 0);
    EXPECT_EQ(NextDraw(), first) << "the match's sequence is not shifted by this step";
}

// ---------------------------------------------------------------------------------------
// The integer position and the ball as constructed.

TEST_F(BallTest, IntegerPositionIsCutTowardZero) {
    struct Case {
        const char* reason;
        double real;
        int expected;
    };
    // The negative cases separate cutting from rounding down: -0.5 rounded down would be -1,
    // putting the ball outside while it still counts as on the line. Each value is tried on x and
    // then on y, with the other coordinate held at 50.
    const Case cases[] = {
        {"-0.5 is still 0: in play on the line", -0.5, 0},
        {"-0.9 is still 0", -0.9, 0},
        {"-1.0 is the first value below 0", -1.0, -1},
        {"-1.7 cuts up to -1, not down to -2", -1.7, -1},
        {"1.9 cuts down to 1", 1.9, 1},
        {"1280.9 is still on the line", 1280.9, 1280},
        {"1281 is past it", 1281.0, 1281},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        mic.SetReal(c.real, 50.0, 0, 0);
        EXPECT_EQ(mic.GetX(), c.expected);
        mic.SetReal(50.0, c.real, 0, 0);
        EXPECT_EQ(mic.GetY(), c.expected);
    }
}

TEST_F(BallTest, ConstructedBallStandsAtTheOriginHeldByPlayerZero) {
    HBall b;
    EXPECT_EQ(b.GetX(), 0);
    EXPECT_EQ(b.GetY(), 0);
    EXPECT_EQ(b.VX(), 0.0);
    EXPECT_EQ(b.VY(), 0.0);
    EXPECT_EQ(b.Frame(), 0);
    EXPECT_EQ(b.GetPlayer(), 0) << "not -1: the first restart frees it";
}

// ---------------------------------------------------------------------------------------
// Load: the two 11 x 11 frames are the top-left 22 x 11 of "ball.pcx", side by side.

TEST_F(BallTest, LoadCutsTwoFramesFromTheTopLeftOfThePicture) {
    const std::string dir = TempDir();
    // Larger than needed, every pixel its own colour, so a frame cut from the wrong
    // place, or stretched, shows.
    BITMAP* pic = create_bitmap(40, 20);
    // The largest parts are 39 * 6 = 234, 19 * 12 = 228 and 200, so none passes 255 and wraps. Red
    // alone tells the column and green the row.
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++) putpixel(pic, x, y, makecol(x * 6, y * 12, (x % 3) * 100));
    PALETTE pal;
    get_palette(pal);
    ASSERT_EQ(save_bitmap((dir + "/ball.pcx").c_str(), pic, pal), 0);
    destroy_bitmap(pic);

    // LoadBall takes no path, so the test must stand in the folder holding its own "ball.pcx"
    // before loading.
    InFolder in(dir);
    BallPictures pictures;
    ASSERT_TRUE(LoadBall(pictures));
    HBall b;
    BITMAP* frames[2] = {nullptr, nullptr};
    Seed(5);
    // Frame 1 comes only by a draw, so the ball is stepped until both pictures have been seen,
    // with a limit of 1000 steps. The new ball is held by player 0, which doesn't stop the
    // flicker.
    for (int i = 0; i < 1000 && !(frames[0] && frames[1]); i++) {
        BITMAP* got = pictures.frame[b.GetNext(World().rng)];
        frames[b.Frame()] = got;
    }
    // Column x of frame f comes from column 11 * f + x of the picture. For frame 1 and x 3 that is
    // column 14: red 84 and blue (14 % 3) * 100 = 200.
    for (int f = 0; f < 2; f++) {
        SCOPED_TRACE(f == 0 ? "frame 0: columns 0..10" : "frame 1: columns 11..21");
        ASSERT_NE(frames[f], nullptr);
        EXPECT_EQ(frames[f]->w, 11);
        EXPECT_EQ(frames[f]->h, 11);
        for (int y = 0; y < 11; y++)
            for (int x = 0; x < 11; x++)
                ASSERT_EQ(getpixel(frames[f], x, y), makecol((11 * f + x) * 6, y * 12, ((11 * f + x) % 3) * 100))
                    << "at " << x << "," << y;
    }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_EQ(b.GetW(), 11);
    EXPECT_EQ(b.GetH(), 11);
    UnloadBall(pictures);
}

// The folder has no "ball.pcx", and the failure must come back as a false result that the caller
// can act on.
TEST_F(BallTest, LoadWithoutThePictureFails) {
    InFolder in(TempDir());
    BallPictures b;
    EXPECT_FALSE(LoadBall(b));
}

} // namespace
