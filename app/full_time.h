// The end of a timed match, after the final whistle: the picture stays (with the FULL TIME
// banner), the game waits for a key or 10 s, then prints the result. Called by main.
#pragma once
#include <string>

#include "match/play.h"

const int FULL_TIME_WAIT_MS = 10000;

// "home H - A away": the one line the game prints on standard output at full time.
std::string ResultLine(const MatchEnd& end);

void FullTime(const MatchEnd& end);
bool FullTimeReached(); // the match ended at full time: the recording's end says so
void FullTimeForgotten(); // a new match begins from the title menu: it has not ended yet
