// Whom a player passes to: the nearest team-mate whose bearing lies in the cone of the
// passer's facing, with the old bearing quirks near the horizontal.
// Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <vector>

#include "control/passing.h"
#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

namespace {

// Checks Prihraj against tables of positions: which team-mate the passer's facing selects, and at
// what distance. A test parks the other players out of the facing's cone, moves the few that
// matter, sets the facing with GO, then compares both the returned distance and the player index
// written through the reference argument. Players live in the global array hraci, so positions
// last until overwritten, and parking must come before placing. Indexes 0 to 10 are the home side
// and 11 to 21 the away side.
const int kPasser = 5;

// Everybody but the passer far from him in a direction that the cone of `code` leaves out:
// straight south (bearing 90, code 6), or straight north for a passer facing south.
void ParkOutsideCone(int code) {
    // The parked players stand 700 from the passer at (100, 100), so a test position farther away
    // than that is chosen only if the cone really excludes them.
    for (int i = 0; i < 22; i++)
        if (i != kPasser) hraci[i].SetXY(100, code == 6 ? -600 : 800);
}

class Passing : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        // ParkOutsideCone skips this player, so the position set here is the origin of the
        // bearings and distances in the tests that use it.
        hraci[kPasser].SetXY(100, 100);
    }
    // Prihraj for the home passer facing `code`; `who` receives the result.
    static int Pass(int code, int& who) {
        hraci[kPasser].GO(code, 0, 0);
        // The index goes in as the passer's own and must come back unchanged when nobody
        // qualifies.
        who = kPasser;
        return Prihraj(who, 0);
    }
};

TEST_F(Passing, BearingsAndCones) {
    struct Case {
        const char* why;
        int x, y; // the one team-mate in play, player 3; the passer at (100, 100)
        int code;
        bool accepted;
        // The distance is cut to a whole number: offsets 100 and 20 give 101.98, expected as 101.
        // Rows with accepted false hold a 0 that is never compared; they expect 65535.
        int distance;
    } cases[] = {
        {"bearing 11 is east", 200, 120, 0, true, 101},
        {"bearing 26 is south-east", 160, 130, 7, true, 67},
        {"bearing 26 is not east", 160, 130, 0, false, 0},
        {"straight up is bearing 270, north", 100, 0, 2, true, 100},
        {"straight up is not north-east", 100, 0, 1, false, 0},
        {"straight down is bearing 90, south", 100, 200, 6, true, 100},
        {"bearing 330 is east", 200, 40, 0, true, 116},
        {"bearing 330 is also north-east", 200, 40, 1, true, 116},
        {"bearing 330 is not north", 200, 40, 2, false, 0},
        {"due west on the row reads 0: east takes him", 0, 100, 0, true, 100},
        {"due west on the row reads 0: west does not", 0, 100, 4, false, 0},
        {"east and 1 above reads 180: west takes him", 200, 99, 4, true, 100},
        {"east and 1 above reads 180: east does not", 200, 99, 0, false, 0},
        {"west and 1 below reads 0: east takes him", 0, 101, 0, true, 100},
        {"west and 1 below reads 0: west does not", 0, 101, 4, false, 0},
        {"bearing 327 is north-east", 1100, -562, 1, true, 1199},
        {"bearing 327 is not east", 1100, -562, 0, false, 0},
        {"bearing 328 is east, the shared range", 1100, -537, 0, true, 1185},
        {"bearing 328 is north-east too", 1100, -537, 1, true, 1185},
        {"bearing 337 is east", 1100, -335, 0, true, 1090},
        {"bearing 337 is north-east too", 1100, -335, 1, true, 1090},
        {"bearing 338 is east", 1100, -314, 0, true, 1082},
        {"bearing 338 is not north-east", 1100, -314, 1, false, 0},
        {"bearing 22 is east", 1100, 514, 0, true, 1082},
        {"bearing 22 is not south-east", 1100, 514, 7, false, 0},
        {"bearing 23 is south-east", 1100, 535, 7, true, 1090},
        {"bearing 23 is not east", 1100, 535, 0, false, 0},
        {"west and below, truncated up to 158: west", -900, 514, 4, true, 1082},
        {"west and below, truncated up to 157: south-west, not west", -900, 535, 5, true, 1090},
        {"157 is not west", -900, 535, 4, false, 0},
        {"west and above, bearing 185: west", 0, 90, 4, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Parking again in each row also clears player 3's position from the row before.
        ParkOutsideCone(c.code);
        hraci[3].SetXY(c.x, c.y);
        int who;
        const int result = Pass(c.code, who);
        if (c.accepted) {
            EXPECT_EQ(who, 3);
            EXPECT_EQ(result, c.distance);
        } else {
            EXPECT_EQ(who, kPasser);
            EXPECT_EQ(result, 65535);
        }
    }
}

TEST_F(Passing, TeamMateOnThePassersSpotOnlyEastTakes) {
    for (int code = 0; code < 8; code++) {
        SCOPED_TRACE(testing::Message() << "facing " << code);
        ParkOutsideCone(code);
        hraci[8].SetXY(100, 100);
        int who;
        const int result = Pass(code, who);
        // Distance 0 is a valid result here, which is why finding nobody is reported as 65535 and
        // not as 0.
        EXPECT_EQ(who, code == 0 ? 8 : kPasser);
        EXPECT_EQ(result, code == 0 ? 0 : 65535);
    }
}

TEST_F(Passing, NearestInTheConeWins) {
    struct Placed {
        int who, x, y;
    };
    struct Case {
        const char* why;
        std::vector<Placed> placed;
        int code;
        int who, distance;
    } cases[] = {
        {"the nearer of two accepted, whatever the index", {{2, 400, 100}, {7, 200, 120}}, 0, 7, 101},
        {"100.98 and 100 both count as 100: the lower index stays",
         {{3, 200, 114}, {8, 200, 100}}, 0, 3, 100},
        {"a nearer team-mate outside the cone is passed over", {{2, 110, 130}, {7, 300, 100}}, 0, 7, 200},
        {"an away player in the cone is no team-mate", {{11, 150, 100}, {7, 300, 100}}, 0, 7, 200},
        {"the home goalkeeper can receive", {{0, 130, 100}, {9, 300, 100}}, 0, 0, 30},
        {"nobody in the cone, facing east: never himself", {}, 0, kPasser, 65535},
        {"nobody in the cone, facing west", {{4, 300, 100}}, 4, kPasser, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ParkOutsideCone(c.code);
        // Players not listed stay parked, so an empty list leaves no candidate.
        for (const auto& p : c.placed) hraci[p.who].SetXY(p.x, p.y);
        int who;
        // Pass must run before who is read, since it sets it. In the empty east-facing row, the
        // passer's own spot would count as east at distance 0, so he must be left out of the
        // search.
        EXPECT_EQ(Pass(c.code, who), c.distance);
        EXPECT_EQ(who, c.who);
    }
}

TEST_F(Passing, AwayTeamSearchesOnlyItsOwnPlayers) {
    // Passer 15 facing west; a home player nearer in the cone does not count; the away
    // goalkeeper 11 does.
    for (int i = 0; i < 22; i++) hraci[i].SetXY(100, 800);
    // The loop above moved all 22, home player 5 included, so the passer is placed only after it.
    hraci[15].SetXY(100, 100);
    hraci[15].GO(4, 0, 0);
    hraci[11].SetXY(0, 90);
    hraci[2].SetXY(50, 95);
    // Players 2 and 10 are about 50 and 60 away at bearings near 185 and 183, both nearer than 11,
    // whose 100.5 is cut to 100. Index 10 is the last home player, next to the away range, so a
    // search starting one too low would pick him.
    hraci[10].SetXY(40, 96);
    int who = 15;
    EXPECT_EQ(Prihraj(who, 1), 100);
    EXPECT_EQ(who, 11);
}

}  // namespace
