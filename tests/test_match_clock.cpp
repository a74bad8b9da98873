// The clock of a timed match: minutes into frames of play of 35 ms, and the seconds left
// as the clock on the screen shows them, rounded up.
#include <gtest/gtest.h>

#include "core/match_clock.h"

TEST(MatchClock, MinutesAreFramesOfPlay) {
    EXPECT_FALSE(MatchClock::ForMinutes(0).Timed());
    EXPECT_EQ(MatchClock::ForMinutes(1).frames_left, 1714); // 59.99 s
    EXPECT_EQ(MatchClock::ForMinutes(90).frames_left, 154285);
}

TEST(MatchClock, SecondsLeftRoundUpAndTheClockStopsAtZero) {
    struct Case {
        const char* why;
        int frames_left, seconds;
    };
    const Case cases[] = {
        {"a minute's match at its start shows a whole minute", 1714, 60},
        {"one frame left, 35 ms: still a second", 1, 1},
        {"28 frames, 0.98 s", 28, 1},
        {"29 frames, 1.015 s", 29, 2},
        {"the end", 0, 0},
    };
    for (const Case& c : cases) {
        MatchClock clock;
        clock.frames_left = c.frames_left;
        EXPECT_EQ(clock.SecondsLeft(), c.seconds) << c.why;
    }
    MatchClock clock = MatchClock::ForMinutes(1);
    for (int i = 0; i < 2000; i++) clock.FramePlayed();
    EXPECT_TRUE(clock.Over());
    EXPECT_EQ(clock.frames_left, 0);
}
