// The positioning tests' shared pieces: players parked where no rule moves them, the ball
// placed, and checks of a player's spot. Included by test_positioning.cpp, test_keepers.cpp, test_outfield.cpp.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "control/positioning.h"
#include "core/players.h"
#include "tests/fixture.h"

// The first seed whose first draw taken modulo `mod` gives `want`.
inline unsigned SeedWhoseFirstDraw(int mod, int want) {
    for (unsigned seed = 1;; seed++)
        if (Draws(seed, 1)[0] % mod == want) return seed;
}

struct Spot {
    int x, y, go;
};
inline Spot At(int i) { return {hraci[i].GetX(), hraci[i].GetY(), hraci[i].GetGO()}; }

inline void ExpectAt(int i, int x, int y, int go) {
    EXPECT_EQ(hraci[i].GetX(), x) << "x of player " << i;
    EXPECT_EQ(hraci[i].GetY(), y) << "y of player " << i;
    EXPECT_EQ(hraci[i].GetGO(), go) << "facing of player " << i;
}

inline void ExpectUnmoved(int i, Spot was) { ExpectAt(i, was.x, was.y, was.go); }

// Puts player i at (x, y) on his home height, with his home x where the horizontal rule
// for `last_team` leaves him alone: attackers at their forward limit, defenders at the
// line 50 behind home.
inline void Park(int i, int x, int y, int last_team) {
    const int t = i <= 10 ? 0 : 1;
    int hx;
    if (t == 0)
        hx = last_team == 0 ? x - 600 : x + 50;
    else
        hx = last_team == 1 ? x + 600 : x - 50;
    hraci[i].SetXY(x, y);
    hraci[i].SetDefXY(hx, y);
}

inline void PlaceBall(int x, int y, int holder) {
    mic.SetReal(x, y, 0, 0);
    mic.SetPlayer(holder);
}

class Positioning : public ::testing::Test {
protected:
    Match& s = FreshState();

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
