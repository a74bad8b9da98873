// The renderer tests' shared pieces: the patterned pitch, pictures expected at a place,
// the bigger screen and the fixture that parks everyone out of view. Included by test_renderer*.cpp.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"
#include "view/sprites.h"
#include "view/renderer.h"

// The fixture's pitch picture: every pixel tells where in the picture it lies.
inline int PitchColour(int px, int py) { return makecol(px & 255, py & 255, (px / 256) * 40); }

inline int At(int wx, int wy) { return getpixel(Fake().screen_bmp, wx, wy); }

// Frame 0 of the loaded ball.
inline BITMAP* BallFrame0() { return BallPicture(0); }

// Frame 1 of the loaded ball.
inline BITMAP* BallFrame1() { return BallPicture(1); }

// The picture has its top-left corner at window (tx, ty): its own pixels there, the pitch
// through its transparent ones and all round it.
inline void ExpectPictureAt(BITMAP* pic, int tx, int ty, int view_x, int view_y) {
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
inline void ExpectView(int view_x, int view_y, int ball_tx, int ball_ty) {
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
inline int CountDrawn(int colour, int view_x, int view_y) {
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
