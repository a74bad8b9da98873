// The eight restarts of play: set-up, one picture, the wait, and the computer's kick.
// Called by Play's restart cycle (match/play.cpp).
#pragma once
#include "core/state.h"

void PerformRestart(MatchState& s);
void WaitForPassKey(int team); // a person's restarts: poll his S (player 1's S, player 2's) until it is down
void Pause();     // the computer's restarts: 50 ticks
// The corner file of a team (0 home, 1 away) for the half of the goal line, above or
// below the goal, where the ball went out: "rohdom1.txt" to "rohhost2.txt".
const char* CornerFileName(int team, bool below_goal);
