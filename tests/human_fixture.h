// The human-control tests' shared pieces: everybody parked far away, team-mates out of a
// pass cone, a ball held, and the fixture whose keys a test holds. Included by
// test_human*.cpp and test_possession.cpp.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/players.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"

// Everybody far away, each on his own spot, home position where he stands.
inline void ParkEveryone() {
    for (int i = 0; i < 22; i++) {
        hraci[i].SetXY(3000 + 100 * i, 3000 + 50 * i);
        hraci[i].SetDefXY(3000 + 100 * i, 3000 + 50 * i);
    }
}

// The home players other than `passer` far from him where the cone of `code` leaves them
// out: straight south (bearing 90), or straight north for a passer facing south.
inline void ParkOutsideCone(int passer, int code) {
    const int x = hraci[passer].GetX(), y = hraci[passer].GetY();
    for (int i = 0; i <= 10; i++)
        if (i != passer) hraci[i].SetXY(x, code == 6 ? y - 700 : y + 700);
}

inline void HoldBall(int holder, int x, int y) {
    hraci[holder].SetXY(x, y);
    mic.SetReal(x, y, 0, 0);
    mic.SetPlayer(holder);
}

class Human : public ::testing::Test {
protected:
    Match& s = FreshState();
    void SetUp() override {
        if (hraci[0].GetW() != 30 || hraci[11].GetW() != 30) UsePictures(30);
        ResetWorld();
        ParkEveryone();
    }
    // The human steers `who`, standing at (x, y) facing `code`, his team-mates out of his cone.
    void Steer(int who, int x, int y, int code) {
        s.controlled = who;
        hraci[who].SetXY(x, y);
        hraci[who].GO(code, 0, 0);
        ParkOutsideCone(who, code);
    }
    static void Hold(std::initializer_list<int> keys) {
        Fake().keys.clear();
        for (int k : keys) Fake().keys.insert(k);
    }
};
