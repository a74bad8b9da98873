// The player: moves and turns through GO, the home position, and the eight sprites turned
// from the team's picture so that each one faces its direction code.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unistd.h>

#include "core/players.h"
#include "tests/fixture.h"
#include "view/sprites.h"

namespace {

const int kRed = 0, kBlue = 1;

// A team picture w x h: mask colour around a round body (red or blue) and a green marker
// on the figure's east side, so the way a sprite faces can be read from its pixels.
void WriteFigure(const std::string& path, int w, int h, int body) {
    // The marker ends up 5 in from the right edge: for w = 30 its centre is (25, 15), which is 10
    // east of the body's centre at 15. EachSpriteFacesItsDirectionCode relies on this distance.
    BITMAP* fig = create_bitmap(w, h);
    clear_to_color(fig, makecol(255, 0, 255));
    const int cx = w / 2, cy = h / 2;
    // Radius 7 covers x 8 to 22 in a picture 30 wide and leaves a gap before the marker at x 24 to
    // 26, so the two colours stay apart.
    circlefill(fig, cx, cy, 7, body == kRed ? makecol(255, 0, 0) : makecol(0, 0, 255));
    rectfill(fig, w - 6, cy - 1, w - 4, cy + 1, makecol(0, 255, 0));
    PALETTE pal;
    get_palette(pal);
    save_bitmap(path.c_str(), fig, pal);
    destroy_bitmap(fig);
}

// True when a green pixel lies within 2 pixels of (x, y).
bool GreenNear(BITMAP* b, double x, double y) {
    // Turning and rounding can shift the marker by a pixel or so, hence the 5 by 5 search. It
    // stays narrow enough to tell codes apart: at radius 10 two neighbouring places lie about 7.7
    // pixels apart, for example (25, 15) and (22, 8).
    const int green = makecol(0, 255, 0);
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
            if (px >= 0 && py >= 0 && px < b->w && py < b->h && getpixel(b, px, py) == green) return true;
        }
    return false;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
};

// ---------------------------------------------------------------------------------------
// GO and SetDef.

TEST_F(PlayerTest, GoTurnsToTheCodeAndAddsBothStepsAtOnce) {
    struct Case {
        const char* reason;
        int x, y, facing;
        int code, dx, dy;
        int ex, ey;
    };
    // The last two rows fix that GO does no clamping: 3 - 10 gives -7 and 1279 + 5 gives 1284, so
    // a caller that wants him on the field has to check that itself.
    const Case cases[] = {
        {"north-west by (-4, -5)", 100, 100, 0, 3, -4, -5, 96, 95},
        {"a step (0, 0) only turns him: south", 100, 100, 0, 6, 0, 0, 100, 100},
        {"turning back to east from west", 50, 60, 4, 0, 2, 0, 52, 60},
        {"nothing keeps him on the field: left and above", 3, 2, 0, 3, -10, -10, -7, -8},
        {"nor beyond 1280 and 640", 1279, 639, 0, 7, 5, 5, 1284, 644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        HPlayer p;
        p.SetXY(c.x, c.y);
        // A zero step sets the starting direction without moving him, so the second GO is seen to
        // replace it: from (50, 60) facing 4, GO(0, 2, 0) must end at (52, 60) facing 0.
        p.GO(c.facing, 0, 0);
        p.GO(c.code, c.dx, c.dy);
        EXPECT_EQ(p.GetX(), c.ex);
        EXPECT_EQ(p.GetY(), c.ey);
        EXPECT_EQ(p.GetGO(), c.code);
    }
}

// GO leaves him at (5 + 7, 6 + 8) = (12, 14), away from home on both axes, so the (200, 300) read
// afterwards can only come from SetDef. The home position itself must survive the move.
TEST_F(PlayerTest, SetDefGoesHomeAndKeepsTheFacingGoGave) {
    HPlayer p;
    p.SetDefXY(200, 300);
    p.SetXY(5, 6);
    p.GO(5, 7, 8);
    p.SetDef();
    EXPECT_EQ(p.GetX(), 200);
    EXPECT_EQ(p.GetY(), 300);
    EXPECT_EQ(p.GetGO(), 5);
    EXPECT_EQ(p.GetDefX(), 200);
    EXPECT_EQ(p.GetDefY(), 300);
}

TEST_F(PlayerTest, ConstructedPlayerFacesEastAtTheOriginWithHomeAtTheOrigin) {
    HPlayer p;
    EXPECT_EQ(p.GetX(), 0);
    EXPECT_EQ(p.GetY(), 0);
    EXPECT_EQ(p.GetGO(), 0);
    EXPECT_EQ(p.GetDefX(), 0);
    EXPECT_EQ(p.GetDefY(), 0);
}

// ---------------------------------------------------------------------------------------
// LoadPlayer: the sprite of code d shows the east-facing figure turned d * 45
// degrees counter-clockwise on the screen, so its marker points the way he runs.

TEST_F(PlayerTest, EachSpriteFacesItsDirectionCode) {
    const std::string dir = TempDir();
    WriteFigure(dir + "/player0.pcx", 30, 30, kRed);
    InFolder in(dir);
    PlayerPictures p;
    HPlayer man;
    ASSERT_TRUE(LoadPlayer(p, 0));

    struct Case {
        const char* reason;
        int code;
    };
    const Case cases[] = {
        {"0 east: the picture as drawn, marker on the right", 0},
        {"1 north-east: marker up and right", 1},
        {"2 north: marker at the top (a north runner faces north)", 2},
        {"3 north-west: marker up and left", 3},
        {"4 west: half a turn, marker on the left", 4},
        {"5 south-west: marker down and left", 5},
        {"6 south: marker at the bottom", 6},
        {"7 south-east: marker down and right", 7},
    };
    const double pi = std::acos(-1.0);
    const double c = 15, r = 10; // the marker's centre lies 10 east of the figure's centre
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reason);
        man.GO(k.code, 0, 0);
        BITMAP* s = p.sprite[man.GetGO()];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 30);
        EXPECT_EQ(s->h, 30);
        // All eight places are probed, so the marker must be in its own place and absent from the
        // other seven; a sprite turned clockwise would put code 1's marker at the place of code 7.
        for (int other = 0; other < 8; other++) {
            const double a = other * pi / 4; // screen y grows downwards
            const bool found = GreenNear(s, c + r * std::cos(a), c - r * std::sin(a));
            EXPECT_EQ(found, other == k.code) << "marker near the place of code " << other;
        }
        EXPECT_EQ(getpixel(s, 15, 15), makecol(255, 0, 0)) << "the body stays at the centre";
        // The corners are what a turn may leave unfilled: at 45 degrees the source picture does
        // not reach them, so they have to hold the mask colour, or a box would show around the
        // man.
        const int mask = makecol(255, 0, 255);
        EXPECT_EQ(getpixel(s, 0, 0), mask) << "outside the figure the sprite stays transparent";
        EXPECT_EQ(getpixel(s, 29, 29), mask);
        EXPECT_EQ(getpixel(s, 0, 29), mask);
        EXPECT_EQ(getpixel(s, 29, 0), mask);
    }
    UnloadPlayer(p);
}

// A quarter turn of a 40 by 24 picture would need 24 by 40. The sprite keeps 40 by 24 for each
// code, so code that places it need not know the facing.
TEST_F(PlayerTest, SpritesKeepThePictureSizeWhateverTheFacing) {
    const std::string dir = TempDir();
    WriteFigure(dir + "/player1.pcx", 40, 24, kBlue);
    InFolder in(dir);
    PlayerPictures p;
    HPlayer man;
    ASSERT_TRUE(LoadPlayer(p, 1));
    for (int code = 0; code < 8; code++) {
        SCOPED_TRACE(code);
        man.GO(code, 0, 0);
        EXPECT_EQ(p.sprite[man.GetGO()]->w, 40) << "a turned sprite is cut, not enlarged";
        EXPECT_EQ(p.sprite[man.GetGO()]->h, 24);
        EXPECT_EQ(p.w, 40);
        EXPECT_EQ(p.h, 24);
    }
    UnloadPlayer(p);
}

// Pixel (15, 15) is the centre of the turn and lies inside the body, so one probe reads the team
// colour for all eight codes.
TEST_F(PlayerTest, EveryTeamButZeroUsesTheSecondPicture) {
    const std::string dir = TempDir();
    WriteFigure(dir + "/player0.pcx", 30, 30, kRed);
    WriteFigure(dir + "/player1.pcx", 30, 30, kBlue);
    InFolder in(dir);
    struct Case {
        const char* reason;
        int team;
        int r, g, b; // body colour
    };
    const Case cases[] = {
        {"team 0 wears player0.pcx", 0, 255, 0, 0},
        {"team 1 wears player1.pcx", 1, 0, 0, 255},
        {"any other value, 5, wears player1.pcx", 5, 0, 0, 255},
        {"so does -1", -1, 0, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        PlayerPictures p;
        HPlayer man;
        ASSERT_TRUE(LoadPlayer(p, c.team));
        for (int code = 0; code < 8; code++) {
            man.GO(code, 0, 0);
            EXPECT_EQ(getpixel(p.sprite[man.GetGO()], 15, 15), makecol(c.r, c.g, c.b)) << "code " << code;
        }
        UnloadPlayer(p);
    }
}

TEST_F(PlayerTest, LoadFailsWhenTheTeamPictureIsMissing) {
    struct Case {
        const char* reason;
        bool has0, has1;
        int team;
        bool loads;
    };
    const Case cases[] = {
        {"no pictures at all, team 0", false, false, 0, false},
        {"no pictures at all, team 1", false, false, 1, false},
        {"only player1.pcx: team 0 fails", false, true, 0, false},
        {"only player1.pcx: team 1 loads", false, true, 1, true},
        {"only player0.pcx: team 5 fails, it wants player1.pcx", true, false, 5, false},
        {"only player0.pcx: team 0 loads", true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each row gets a new folder, so a picture written for an earlier row cannot make a later
        // load succeed.
        const std::string dir = TempDir();
        if (c.has0) WriteFigure(dir + "/player0.pcx", 30, 30, kRed);
        if (c.has1) WriteFigure(dir + "/player1.pcx", 30, 30, kBlue);
        InFolder in(dir);
        PlayerPictures p;
        EXPECT_EQ(LoadPlayer(p, c.team), c.loads);
        // UnloadPlayer runs after a failed load too, so it has to accept pictures that LoadPlayer
        // did not fill.
        UnloadPlayer(p);
    }
}

} // namespace
