// Presses of a key or button counted on Allegro's threads and taken on the main thread, each
// waking the waits so that they look at once: the pause's, the help card's and the instant
// replay's keys. Called by those three.
#pragma once
#include <atomic>

#include "app/system/timer.h"

class PressCount {
public:
    void Press() { // any thread
        count.fetch_add(1);
        WakeWaits();
    }
    int Take() { return count.exchange(0); } // the presses since the last Take (main thread)
    bool TakeOdd() { return Take() % 2 != 0; } // a toggle: pressed an odd number of times
    void Drop() { count.store(0); }

private:
    std::atomic<int> count{0};
};
