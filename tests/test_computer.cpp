// The away team on the ball: the goalkeeper's distribution, the outfield holder's
// dribble, his shot (trigger, aim, sound band, the goal-line case) and his pass search.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "control/computer.h"
#include "core/players.h"
#include "match/play.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

// A step toward a direction code, scaled: the offsets that put a team-mate well inside the
// cone of that facing (due west is taken 5 above the row, since the row itself reads east).
std::pair<int, int> Toward(int code, int scale) {
    static const int off[8][2] = {{100, 0},   {100, -100}, {0, -100}, {-100, -100},
                                  {-100, -5}, {-100, 100}, {0, 100},  {100, 100}};
    return {off[code][0] * scale, off[code][1] * scale};
}

class Computer : public ::testing::Test {
protected:
    Match& s = FreshState();

    void SetUp() override {
        if (hraci[0].GetW() != 30 || hraci[11].GetW() != 30) UsePictures(30);
        ResetWorld();
        s = MatchState();
        s.last_team = 1;
        s.controlled = 5;
        // Home players far off the field, away from the goal and from any holder; away
        // players due east of the field, where they lie in the east cone of any holder.
        for (int i = 0; i <= 10; i++) hraci[i].SetXY(-3000 - 10 * i, -3000);
        for (int i = 11; i <= 21; i++) hraci[i].SetXY(3000 + 10 * i, 320);
    }

    void Hold(int holder, int x, int y) {
        hraci[holder].SetXY(x, y);
        mic.SetReal(x, y, 0, 0);
        mic.SetPlayer(holder);
    }
};

// ---------------------------------------------------------------------------------------
// Goalkeeper 11

TEST_F(Computer, KeeperPassesToTheTeamMateInTheConeOfHisDrawnFacing) {
    const int facing[3] = {4, 3, 5};
    const int receiver[3] = {12, 13, 14};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k == 0 ? "facing west" : k == 1 ? "facing north-west" : "facing south-west");
        SetUp();
        Hold(11, 1240, 320);
        hraci[12].SetXY(1000, 315); // west
        hraci[13].SetXY(1100, 180); // north-west
        hraci[14].SetXY(1100, 460); // south-west
        const unsigned seed = SeedWhere(1, [&](const std::vector<long>& d) { return d[0] % 3 == k; });
        Seed(seed);
        AwayOnBall(s);
        const HPlayer& r = hraci[receiver[k]];
        EXPECT_EQ(hraci[11].GetGO(), facing[k]);
        EXPECT_EQ(hraci[11].GetX(), 1240); // a turn on the spot
        EXPECT_EQ(hraci[11].GetY(), 320);
        EXPECT_KICKED(1240, 320, r.GetX(), r.GetY());
        EXPECT_EQ(mic.GetPlayer(), -1);
        EXPECT_EQ(s.cooldown, 8);
    }
}

TEST_F(Computer, KeeperWithNobodyInHisConeKicksToX320AtADrawnHeight) {
    const int facing[3] = {4, 3, 5};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        SetUp();
        Hold(11, 1240, 320); // every team-mate lies east of him
        const unsigned seed = SeedWhere(2, [&](const std::vector<long>& d) { return d[0] % 3 == k; });
        const long height = Draws(seed, 2)[1] % 640;
        Seed(seed);
        AwayOnBall(s);
        EXPECT_EQ(hraci[11].GetGO(), facing[k]);
        EXPECT_KICKED(1240, 320, 320, height);
        EXPECT_EQ(mic.GetPlayer(), -1);
        EXPECT_EQ(s.cooldown, 8);
    }
}

TEST_F(Computer, KeeperReleasesTheBallInTheFrameHeTakesIt) {
    // A free ball rolls onto goalkeeper 11; the whole frame runs.
    for (int i = 0; i < 22; i++) hraci[i].SetDefXY(hraci[i].GetX(), hraci[i].GetY());
    hraci[11].SetXY(1240, 320);
    hraci[11].SetDefXY(1240, 320);
    mic.SetReal(1245, 325, 0, 0);
    mic.SetPlayer(-1);
    s.last_team = 0;
    Seed(4);
    FrameStepsPolled(s);
    EXPECT_EQ(s.last_team, 1);
    EXPECT_EQ(mic.GetPlayer(), -1);
    EXPECT_EQ(s.cooldown, 8);
    EXPECT_NE(mic.VX(), 0.0); // kicked into the home half
}

// ---------------------------------------------------------------------------------------
// The outfield holder: when he shoots, searches for a pass, or only dribbles

TEST_F(Computer, ShotOrPassSearchDependsOnTheNearestHomeOutfieldPlayer) {
    enum Outcome { SHOT, PASS, KEEPS };
    struct Case {
        const char* why;
        int hx, hy;          // the holder, before his dribble step
        int px, py;          // home player 3: the nearest home outfield player
        int ox, oy;          // home player 1, or off the field
        int kx, ky;          // goalkeeper 0
        Outcome outcome;
    };
    const Case cases[] = {
        {"nearest home outfield player 249 from the goal centre: shot", 700, 320, 249, 320, -3000, -3000,
         -3000, -3000, SHOT},
        {"250 from the goal centre: nothing", 700, 320, 250, 320, -3000, -3000, -3000, -3000, KEEPS},
        {"one within 249 of the goal, but another is nearer the ball", 700, 320, 650, 100, 100, 320, -3000,
         -3000, KEEPS},
        {"close to both goal and holder: the shot comes first", 200, 320, 195, 330, -3000, -3000, -3000, -3000,
         SHOT},
        {"goalkeeper 0 on the holder counts for nothing", 700, 320, 1000, 100, -3000, -3000, 698, 322, KEEPS},
        {"goalkeeper 0 by the goal counts for nothing", 700, 320, 1000, 100, -3000, -3000, 10, 320, KEEPS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        Hold(15, c.hx, c.hy);
        hraci[3].SetXY(c.px, c.py);
        hraci[1].SetXY(c.ox, c.oy);
        hraci[0].SetXY(c.kx, c.ky);
        hraci[16].SetXY(c.hx - 300, c.hy - 5); // a receiver due west, for a pass search
        Seed(6);
        AwayOnBall(s);
        if (c.outcome == SHOT) {
            EXPECT_EQ(mic.GetPlayer(), -1);
            EXPECT_EQ(s.cooldown, 3);
            EXPECT_EQ(s.shooting_team, 1);
            EXPECT_DOUBLE_EQ(mic.VX(), -55.0); // aimed 550 west of the ball, at shot speed
        } else {
            EXPECT_EQ(mic.GetPlayer(), 15);
            EXPECT_EQ(s.cooldown, 0);
            EXPECT_EQ(s.shooting_team, -1);
            EXPECT_EQ(mic.VX(), 0.0);
        }
    }
}

TEST_F(Computer, PassSearchOnlyWhenPressedWithin19AfterTheDribble) {
    struct Case {
        const char* why;
        int gap; // presser's distance from the holder after the holder's dribble step
        bool search;
    };
    const Case cases[] = {{"pressed at 19", 19, true}, {"20 away", 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        Hold(15, 700, 320);
        hraci[16].SetXY(400, 315); // due west
        const unsigned seed = 14;
        const long step = 2 + Draws(seed, 1)[0] % 3; // the dribble: straight west on the row
        hraci[3].SetXY(700 - step, 320 - c.gap);
        Seed(seed);
        AwayOnBall(s);
        EXPECT_EQ(hraci[15].GetX(), 700 - step);
        if (c.search) {
            EXPECT_EQ(mic.GetPlayer(), -1);
            EXPECT_EQ(s.cooldown, 8);
            EXPECT_KICKED(700, 320, 400, 315);
        } else {
            EXPECT_EQ(mic.GetPlayer(), 15);
            EXPECT_EQ(s.cooldown, 0);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The shot

TEST_F(Computer, ShotFromTheCentreSpotWorkedExample) {
    // From (640, 320), middle aim with r % 20 = 0 (ty 310): lift (10 * 550) / 640 = 8, so the
    // ball goes toward (90, y - 8) with y the holder's y after his dribble (still 320).
    Hold(15, 640, 320);
    hraci[3].SetXY(100, 320);
    const unsigned seed = SeedWhere(3, [](const std::vector<long>& d) { return d[1] % 3 == 2 && d[2] % 20 == 0; });
    const long step = 2 + Draws(seed, 1)[0] % 3;
    Seed(seed);
    AwayOnBall(s);
    EXPECT_EQ(hraci[15].GetX(), 640 - step);
    EXPECT_EQ(hraci[15].GetY(), 320);
    EXPECT_SHOT(640, 320, 90, 312);
    EXPECT_EQ(mic.GetPlayer(), -1);
    EXPECT_EQ(s.cooldown, 3);
    EXPECT_EQ(s.shooting_team, 1);
}

TEST_F(Computer, ShotAimsByTheNorthPostTheSouthPostOrTheMiddle) {
    struct Case {
        const char* why;
        int k, base, spread;
    };
    const Case cases[] = {
        {"k 0: 238 to 257", 0, 238, 20},
        {"k 1: 382 to 388, seven heights", 1, 382, 7},
        {"k 2: 310 to 329", 2, 310, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        // Above the goal, so the holder dribbles south-west (vertical step drawn first) and
        // ends below the ball; the lift's numerator is negative and truncates toward zero.
        Hold(15, 640, 250);
        hraci[3].SetXY(100, 250);
        const unsigned seed = SeedWhere(3, [&](const std::vector<long>& d) { return d[2] % 3 == c.k; });
        const std::vector<long> d = Draws(seed, 4);
        const int hy = 250 + 2 + static_cast<int>(d[0] % 3);
        const int hx = 640 - 2 - static_cast<int>(d[1] % 3);
        const int ty = c.base + static_cast<int>(d[3] % c.spread);
        const int lift = (250 - ty) * 550 / 640; // C++ division truncates toward zero
        Seed(seed);
        AwayOnBall(s);
        EXPECT_EQ(hraci[15].GetX(), hx);
        EXPECT_EQ(hraci[15].GetY(), hy);
        EXPECT_DOUBLE_EQ(mic.VX(), -55.0);
        EXPECT_DOUBLE_EQ(mic.VY(), (hy - lift - 250) / 10.0);
    }
}

TEST_F(Computer, ShotSoundOnlyFromTheShootingBand) {
    struct Case {
        const char* why;
        int x; // the holder's x after his dribble step
        bool sound;
    };
    const Case cases[] = {
        {"x 200 is silent", 200, false}, {"x 201 sounds", 201, true}, {"x 479 sounds", 479, true},
        {"x 480 is silent", 480, false}, {"x 700, far out, is silent", 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        const unsigned seed = 19;
        const int step = 2 + static_cast<int>(Draws(seed, 1)[0] % 3);
        Hold(15, c.x + step, 320);
        hraci[3].SetXY(100, 320); // within 249 of the goal centre
        Seed(seed);
        AwayOnBall(s);
        ASSERT_EQ(hraci[15].GetX(), c.x);
        ASSERT_EQ(s.cooldown, 3); // a shot in every case
        if (c.sound)
            EXPECT_EQ(Told().sounds, (std::vector<std::pair<int, int>>{{7, 1000}}));
        else
            EXPECT_TRUE(Told().sounds.empty());
    }
}

TEST_F(Computer, ShotFromABallOnTheLeftGoalLineIsFlat) {
    // The ball held exactly on x 0: no distance to aim over, lift 0, aimed at (-550, holder y).
    // One pixel further in, the rule stands and the lift is whole.
    struct Case {
        const char* why;
        int bx;
    };
    const Case cases[] = {{"ball on the goal line", 0}, {"ball one pixel in", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        Hold(15, c.bx, 100);
        hraci[3].SetXY(50, 100); // 225 from the goal centre
        const unsigned seed = 23;
        const std::vector<long> d = Draws(seed, 4);
        // At x 0 the holder walks straight south (one draw); at x 1, south-west (two).
        const int hy = 100 + 2 + static_cast<int>(d[0] % 3);
        const size_t k = c.bx == 0 ? 1 : 2;
        const long kind = d[k] % 3;
        const int ty = kind == 0 ? 238 + d[k + 1] % 20 : kind == 1 ? 382 + d[k + 1] % 7 : 310 + d[k + 1] % 20;
        const int lift = c.bx == 0 ? 0 : (100 - ty) * 550 / c.bx;
        Seed(seed);
        AwayOnBall(s);
        EXPECT_EQ(hraci[15].GetY(), hy);
        EXPECT_DOUBLE_EQ(mic.VX(), -55.0);
        EXPECT_DOUBLE_EQ(mic.VY(), (hy - lift - 100) / 10.0);
        EXPECT_EQ(mic.GetPlayer(), -1);
    }
}

// ---------------------------------------------------------------------------------------
// The pass search

class PassSearch : public Computer {
protected:
    // Holder 15 at (700, 320), pressed by home player 3; he dribbles 2 to 4 west first.
    void Pressed() {
        SetUp();
        Hold(15, 700, 320);
        hraci[3].SetXY(700, 330);
    }
    void Place(int i, int code, int scale) {
        const auto o = Toward(code, scale);
        hraci[i].SetXY(700 + o.first, 320 + o.second);
    }
    void ExpectPassTo(int receiver, int code) {
        EXPECT_EQ(hraci[15].GetGO(), code);
        EXPECT_EQ(mic.GetPlayer(), -1);
        EXPECT_EQ(s.cooldown, 8);
        EXPECT_KICKED(700, 320, hraci[receiver].GetX(), hraci[receiver].GetY());
    }
};

TEST_F(PassSearch, FacingsAreTriedWestNorthWestSouthWestNorthSouthSouthEastNorthEastEast) {
    struct Case {
        const char* why;
        int earlier, later; // codes: a far team-mate in the earlier cone, a near one in the later
    };
    const Case cases[] = {
        {"west before east", 4, 0},         {"north-west before south-west", 3, 5},
        {"south-west before north", 5, 2},  {"north before south", 2, 6},
        {"south before south-east", 6, 7},  {"south-east before north-east", 7, 1},
        {"north-east before east", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Pressed();
        Place(12, c.earlier, 2);
        Place(13, c.later, 1);
        Seed(7);
        AwayOnBall(s);
        ExpectPassTo(12, c.earlier);
    }
}

TEST_F(PassSearch, EastIsTheLastTry) {
    Pressed();
    Place(12, 0, 1);
    Seed(7);
    AwayOnBall(s);
    ExpectPassTo(12, 0);
}

TEST_F(PassSearch, GoalkeeperElevenIsPassedOverForTheNextFacing) {
    // 11 is the nearest in the west cone, 12 farther in it, 13 north-west: the west try names
    // 11 and is given up; 12 is never considered; the north-west try finds 13.
    Pressed();
    Place(11, 4, 1);
    Place(12, 4, 2);
    Place(13, 3, 2);
    Seed(7);
    AwayOnBall(s);
    ExpectPassTo(13, 3);
}

TEST_F(PassSearch, WhenEveryTryFailsHeKeepsTheBallFacingEast) {
    // Goalkeeper 11 at a bearing of about 331 lies in both the east and north-east cones,
    // nearer than every other team-mate, all of whom stand beyond him on the same line.
    Pressed();
    int k = 1;
    for (int i = 11; i <= 21; i++)
        if (i != 15) hraci[i].SetXY(700 + 200 * k, 320 - 115 * k), k++;
    Seed(7);
    AwayOnBall(s);
    EXPECT_EQ(mic.GetPlayer(), 15);
    EXPECT_EQ(hraci[15].GetGO(), 0);
    EXPECT_EQ(s.cooldown, 0);
    EXPECT_EQ(mic.VX(), 0.0);
    EXPECT_EQ(mic.VY(), 0.0);
}

} // namespace
