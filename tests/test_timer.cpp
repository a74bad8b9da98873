// The game's sleeps: a tick, a key or a wake request ends them, one that came before the
// sleep is never slept through, and the safety timeout ends a sleep that nothing wakes.
#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "app/system/timer.h"

namespace {

// The safety timeout of these sleeps: only a missing wake-up lets it run out.
constexpr int kHangGuardMs = 5000;

struct WakeSource {
    const char* name;
    std::function<void()> fire;
};

const WakeSource kSources[] = {
    {"tick", [] { inc_ticks(); }},
    {"key pressed", [] { KeyEvent(KEY_S); }},
    {"key released", [] { KeyEvent(KEY_S | 0x80); }},
    {"quit or close request", [] { WakeWaits(); }},
};

} // namespace

TEST(Timer, EachSourceWakesASleeper) {
    for (const WakeSource& source : kSources) {
        SCOPED_TRACE(source.name);
        const unsigned before = WakeCount();
        unsigned seen = before;
        std::atomic<bool> going_to_sleep{false};
        bool woke = false;
        std::thread sleeper([&] {
            going_to_sleep = true;
            woke = SleepUntilWoken(seen, kHangGuardMs);
        });
        while (!going_to_sleep) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // let it fall asleep
        source.fire();
        sleeper.join();
        EXPECT_TRUE(woke) << "slept until the safety timeout ran out";
        EXPECT_EQ(seen, before + 1);
    }
}

TEST(Timer, EventBetweenLookAndSleepIsNotSleptThrough) {
    for (const WakeSource& source : kSources) {
        SCOPED_TRACE(source.name);
        unsigned seen = WakeCount();
        source.fire(); // after the match looked, before it sleeps
        EXPECT_TRUE(SleepUntilWoken(seen, kHangGuardMs));
    }
}

TEST(Timer, NothingHappeningEndsTheSleepAtTheSafetyTimeout) {
    unsigned seen = WakeCount();
    const unsigned before = seen;
    EXPECT_FALSE(SleepUntilWoken(seen, 1));
    EXPECT_EQ(seen, before);
}
