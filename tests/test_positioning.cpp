// Team positioning: who runs at the ball, the goalkeepers' walk home, step-outs and
// shot-following, and the outfield players' second chase, vertical drift and the
// horizontal rules of attack and defence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "control/positioning.h"
#include "core/players.h"
#include "tests/fixture.h"

namespace {

// The first seed whose first draw taken modulo `mod` gives `want`.
unsigned SeedWhoseFirstDraw(int mod, int want) {
    for (unsigned seed = 1;; seed++)
        if (Draws(seed, 1)[0] % mod == want) return seed;
}

struct Spot {
    int x, y, go;
};
Spot At(int i) { return {hraci[i].GetX(), hraci[i].GetY(), hraci[i].GetGO()}; }

void ExpectAt(int i, int x, int y, int go) {
    EXPECT_EQ(hraci[i].GetX(), x) << "x of player " << i;
    EXPECT_EQ(hraci[i].GetY(), y) << "y of player " << i;
    EXPECT_EQ(hraci[i].GetGO(), go) << "facing of player " << i;
}

void ExpectUnmoved(int i, Spot was) { ExpectAt(i, was.x, was.y, was.go); }

// Puts player i at (x, y) on his home height, with his home x where the horizontal rule
// for `last_team` leaves him alone: attackers at their forward limit, defenders at the
// line 50 behind home.
void Park(int i, int x, int y, int last_team) {
    const int t = i <= 10 ? 0 : 1;
    int hx;
    if (t == 0)
        hx = last_team == 0 ? x - 600 : x + 50;
    else
        hx = last_team == 1 ? x + 600 : x - 50;
    hraci[i].SetXY(x, y);
    hraci[i].SetDefXY(hx, y);
}

void PlaceBall(int x, int y, int holder) {
    mic.SetReal(x, y, 0, 0);
    mic.SetPlayer(holder);
}

class Positioning : public ::testing::Test {
protected:
    MatchState s;

    // Every player still for this frame: outfield players along the bottom touchline far from
    // any ball these tests use, goalkeepers on their home spots in their goals; the human
    // steers home player 5 (parked too).
    void ParkAll(int last_team) {
        ResetWorld();
        s = MatchState();
        s.last_team = last_team;
        s.controlled = 5;
        for (int i = 0; i < 22; i++) Park(i, 60 + 110 * (i % 11), 600, last_team);
        hraci[0].SetXY(20, 320);
        hraci[0].SetDefXY(20, 320);
        hraci[11].SetXY(1260, 320);
        hraci[11].SetDefXY(1260, 320);
    }

    void SetUp() override {
        if (hraci[0].GetW() != 30 || hraci[11].GetW() != 30) UsePictures(30);
        ParkAll(0);
    }
};

// ---------------------------------------------------------------------------------------
// The chaser step

TEST_F(Positioning, ChaserIsTheAwayPlayerNearestUnlessAnAwayPlayerHoldsTheBall) {
    struct Case {
        const char* why;
        int holder, last_team;
        bool keeper11_nearest;
        int chaser;
    };
    const Case cases[] = {
        {"free ball, home side last on it: nearest away player", -1, 0, false, 14},
        {"free ball, away side last on it: still the nearest away player", -1, 1, false, 14},
        {"home holder: nearest away player", 4, 0, false, 14},
        {"away holder: nearest home outfield player, never goalkeeper 0", 14, 1, false, 4},
        {"goalkeeper 11 nearest a free ball", -1, 0, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        s.controlled = 5;
        PlaceBall(640, 320, c.holder);
        hraci[0].SetXY(640, 330); // the home goalkeeper nearest of all
        hraci[4].SetXY(600, 320);
        hraci[14].SetXY(560, 320);
        if (c.keeper11_nearest) hraci[11].SetXY(620, 320);
        const Spot was = At(c.chaser);

        // Every chaser here stands due west of the ball on its row: one step east of 3 or 4.
        const unsigned seed = 21;
        const long step = 3 + Draws(seed, 1)[0] % 2;
        srandom(seed);
        EXPECT_EQ(ChaserStep(s), c.chaser);
        ExpectAt(c.chaser, was.x + step, was.y, 0);
    }
}

TEST_F(Positioning, ChaserWhoIsBlockedOrSteeredStandsStillAllFrame) {
    struct Case {
        const char* why;
        int holder, last_team, blocked, controlled, chaser;
    };
    const Case cases[] = {
        {"blocked away chaser of a free ball", -1, 0, 14, 5, 14},
        {"blocked home chaser of an away holder", 14, 1, 4, 5, 4},
        {"the human's own player nearest an away holder", 14, 1, -1, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        PlaceBall(640, 320, c.holder);
        hraci[4].SetXY(600, 320);
        hraci[4].SetDefXY(600, 200); // off his home height: the loop would move him
        hraci[14].SetXY(560, 320);
        hraci[14].SetDefXY(560, 200);
        s.blocked = c.blocked;
        s.controlled = c.controlled;
        const Spot was = At(c.chaser);

        srandom(3);
        const int chaser = ChaserStep(s);
        EXPECT_EQ(chaser, c.chaser);
        PositioningLoop(s, chaser);
        ExpectUnmoved(c.chaser, was);
    }
}

TEST_F(Positioning, HumansChaserLeavesTheHolderToTheSecondChasers) {
    ParkAll(1);
    PlaceBall(640, 320, 14);
    hraci[14].SetXY(640, 320);
    hraci[4].SetXY(600, 320); // nearest home outfield player, and the human's
    s.controlled = 4;
    hraci[3].SetXY(700, 320); // 60 east of the ball: a second chaser
    Park(15, 700, 310, 1);    // away, 60 from the ball, but his side has it: no chase
    const Spot four = At(4), fifteen = At(15);

    // Player 3 is the only one to draw: a chase step west of 3 or 4.
    const unsigned seed = 8;
    const long step = 3 + Draws(seed, 1)[0] % 2;
    srandom(seed);
    const int chaser = ChaserStep(s);
    EXPECT_EQ(chaser, 4);
    PositioningLoop(s, chaser);
    ExpectUnmoved(4, four);
    ExpectAt(3, 700 - step, 320, 4);
    ExpectUnmoved(15, fifteen);
}

// ---------------------------------------------------------------------------------------
// Second chasers in the positioning loop

TEST_F(Positioning, SecondChasersAreWithin99AndOnTheSideThatLostTheBall) {
    struct Case {
        const char* why;
        int player, last_team, distance;
        bool chases;
    };
    const Case cases[] = {
        {"home player 99 away, away side had it", 3, 1, 99, true},
        {"home player 100 away", 3, 1, 100, false},
        {"away player 99 away, home side had it", 14, 0, 99, true},
        {"away player 100 away", 14, 0, 100, false},
        {"home player near, but home side had it", 3, 0, 40, false},
        {"away player near, but away side had it", 14, 1, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        PlaceBall(640, 320, -1);
        Park(c.player, 640 - c.distance, 320, c.last_team);
        const Spot was = At(c.player);

        const unsigned seed = 5;
        const long step = 3 + Draws(seed, 1)[0] % 2;
        srandom(seed);
        PositioningLoop(s, 20); // 20 is parked
        if (c.chases)
            ExpectAt(c.player, was.x + step, was.y, 0);
        else
            ExpectUnmoved(c.player, was);
    }
}

TEST_F(Positioning, LoopSkipsTheHumansBlockedChaserAndAwayHolder) {
    struct Case {
        const char* why;
        int player, holder, last_team, controlled, blocked, chaser;
    };
    // Each player stands 60 north of his home height far from the ball: he would step south.
    const Case cases[] = {
        {"the human's player", 3, -1, 0, 3, -1, 20},
        {"the chaser", 14, -1, 0, 5, -1, 14},
        {"the blocked player", 7, -1, 0, 5, 7, 20},
        {"the away holder", 16, 16, 1, 5, -1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        s.controlled = c.controlled;
        s.blocked = c.blocked;
        hraci[c.player].SetXY(900, 100);
        hraci[c.player].SetDefXY(900, 160);
        PlaceBall(c.holder == -1 ? 300 : 900, c.holder == -1 ? 450 : 100, c.holder);
        const Spot was = At(c.player);
        srandom(2);
        PositioningLoop(s, c.chaser);
        ExpectUnmoved(c.player, was);
    }
}

// ---------------------------------------------------------------------------------------
// The goalkeepers

TEST_F(Positioning, KeeperRuleWalksBothKeepersOnEachKeepersTurn) {
    struct Case {
        const char* why;
        int controlled, blocked, chaser;
        int runs;           // how often the keeper rule runs in the frame
        bool walk0, walk11; // whom it walks home
    };
    const Case cases[] = {
        {"nobody has shot, neither turn skipped: two steps each", 5, -1, 20, 2, true, true},
        {"goalkeeper 11 chasing: one run, on goalkeeper 0's turn, 11 not walked", 5, -1, 11, 1, true, false},
        {"the human steers goalkeeper 0: one run, still walking him", 0, -1, 20, 1, true, true},
        {"goalkeeper 0 blocked: one run", 5, 0, 20, 1, true, true},
        {"goalkeeper 0 steered and 11 chasing: no run", 0, -1, 11, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(0);
        s.controlled = c.controlled;
        s.blocked = c.blocked;
        PlaceBall(640, 320, -1);
        hraci[0].SetXY(40, 340);    // south-east of home (20, 320)
        hraci[11].SetXY(1240, 300); // north-west of home (1260, 320)

        // Goalkeeper 0 walks north-west, 11 south-east; the vertical step is drawn first.
        const unsigned seed = 77;
        const std::vector<long> d = Draws(seed, 8);
        size_t k = 0;
        int x0 = 40, y0 = 340, x11 = 1240, y11 = 300;
        for (int run = 0; run < c.runs; run++) {
            if (c.walk0) {
                y0 -= 2 + d[k++] % 3;
                x0 -= 2 + d[k++] % 3;
            }
            if (c.walk11) {
                y11 += 2 + d[k++] % 3;
                x11 += 2 + d[k++] % 3;
            }
        }
        srandom(seed);
        PositioningLoop(s, c.chaser);
        ExpectAt(0, x0, y0, c.walk0 && c.runs > 0 ? 3 : 0);
        ExpectAt(11, x11, y11, c.walk11 && c.runs > 0 ? 7 : 0);
    }
}

TEST_F(Positioning, KeepersStepOutAtAHolderInFrontOfTheirGoal) {
    struct Case {
        const char* why;
        int holder, bx, by, chaser;
        int outs11, outs0; // step-outs made by each goalkeeper
    };
    const Case cases[] = {
        {"home holder at (1100, 320): out on each of two runs", 4, 1100, 320, 20, 2, 0},
        {"ball y 301 is in the band", 4, 1100, 301, 20, 2, 0},
        {"ball y 339 is in the band", 4, 1100, 339, 20, 2, 0},
        {"ball y 300 is not", 4, 1100, 300, 20, 0, 0},
        {"ball y 340 is not", 4, 1100, 340, 20, 0, 0},
        {"ball x 1080 is not beyond 1080", 4, 1080, 320, 20, 0, 0},
        {"ball x 1081 is", 4, 1081, 320, 20, 2, 0},
        {"goalkeeper 11 chasing: the rule runs once and he is not walked", 4, 1100, 320, 11, 1, 0},
        {"free ball in front of goal: nobody steps out", -1, 1100, 320, 20, 0, 0},
        {"away holder in front of the right goal", 14, 1100, 320, 9, 0, 0},
        {"away holder at (150, 320): goalkeeper 0 out twice", 14, 150, 320, 9, 0, 2},
        {"ball x 199 is before 200", 14, 199, 320, 9, 0, 2},
        {"ball x 200 is not", 14, 200, 320, 9, 0, 0},
        {"ball y 300 in front of the left goal", 14, 150, 300, 9, 0, 0},
        {"ball y 340 in front of the left goal", 14, 150, 340, 9, 0, 0},
        {"home holder in front of the left goal", 4, 150, 320, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int last_team = c.holder > 10 ? 1 : 0;
        ParkAll(last_team);
        if (c.holder >= 0 && c.holder <= 10) s.controlled = c.holder;
        PlaceBall(c.bx, c.by, c.holder);
        if (c.holder != -1) hraci[c.holder].SetXY(c.bx, c.by);
        hraci[0].GO(6, 0, 0); // so that a step-out shows in the facing
        hraci[11].GO(6, 0, 0);

        // Both goalkeepers start at home, so the first run walks nobody. A keeper who stepped
        // out on the first run is walked back on the second (one draw), then steps out again.
        const unsigned seed = 40;
        const long back = 2 + Draws(seed, 1)[0] % 3;
        int x11 = 1260, x0 = 20;
        if (c.outs11 == 1) x11 = 1260 - 5;
        if (c.outs11 == 2) x11 = 1260 - 5 + back - 5;
        if (c.outs0 == 2) x0 = 20 + 5 - back + 5;
        srandom(seed);
        PositioningLoop(s, c.chaser);
        ExpectAt(11, x11, 320, c.outs11 ? 4 : 6);
        ExpectAt(0, x0, 320, c.outs0 ? 0 : 6);
    }
}

TEST_F(Positioning, AfterAShotTheOtherKeeperFollowsTheBallsHeightFacingTheField) {
    struct Case {
        const char* why;
        int shooting_team, ball_y, start_y, end_y;
        bool turns;
    };
    const Case cases[] = {
        {"ball above: up 5", 0, 200, 320, 315, true},
        {"ball below: down 5", 0, 400, 320, 325, true},
        {"ball 3 above: still a whole 5", 0, 317, 320, 315, true},
        {"ball level: no move, facing kept", 0, 320, 320, 320, false},
        {"away shot, ball above", 1, 200, 320, 315, true},
        {"away shot, ball below", 1, 400, 320, 325, true},
        {"away shot, ball level", 1, 320, 320, 320, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.shooting_team);
        s.shooting_team = c.shooting_team;
        PlaceBall(900, c.ball_y, -1);
        // The follower's own turn is skipped so that only the follow moves him.
        const int follower = c.shooting_team == 0 ? 11 : 0;
        int chaser = 20;
        if (follower == 11)
            chaser = 11;
        else
            s.controlled = 0;
        hraci[follower].SetY(c.start_y);
        hraci[follower].GO(6, 0, 0);
        srandom(9);
        PositioningLoop(s, chaser);
        EXPECT_EQ(hraci[follower].GetY(), c.end_y);
        EXPECT_EQ(hraci[follower].GetX(), follower == 11 ? 1260 : 20);
        EXPECT_EQ(hraci[follower].GetGO(), c.turns ? (follower == 11 ? 4 : 0) : 6);
    }
}

TEST_F(Positioning, NoFollowWhenTheShootingSidesKeeperSitsOut) {
    struct Case {
        const char* why;
        int shooting_team, controlled, chaser, follower;
    };
    const Case cases[] = {
        {"home shot, goalkeeper 0 steered by the human", 0, 0, 20, 11},
        {"away shot, goalkeeper 11 chasing", 1, 5, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.shooting_team);
        s.shooting_team = c.shooting_team;
        s.controlled = c.controlled;
        PlaceBall(900, 200, -1);
        const Spot was = At(c.follower); // on his home spot: the keeper rule leaves him there
        srandom(9);
        PositioningLoop(s, c.chaser);
        ExpectUnmoved(c.follower, was);
    }
}

TEST_F(Positioning, HomeShotInFlightFollowThenOutfieldThenKeeperRule) {
    ParkAll(0);
    s.shooting_team = 0;
    PlaceBall(1000, 200, -1);
    // Goalkeeper 0's turn: 11 follows to 315 facing west; 0 then attacks like an outfield
    // player (ball beyond 860: a step of 2-4 east, then one of 3-4). Goalkeeper 11's turn:
    // the keeper rule walks 0 west toward home and 11 south toward home.
    const unsigned seed = 31;
    const std::vector<long> d = Draws(seed, 4);
    const int x0 = 20 + (2 + d[0] % 3) + (3 + d[1] % 2) - (2 + d[2] % 3);
    const int y11 = 315 + 2 + d[3] % 3;
    srandom(seed);
    PositioningLoop(s, 20);
    ExpectAt(0, x0, 320, 4);
    ExpectAt(11, 1260, y11, 6);
}

// ---------------------------------------------------------------------------------------
// Outfield drift

TEST_F(Positioning, VerticalDriftTowardHomeHeight) {
    enum Kind { ABOVE, BELOW_MOVES, BELOW_WAITS, LEVEL };
    struct Case {
        const char* why;
        Kind kind;
    };
    const Case cases[] = {
        {"north of home: down 2-4 and 0-1 east, then the horizontal rule", ABOVE},
        {"south of home, first draw 0: up 2-4 facing south, and the turn ends", BELOW_MOVES},
        {"south of home, first draw 1: no vertical move, then the horizontal rule", BELOW_WAITS},
        {"on home height: no draw, the horizontal rule", LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(0);
        // Home player 3 far from the ball at x = def_x with the ball beyond 860: both
        // attacking rules apply once he is back in line.
        PlaceBall(900, 320, -1);
        const int hx = 300, hy = 100;
        const int y = c.kind == ABOVE ? hy - 60 : (c.kind == LEVEL ? hy : hy + 60);
        hraci[3].SetXY(hx, y);
        hraci[3].SetDefXY(hx, hy);

        const unsigned seed = c.kind == BELOW_MOVES ? SeedWhoseFirstDraw(2, 0)
                              : c.kind == BELOW_WAITS ? SeedWhoseFirstDraw(2, 1)
                                                       : 12;
        const std::vector<long> d = Draws(seed, 5);
        int x = hx, ny = y, go = 0;
        size_t k = 0;
        bool horizontal = true;
        if (c.kind == ABOVE) {
            ny += 2 + d[k++] % 3;
            x += d[k++] % 2;
        } else if (c.kind == BELOW_MOVES) {
            k++; // the 0 that sends him north
            ny -= 2 + d[k++] % 3;
            x += d[k++] % 2;
            go = 6;
            horizontal = false;
        } else if (c.kind == BELOW_WAITS) {
            k++;
        }
        if (horizontal) {
            x += 2 + d[k++] % 3;
            x += 3 + d[k++] % 2;
        }
        srandom(seed);
        PositioningLoop(s, 20);
        ExpectAt(3, x, ny, go);
    }
}

TEST_F(Positioning, AwayPlayersExtraPixelAlsoGoesEast) {
    ParkAll(0);
    PlaceBall(300, 450, -1);
    // Away defending, 50 east of home: no horizontal move, only the vertical one.
    hraci[14].SetXY(850, 100);
    hraci[14].SetDefXY(800, 160);
    // A seed whose sideways pixel is 1, so that a west pixel would show.
    unsigned seed = 1;
    std::vector<long> d = Draws(seed, 2);
    while (d[1] % 2 != 1) d = Draws(++seed, 2);
    srandom(seed);
    PositioningLoop(s, 20);
    ExpectAt(14, 851, 100 + 2 + d[0] % 3, 6);
}

TEST_F(Positioning, HorizontalRulesAtTheirLimits) {
    struct Case {
        const char* why;
        int player, last_team, ball_x, offset; // offset: x - def_x
        bool first, second;                    // which rules step him
    };
    const Case cases[] = {
        // home attacking: ball > 860 with x < def_x + 600, then ball > 430 with x < def_x + 350
        {"home attacking, ball 860: only the second rule", 3, 0, 860, 0, false, true},
        {"home attacking, ball 861: both rules", 3, 0, 861, 0, true, true},
        {"home attacking at def_x + 600: stops", 3, 0, 900, 600, false, false},
        {"home attacking at def_x + 599: first rule only", 3, 0, 900, 599, true, false},
        {"home attacking, ball 430: no rule", 3, 0, 430, 0, false, false},
        {"home attacking, ball 431: second rule", 3, 0, 431, 0, false, true},
        {"home attacking at def_x + 350, ball 500: stops", 3, 0, 500, 350, false, false},
        {"home attacking at def_x + 349, ball 500: second rule", 3, 0, 500, 349, false, true},
        {"home attacking at def_x + 348: the first step takes him to 350, x read afresh", 3, 0, 900, 348,
         true, false},
        // home defending: x > def_x - 50 steps west
        {"home defending at def_x - 50: stays", 3, 1, 640, -50, false, false},
        {"home defending at def_x - 49: west", 3, 1, 640, -49, true, false},
        {"home defending far behind: stays", 3, 1, 640, -300, false, false},
        // away attacking: ball < 430 with x > def_x - 350, then ball < 860 with x > def_x - 600
        {"away attacking, ball 430: only the second rule", 14, 1, 430, 0, false, true},
        {"away attacking, ball 429: both rules", 14, 1, 429, 0, true, true},
        {"away attacking, ball 860: no rule", 14, 1, 860, 0, false, false},
        {"away attacking, ball 859: second rule", 14, 1, 859, 0, false, true},
        {"away attacking at def_x - 350, ball 400: second rule only", 14, 1, 400, -350, false, true},
        {"away attacking at def_x - 349, ball 400: both", 14, 1, 400, -349, true, true},
        {"away attacking at def_x - 600: stops", 14, 1, 700, -600, false, false},
        {"away attacking at def_x - 599: second rule", 14, 1, 700, -599, false, true},
        // away defending: x < def_x + 50 steps east
        {"away defending at def_x + 50: stays", 14, 0, 640, 50, false, false},
        {"away defending at def_x + 49: east", 14, 0, 640, 49, true, false},
        {"away defending far behind: stays", 14, 0, 640, 300, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ParkAll(c.last_team);
        PlaceBall(c.ball_x, 320, -1);
        const int hx = 600;
        hraci[c.player].SetXY(hx + c.offset, 100); // on his home height, far from the ball
        hraci[c.player].SetDefXY(hx, 100);
        hraci[c.player].GO(6, 0, 0);

        const int t = c.player <= 10 ? 0 : 1;
        const bool attacking = c.last_team == t;
        const int dir = t == 0 ? (attacking ? 1 : -1) : (attacking ? -1 : 1);
        const unsigned seed = 55;
        const std::vector<long> d = Draws(seed, 2);
        size_t k = 0;
        int x = hx + c.offset;
        if (c.first) x += dir * (attacking ? 2 + d[k++] % 3 : 3 + d[k++] % 2);
        if (c.second) x += dir * (3 + d[k++] % 2);
        const int go = (c.first || c.second) ? (dir > 0 ? 0 : 4) : 6;
        srandom(seed);
        PositioningLoop(s, 20);
        ExpectAt(c.player, x, 100, go);
    }
}

} // namespace
