// The way out of the game: the registered parts, then the system's own. Called by Exit's
// callers on the main thread; the parts register at start-up.
#include "app/system/exit.h"

#include <allegro.h>

#include <cstdlib>
#include <vector>

#include "app/system/hard_stops.h"
#include "app/system/timer.h"

namespace {

std::vector<const char* (*)()> reasons;
std::vector<void (*)(const char*)> finishes;
std::vector<void (*)()> closes;

} // namespace

void AddEndReason(const char* (*reason)()) { reasons.push_back(reason); }
void AddFinish(void (*finish)(const char* reason)) { finishes.push_back(finish); }
void AddClose(void (*close)()) { closes.push_back(close); }

void Exit(int status) {
    const char* reason = nullptr;
    for (const auto& asked : reasons)
        if ((reason = asked())) break;
    if (!reason) reason = "esc";
    for (const auto& finish : finishes) finish(reason);
    HoldHardStops();
    for (const auto& close : closes) close();
    StopTimer();
    allegro_exit();
    FinishHardStop();
    std::exit(status);
}
