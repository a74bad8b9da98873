// Draw: the view that follows the ball and stops at the pitch's edges, the ball beside its
// holder, the striped score panel with the two scores, the one ball step each frame takes,
// and itoa, which writes the numbers. Part of unit_tests.
#include <gtest/gtest.h>

#include "tests/renderer_fixture.h"

namespace {

// ---------------------------------------------------------------------------------------
// The view and the ball's place on the window.

TEST_F(RendererTest, ViewFollowsTheBallAndTheBallSitsBesideItsHolder) {
    struct Case {
        const char* reason;
        int bx, by;
        int facing; // of the holder; -1 for a free ball
        int view_x, view_y;
        int tx, ty; // the ball picture's top-left on the window
    };
    const Case cases[] = {
        {"free at (100, 100): view clamped up to (0, 0)", 100, 100, -1, 0, 0, 143, 135},
        {"free at the centre spot: view (320, 80)", 640, 320, -1, 320, 80, 363, 275},
        {"free at (1280, 640): view clamped down to (720, 240)", 1280, 640, -1, 720, 240, 603, 435},
        {"near the top only y is clamped", 1000, 100, -1, 680, 0, 363, 135},
        {"near the bottom-left x up and y down", 300, 600, -1, 0, 240, 343, 395},
        {"beyond the top-left corner flag", -30, -30, -1, 0, 0, 13, 5},
        {"held, holder facing 0 east", 640, 320, 0, 320, 80, 363, 275},
        {"held, holder facing 1 north-east", 640, 320, 1, 320, 80, 361, 268},
        {"held, holder facing 2 north", 640, 320, 2, 320, 80, 355, 267},
        {"held, holder facing 3 north-west", 640, 320, 3, 320, 80, 349, 269},
        {"held, holder facing 4 west", 640, 320, 4, 320, 80, 347, 274},
        {"held, holder facing 5 south-west", 640, 320, 5, 320, 80, 349, 281},
        {"held, holder facing 6 south", 640, 320, 6, 320, 80, 355, 283},
        {"held, holder facing 7 south-east", 640, 320, 7, 320, 80, 361, 281},
        {"held facing west with the view clamped", 100, 100, 4, 0, 0, 127, 134},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        BITMAP* frame0 = BallFrame0();
        const int holder = 6;
        if (c.facing >= 0) hraci[holder].GO(c.facing, 0, 0); // the holder himself stands off screen
        BallAt(c.bx, c.by, c.facing >= 0 ? holder : -1);
        Draw(0, 0, -1);
        ExpectView(c.view_x, c.view_y, c.tx, c.ty);
        ExpectPictureAt(frame0, c.tx, c.ty, c.view_x, c.view_y);
        EXPECT_EQ(mic.GetX(), c.bx) << "a ball at rest stays";
        EXPECT_EQ(mic.GetY(), c.by);
    }
}

// ---------------------------------------------------------------------------------------
// The score panel: grey lines on the even rows 0..38 over columns 540..639, light at the
// top, the pitch through the odd rows, and the two scores in white at (570, 10) and
// (620, 10).

TEST_F(RendererTest, ScorePanelStripesAndScores) {
    struct Case {
        const char* reason;
        int left, right;
        const char* left_text;
        const char* right_text;
    };
    const Case cases[] = {
        {"0 on the left, 12 on the right", 0, 12, "0", "12"},
        {"the order follows the arguments", 12, 0, "12", "0"},
        {"equal scores", 3, 3, "3", "3"},
    };
    const int white = makecol(255, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        BallAt(640, 320); // view (320, 80)
        Draw(c.left, c.right, -1);
        BITMAP* ref = create_bitmap(640, 480);
        clear_to_color(ref, 0);
        textout_ex(ref, font, c.left_text, 570, 10, white, -1);
        textout_ex(ref, font, c.right_text, 620, 10, white, -1);
        int mismatches = 0;
        for (int y = 0; y <= 45; y++)
            for (int x = 520; x < 640; x++) {
                int expected;
                if (getpixel(ref, x, y) == white)
                    expected = white;
                else if (x >= 540 && y <= 38 && y % 2 == 0)
                    expected = makecol(250 - 6 * y, 250 - 6 * y, 250 - 6 * y);
                else
                    expected = PitchColour(320 + x, 80 + y);
                if (At(x, y) != expected && mismatches++ < 5) ADD_FAILURE() << "panel pixel " << x << "," << y;
            }
        destroy_bitmap(ref);
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(At(600, 0), makecol(250, 250, 250)) << "the top line is grey 250";
        EXPECT_EQ(At(600, 38), makecol(22, 22, 22)) << "the last line is grey 22";
    }
}

// ---------------------------------------------------------------------------------------
// Each Draw takes one ball step, after the view is fixed from where the ball stood.

TEST_F(RendererTest, TwoDrawsMoveAFreeBallTwoSteps) {
    BITMAP* frames[2] = {BallFrame0(), BallFrame1()};
    const unsigned seed = 31;
    Seed(seed);
    const long r1 = NextDraw(), r2 = NextDraw(), r3 = NextDraw();
    const bool first_flickers = r1 % 10 == 0;
    // A step that begins on frame 1 draws nothing: the second step draws only if the
    // first showed frame 0.
    const long next_draw = first_flickers ? r2 : r3;
    const int frame_after = first_flickers ? 0 : (r2 % 10 == 0 ? 1 : 0);

    mic.SetReal(640, 320, 6, -3);
    mic.SetPlayer(-1);
    mic.SetFrame(0);
    Seed(seed);
    Draw(0, 0, -1);
    EXPECT_NEAR(mic.RealX(), 646, 1e-9);
    EXPECT_NEAR(mic.RealY(), 317, 1e-9);
    Draw(0, 0, -1);
    EXPECT_NEAR(mic.RealX(), 651.7, 1e-9);
    EXPECT_NEAR(mic.RealY(), 314.3, 1e-9);
    EXPECT_NEAR(mic.VX(), 5.4, 1e-9);
    EXPECT_NEAR(mic.VY(), -2.4, 1e-9);
    EXPECT_EQ(NextDraw(), next_draw) << "one ball step per Draw, and no other draw";
    EXPECT_EQ(mic.Frame(), frame_after);
    // The second frame's view comes from (646, 317), the ball is drawn where the step left
    // it: (651, 314) - view (326, 77) + the free ball's (3, -5) + the margin 40.
    ExpectView(326, 77, 368, 272);
    ExpectPictureAt(frames[mic.Frame()], 368, 272, 326, 77);
}

TEST(ItoaTest, WritesTheNumberInItsBaseIntoTheCallersBuffer) {
    struct Case {
        const char* reason;
        int value, base;
        const char* text;
    };
    const Case cases[] = {
        {"zero", 0, 10, "0"},
        {"two digits", 12, 10, "12"},
        {"negative", -45, 10, "-45"},
        {"the largest int", 2147483647, 10, "2147483647"},
        {"the smallest int", -2147483647 - 1, 10, "-2147483648"},
        {"binary, the longest text", -2147483647 - 1, 2, "-10000000000000000000000000000000"},
        {"hexadecimal", 255, 16, "ff"},
        {"base 36", 35, 36, "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        char out[ITOA_SIZE];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(itoa(c.value, out, c.base), out);
        EXPECT_STREQ(out, c.text);
    }
    char a[ITOA_SIZE], b[ITOA_SIZE];
    itoa(1, a, 10);
    itoa(2, b, 10);
    EXPECT_STREQ(a, "1") << "each call writes only its own buffer";
}

} // namespace
