// The thread that runs Allegro's background jobs a round every 10 ms: jobs run round after
// round, none while the jobs are held, a job may remove itself, and the thread stops when
// Allegro shuts it down. No timing is asserted: each wait ends as soon as its round came.
#include <gtest/gtest.h>

#include <allegro.h>
#include <allegro/platform/aintunix.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "app/system/background.h"

namespace {

std::atomic<int> runs{0}, others{0}, self_removals{0}, threaded_flags{0};

void Count(int threaded) {
    runs++;
    threaded_flags += threaded;
}
void Other(int) { others++; }
void RemoveMyself(int) {
    self_removals++;
    _bg_man_pthreads.unregister_func(RemoveMyself);
}

// Removes itself a little after the thread was told to stop, while its round still runs.
std::atomic<bool> in_late_round{false};
void RemoveMyselfLate(int) {
    in_late_round = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the stop comes meanwhile
    _bg_man_pthreads.unregister_func(RemoveMyselfLate);
}

// Waits until `counter` reaches `at_least`; false after 5 s (a thread that stopped).
bool Reaches(const std::atomic<int>& counter, int at_least) {
    for (int i = 0; i < 500 && counter < at_least; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return counter >= at_least;
}

struct Background : ::testing::Test {
    void SetUp() override {
        UseQuietBackground();
        runs = others = self_removals = threaded_flags = 0;
        ASSERT_EQ(_bg_man_pthreads.init(), 0);
        EXPECT_TRUE(_bg_man_pthreads.multi_threaded);
    }
    void TearDown() override { _bg_man_pthreads.exit(); }
};

TEST_F(Background, JobsRunRoundAfterRoundOnTheirThread) {
    ASSERT_EQ(_bg_man_pthreads.register_func(Count), 0);
    ASSERT_TRUE(Reaches(runs, 3));
    EXPECT_EQ(threaded_flags.load(), runs.load()); // every call says it runs on a thread
}

TEST_F(Background, NoRoundWhileTheJobsAreHeld) {
    ASSERT_EQ(_bg_man_pthreads.register_func(Count), 0);
    ASSERT_TRUE(Reaches(runs, 1));
    _bg_man_pthreads.disable_interrupts(); // waits for a round in progress
    _bg_man_pthreads.disable_interrupts(); // held twice: two releases are needed
    EXPECT_TRUE(_bg_man_pthreads.interrupts_disabled());
    const int before = runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // six rounds' worth
    EXPECT_EQ(runs.load(), before);
    _bg_man_pthreads.enable_interrupts();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(runs.load(), before);
    _bg_man_pthreads.enable_interrupts();
    EXPECT_FALSE(_bg_man_pthreads.interrupts_disabled());
    EXPECT_TRUE(Reaches(runs, before + 2));
}

TEST_F(Background, AJobRemovesItselfDuringItsRound) {
    ASSERT_EQ(_bg_man_pthreads.register_func(RemoveMyself), 0);
    ASSERT_EQ(_bg_man_pthreads.register_func(Other), 0);
    ASSERT_TRUE(Reaches(others, 4)); // no deadlock, and the rounds go on
    EXPECT_EQ(self_removals.load(), 1);
    EXPECT_EQ(_bg_man_pthreads.unregister_func(RemoveMyself), -1); // already gone
}

// Allegro stops the thread while a job removes itself: the stop waits for that round,
// which must not wait for itself.
TEST_F(Background, AJobRemovesItselfWhileTheThreadStops) {
    in_late_round = false;
    ASSERT_EQ(_bg_man_pthreads.register_func(RemoveMyselfLate), 0);
    for (int i = 0; i < 500 && !in_late_round; i++) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(in_late_round.load());
    auto stopped = std::async(std::launch::async, [] { _bg_man_pthreads.exit(); });
    if (stopped.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the thread never stopped: its round waits for itself";
        std::_Exit(1); // the stuck thread cannot be joined
    }
}

// Allegro may shut down while the jobs are held (an exit from inside a held stretch): the
// thread ends without waiting for a release that will never come.
TEST_F(Background, StopsWhileTheJobsAreHeld) {
    ASSERT_EQ(_bg_man_pthreads.register_func(Count), 0);
    ASSERT_TRUE(Reaches(runs, 1));
    _bg_man_pthreads.disable_interrupts();
    auto stopped = std::async(std::launch::async, [] { _bg_man_pthreads.exit(); });
    if (stopped.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the thread never stopped: it waits for the jobs to be released";
        std::_Exit(1);
    }
    _bg_man_pthreads.enable_interrupts();
}

TEST_F(Background, SixteenJobsAtMostAndFreedSlotsAreReused) {
    void (*jobs[])(int) = {Count, Other};
    for (int i = 0; i < 16; i++) ASSERT_EQ(_bg_man_pthreads.register_func(jobs[i % 2]), 0) << i;
    EXPECT_EQ(_bg_man_pthreads.register_func(Count), -1);
    EXPECT_EQ(_bg_man_pthreads.unregister_func(Other), 0); // the first Other's slot
    EXPECT_EQ(_bg_man_pthreads.register_func(RemoveMyself), 0);
    EXPECT_TRUE(Reaches(self_removals, 1));
}

TEST_F(Background, StoppingEndsTheRounds) {
    ASSERT_EQ(_bg_man_pthreads.register_func(Count), 0);
    ASSERT_TRUE(Reaches(runs, 1));
    _bg_man_pthreads.exit(); // joins the thread
    const int after = runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(runs.load(), after);
    ASSERT_EQ(_bg_man_pthreads.init(), 0); // and it starts again afresh, with no jobs
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(runs.load(), after);
}

} // namespace
