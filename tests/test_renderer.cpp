// Draw: the view that follows the ball and stops at the pitch's edges, the ball beside its
// holder, the players inside the window with their numbers and the highlight ring, the
// striped score panel with the two scores, and the one ball step each frame takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/players.h"
#include "tests/fixture.h"
#include "view/renderer.h"

namespace {

// The fixture's pitch picture: every pixel tells where in the picture it lies.
int PitchColour(int px, int py) { return makecol(px & 255, py & 255, (px / 256) * 40); }

int At(int wx, int wy) { return getpixel(Fake().screen_bmp, wx, wy); }

// Frame 0 of the loaded ball, taken from a copy so the real ball neither moves nor draws.
BITMAP* BallFrame0() {
    HBall copy = mic;
    copy.SetPlayer(0);
    copy.SetFrame(1); // a step from frame 1 shows frame 0 and makes no draw
    return copy.GetNext();
}

// Frame 1 of the loaded ball (uses the random generator; call before seeding).
BITMAP* BallFrame1() {
    HBall copy = mic;
    copy.SetPlayer(0);
    for (int i = 0; i < 10000; i++) {
        copy.SetFrame(0);
        BITMAP* b = copy.GetNext();
        if (copy.Frame() == 1) return b;
    }
    return nullptr;
}

// The picture has its top-left corner at window (tx, ty): its own pixels there, the pitch
// through its transparent ones and all round it.
void ExpectPictureAt(BITMAP* pic, int tx, int ty, int view_x, int view_y) {
    ASSERT_NE(pic, nullptr);
    const int mask = makecol(255, 0, 255);
    int mismatches = 0;
    for (int dy = -1; dy <= pic->h; dy++)
        for (int dx = -1; dx <= pic->w; dx++) {
            const int wx = tx + dx, wy = ty + dy;
            const bool inside = dx >= 0 && dy >= 0 && dx < pic->w && dy < pic->h;
            const int own = inside ? getpixel(pic, dx, dy) : mask;
            const int expected = own != mask ? own : PitchColour(view_x + wx, view_y + wy);
            if (At(wx, wy) != expected && mismatches++ < 3)
                ADD_FAILURE() << "picture pixel " << dx << "," << dy << " at window " << wx << "," << wy;
        }
    EXPECT_EQ(mismatches, 0);
}

// The background shows the pitch picture from (view_x, view_y), sampled on a grid that
// keeps clear of the ball's picture and of the score panel.
void ExpectView(int view_x, int view_y, int ball_tx, int ball_ty) {
    int mismatches = 0;
    for (int wy = 0; wy < 480; wy += 23)
        for (int wx = 0; wx < 640; wx += 29) {
            if (wx >= 540 && wy <= 39) continue;
            if (wx >= ball_tx - 1 && wx <= ball_tx + 11 && wy >= ball_ty - 1 && wy <= ball_ty + 11) continue;
            if (At(wx, wy) != PitchColour(view_x + wx, view_y + wy) && mismatches++ < 3)
                ADD_FAILURE() << "window " << wx << "," << wy << " is not pitch pixel "
                              << view_x + wx << "," << view_y + wy;
        }
    EXPECT_EQ(mismatches, 0);
}

// Pixels of the colour that Draw put there, not counting pitch pixels that happen to be it.
int CountDrawn(int colour, int view_x, int view_y) {
    int n = 0;
    BITMAP* s = Fake().screen_bmp;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            n += getpixel(s, x, y) == colour && PitchColour(view_x + x, view_y + y) != colour;
    return n;
}

// A bigger screen for one test: Draw fills the screen it is given, so players whose
// pictures fall beyond the 640 x 480 window become visible.
class BigScreen {
public:
    BigScreen() : old_(Fake().screen_bmp), big_(create_bitmap(800, 600)) {
        clear_to_color(big_, 0);
        Fake().screen_bmp = big_;
    }
    ~BigScreen() {
        Fake().screen_bmp = old_;
        destroy_bitmap(big_);
    }

private:
    BITMAP* old_;
    BITMAP* big_;
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's pictures: 30 x 30 players and the patterned pitch.
        if (!pitch || pitch->w != 1360 || pitch->h != 720 || getpixel(pitch, 1000, 600) != PitchColour(1000, 600) ||
            getpixel(pitch, 300, 77) != PitchColour(300, 77) || hraci[0].GetW() != 30 || hraci[21].GetW() != 30)
            UsePictures(30);
        ResetWorld();
        for (auto& p : hraci) p.SetXY(-5000, -5000); // nobody in view unless a test puts him there
        clear_to_color(Fake().screen_bmp, 0);
    }

    // A ball at rest at (x, y), drawn with frame 0 (no flicker, no draw).
    static void BallAt(int x, int y, int holder = -1) {
        mic.SetReal(x, y, 0, 0);
        mic.SetPlayer(holder);
        mic.SetFrame(1);
    }
};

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
// The window test: players strictly inside view - 40 .. view + 640 (x) and view - 40 ..
// view + 480 (y) are drawn. A screen larger than the window shows the ones whose
// pictures lie beyond its right and bottom edges.

TEST_F(RendererTest, OnlyPlayersInsideTheWindowTestAreDrawn) {
    BigScreen big;
    struct Case {
        const char* reason;
        int px, py;
        bool drawn;
    };
    const Case cases[] = {
        {"x -40 is out", -40, 100, false},
        {"x -39 is in", -39, 100, true},
        {"x 639 is in", 639, 100, true},
        {"x 640 is out", 640, 100, false},
        {"y -40 is out", 100, -40, false},
        {"y -39 is in", 100, -39, true},
        {"y 479 is in", 100, 479, true},
        {"y 480 is out", 100, 480, false},
    };
    const int red = makecol(255, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        BallAt(100, 100); // view (0, 0)
        hraci[3].SetXY(c.px, c.py);
        Draw(0, 0, 3);
        const int cx = c.px + 40, cy = c.py + 40; // where his picture's centre falls
        EXPECT_EQ(At(cx, cy), c.drawn ? red : PitchColour(cx, cy)) << "his body at " << cx << "," << cy;
        EXPECT_EQ(CountDrawn(makecol(255, 255, 0), 0, 0) > 0, c.drawn) << "his ring comes with him";
    }
}

// ---------------------------------------------------------------------------------------
// The ring: yellow, radius 15, around the highlighted player only when he is drawn.

TEST_F(RendererTest, RingGoesAroundTheHighlightedPlayerInView) {
    struct Case {
        const char* reason;
        int highlight;
        int px, py; // player 4, with the view at (320, 80)
        bool ring;
    };
    const Case cases[] = {
        {"the highlighted player in view", 4, 500, 200, true},
        {"-1 circles nobody", -1, 500, 200, false},
        {"an index that is no player circles nobody", 22, 500, 200, false},
        {"highlighted but just left of the window: no ring", 4, 280, 200, false},
        {"highlighted but just above the window: no ring", 4, 500, 40, false},
    };
    const int yellow = makecol(255, 255, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        BallAt(640, 320); // view (320, 80): no yellow in that part of the pitch
        hraci[4].SetXY(c.px, c.py);
        hraci[3].SetXY(700, 300); // another player in view, never circled here
        Draw(0, 0, c.highlight);
        const int cx = c.px - 320 + 40, cy = c.py - 80 + 40;
        if (c.ring) {
            EXPECT_EQ(At(cx, cy - 15), yellow);
            EXPECT_EQ(At(cx - 15, cy), yellow);
            EXPECT_EQ(At(cx + 15, cy), yellow);
            EXPECT_EQ(At(cx, cy + 15), yellow);
            EXPECT_EQ(At(cx + 16, cy), PitchColour(cx + 16 + 320, cy + 80)) << "radius 15, not more";
            int near3 = 0; // player 3 stands at window (420, 260)
            for (int y = 240; y <= 280; y++)
                for (int x = 400; x <= 440; x++) near3 += At(x, y) == yellow;
            EXPECT_EQ(near3, 0) << "only the highlighted player is circled";
        } else {
            EXPECT_EQ(CountDrawn(yellow, 320, 80), 0);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Players: centred on their position, the sprite of their facing, red shirt numbers.

TEST_F(RendererTest, PlayerIsCentredWithTheSpriteOfHisFacing) {
    struct Case {
        const char* reason;
        int index, facing;
        int r, g, b;          // body colour of his team
        int mark_dx, mark_dy; // where the marker lies from his centre
    };
    const Case cases[] = {
        {"home player facing east", 2, 0, 255, 0, 0, 10, 0},
        {"home player facing north", 2, 2, 255, 0, 0, 0, -10},
        {"away player facing west", 13, 4, 0, 0, 255, -10, 0},
        {"away player facing south", 13, 6, 0, 0, 255, 0, 10},
    };
    const int green = makecol(0, 255, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        BallAt(100, 100); // view (0, 0)
        hraci[c.index].SetXY(400, 200);
        hraci[c.index].GO(c.facing, 0, 0);
        Draw(0, 0, -1);
        const int cx = 440, cy = 240;
        EXPECT_EQ(At(cx, cy), makecol(c.r, c.g, c.b));
        int greens = 0;
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++) greens += At(cx + c.mark_dx + dx, cy + c.mark_dy + dy) == green;
        EXPECT_GT(greens, 0) << "the marker shows the way he faces";
        // The 30 x 30 sprite of his facing, centred: top-left 15 up and left of him.
        ExpectPictureAt(hraci[c.index].GetBitmap(), cx - 15, cy - 15, 0, 0);
    }
}

TEST_F(RendererTest, ShirtNumberIsTheIndexFortyLeftAndTwentyAboveThePlayer) {
    struct Case {
        const char* reason;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {"the home goalkeeper shows 0", 0, "0"},
        {"the away goalkeeper shows 11", 11, "11"},
        {"the last away player shows 21", 21, "21"},
    };
    const int red = makecol(255, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        BallAt(100, 100); // view (0, 0)
        hraci[c.index].SetXY(300, 300);
        Draw(0, 0, -1);
        BITMAP* ref = create_bitmap(640, 480);
        clear_to_color(ref, 0);
        textout_ex(ref, font, c.text, 300, 320, red, -1);
        int mismatches = 0, lit = 0;
        for (int y = 312; y < 334; y++) // clear of his sprite, which starts at (325, 325)
            for (int x = 292; x < 322; x++) {
                const bool want = getpixel(ref, x, y) == red;
                lit += want;
                if ((At(x, y) == red) != want) mismatches++;
            }
        destroy_bitmap(ref);
        EXPECT_GT(lit, 0);
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(RendererTest, PlayersLieOverTheBallAndHigherIndicesOverLower) {
    BallAt(640, 320); // ball picture's centre at window (368, 280)
    hraci[3].SetXY(648, 320); // his centre on the ball's centre
    Draw(0, 0, -1);
    EXPECT_EQ(At(368, 280), makecol(255, 0, 0)) << "the home player covers the ball";

    SetUp();
    BallAt(640, 320);
    hraci[14].SetXY(648, 320);
    hraci[3].SetXY(650, 320);
    Draw(0, 0, -1);
    EXPECT_EQ(At(369, 280), makecol(0, 0, 255)) << "player 14 is drawn after player 3";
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
    srandom(seed);
    const long r1 = random(), r2 = random(), r3 = random();
    const bool first_flickers = r1 % 10 == 0;
    // A step that begins on frame 1 draws nothing: the second step draws only if the
    // first showed frame 0.
    const long next_draw = first_flickers ? r2 : r3;
    const int frame_after = first_flickers ? 0 : (r2 % 10 == 0 ? 1 : 0);

    mic.SetReal(640, 320, 6, -3);
    mic.SetPlayer(-1);
    mic.SetFrame(0);
    srandom(seed);
    Draw(0, 0, -1);
    EXPECT_NEAR(mic.RealX(), 646, 1e-9);
    EXPECT_NEAR(mic.RealY(), 317, 1e-9);
    Draw(0, 0, -1);
    EXPECT_NEAR(mic.RealX(), 651.7, 1e-9);
    EXPECT_NEAR(mic.RealY(), 314.3, 1e-9);
    EXPECT_NEAR(mic.VX(), 5.4, 1e-9);
    EXPECT_NEAR(mic.VY(), -2.4, 1e-9);
    EXPECT_EQ(random(), next_draw) << "one ball step per Draw, and no other draw";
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
