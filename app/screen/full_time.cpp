// Full time: the last picture stays on the screen with the FULL TIME banner for a key
// press or a while, then the result goes to standard output. Called by the game's main when Play ends a timed match.
#include "app/screen/full_time.h"

#include <cstdio>

#include "app/screen/allegro_platform.h"
#include "app/screen/prompts.h"
#include "app/window/present.h"
#include "core/match_clock.h"

std::string ResultLine(const MatchEnd& end) {
    return "home " + std::to_string(end.goals_home) + " - " + std::to_string(end.goals_away) + " away";
}

static bool reached = false;

bool FullTimeReached() { return reached; }

void FullTimeForgotten() { reached = false; }

void FullTime(const MatchEnd& end, int wait_ms) {
    reached = true;
    if (ShowFullTime(end.goals_home, end.goals_away)) Present(); // the last picture stays: the banner goes over it now
    WaitForPress((wait_ms + FRAME_MS - 1) / FRAME_MS);
    std::printf("%s\n", ResultLine(end).c_str());
    std::fflush(stdout);
}
