// The 35 ms tick counter and the wake count that the match's sleeps wait on. Allegro's timer
// and keyboard threads add to it; the Allegro platform sleeps on it (app/screen/allegro_platform.cpp).
#include "app/system/timer.h"

#include <allegro.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/match_clock.h"

std::atomic<int> ticks{0};

namespace {

std::mutex wake_mutex;
std::condition_variable woken;
unsigned wakes = 0; // under wake_mutex; wraps around harmlessly, only inequality is asked

} // namespace

// The count moves under the mutex, so a sleeper that has just found it unchanged is already
// waiting when the notification comes.
void WakeWaits() {
    {
        std::lock_guard<std::mutex> lock(wake_mutex);
        wakes++;
    }
    woken.notify_all();
}

// Runs on Allegro's timer thread. The tick is counted before the wake, so whoever wakes sees it.
void inc_ticks() {
    ticks.fetch_add(1, std::memory_order_relaxed);
    WakeWaits();
}
END_OF_FUNCTION(inc_ticks)

// Runs on Allegro's keyboard thread, after key[] has been updated.
void KeyEvent(int) { WakeWaits(); }
END_OF_FUNCTION(KeyEvent)

unsigned WakeCount() {
    std::lock_guard<std::mutex> lock(wake_mutex);
    return wakes;
}

bool SleepUntilWoken(unsigned& seen, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::unique_lock<std::mutex> lock(wake_mutex);
    bool woke = true;
    while (wakes == seen && woke) woke = woken.wait_until(lock, deadline) == std::cv_status::no_timeout;
    seen = wakes;
    return woke;
}

void StartTimer() {
    LOCK_VARIABLE(ticks);
    LOCK_FUNCTION(inc_ticks);
    install_int(inc_ticks, FRAME_MS);
}

// The keys' reports go with the ticks: the window's keyboard callback hands them on here.
void StopTimer() {
    remove_int(inc_ticks);
    keyboard_lowlevel_callback = nullptr;
}
