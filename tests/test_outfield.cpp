// The outfield players off the ball: the vertical drift toward home height and the
// horizontal rules of attack and defence at their limits. Part of unit_tests.
#include <gtest/gtest.h>

#include "tests/positioning_fixture.h"

namespace {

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
        Seed(seed);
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
    Seed(seed);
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
        Seed(seed);
        PositioningLoop(s, 20);
        ExpectAt(c.player, x, 100, go);
    }
}

} // namespace
