// Draw's players: only those inside the window, the highlight ring, the sprite of each
// facing centred on the player, the shirt numbers, and who lies over whom. Part of unit_tests.
#include <gtest/gtest.h>

#include "tests/renderer_fixture.h"

namespace {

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

TEST_F(RendererTest, Player2sRingIsCyanAndTheReplayDrawsItAgain) {
    // Player 1's man 4 in yellow, player 2's man 15 in cyan, each ring on its own man only.
    BallAt(640, 320); // view (320, 80)
    hraci[4].SetXY(500, 200);
    hraci[15].SetXY(700, 300);
    Draw(0, 0, 4, 15);
    const int yellow = makecol(255, 255, 0), cyan = makecol(0, 255, 255);
    EXPECT_EQ(At(500 - 280, 200 - 40 - 15), yellow);
    EXPECT_EQ(At(700 - 280, 300 - 40 - 15), cyan);
    EXPECT_EQ(At(700 - 280 + 15, 300 - 40), cyan);
    EXPECT_EQ(CountDrawn(cyan, 320, 80), CountDrawn(yellow, 320, 80)) << "one ring of each, alike";
    // The instant replay draws the frame again from its numbers: the same pixels.
    BITMAP* again = create_bitmap(640, 480);
    DrawPicture(LastPicture(), again);
    int differ = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) differ += getpixel(again, x, y) != At(x, y);
    destroy_bitmap(again);
    EXPECT_EQ(differ, 0);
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
        ExpectPictureAt(PlayerSprite(c.index, hraci[c.index].GetGO()), cx - 15, cy - 15, 0, 0);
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

} // namespace
