// The end of a timed match, after the final whistle: the picture stays (with the FULL TIME
// banner), the game waits for a key or 10 s (3 s before the title menu's full-time screen),
// then prints the result. Called by main and the title menu's matches.
#pragma once
#include <string>

#include "match/play.h"

const int FULL_TIME_WAIT_MS = 10000;
const int FULL_TIME_SCREEN_WAIT_MS = 3000; // the full-time screen follows: the score is said there again

// "home H - A away": the one line the game prints on standard output at full time.
std::string ResultLine(const MatchEnd& end);

void FullTime(const MatchEnd& end, int wait_ms = FULL_TIME_WAIT_MS);
bool FullTimeReached(); // the match ended at full time: the recording's end says so
void FullTimeForgotten(); // a new match begins from the title menu: it has not ended yet
