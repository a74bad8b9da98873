/*
 * Checks that a world reset leaves a player and the ball with their picture widths.
 */
#include <gtest/gtest.h>

#include "players.h"
#include "tests/fixture.h"

TEST(Fixture, PicturesLoad) {
    ResetWorld();
    EXPECT_EQ(hraci[0].GetW(), 30);
    EXPECT_EQ(mic.GetW(), 11);
}
