// football-sim's platform: a match in which restart follows restart without a tick can
// never reach the end of its script, so the runner stops it after a thousand.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/state.h"
#include "tools/sim/sim_platform.h"

namespace {

TEST(SimPlatformTest, AThousandRestartsInARowWithoutATickStopTheMatch) {
    struct Case {
        const char* why;
        int before_tick, after_tick; // restarts before and after one tick is taken
        bool stuck;
    };
    const Case cases[] = {
        {"999 restarts in a row go on", 999, 0, false},
        {"the thousandth stops the match", 1000, 0, true},
        {"a tick between starts the count again", 999, 999, false},
        {"a thousand after the tick stop it", 10, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::FILE* out = std::fopen("/dev/null", "w");
        ASSERT_NE(out, nullptr);
        {
            TraceWriter trace(out);
            SimPlatform sim({{5, 0}}, trace, nullptr, "");
            const MatchState s;
            bool stuck = false;
            try {
                for (int i = 0; i < c.before_tick; i++) sim.RestartDone(s);
                sim.Idle(true); // takes one tick of the script
                for (int i = 0; i < c.after_tick; i++) sim.RestartDone(s);
            } catch (const MatchStuck&) {
                stuck = true;
            }
            EXPECT_EQ(stuck, c.stuck);
        }
        std::fclose(out);
    }
}

} // namespace
