// Play: the match, the restart cycle around the frame loop, until Esc or full time;
// FrameSteps: one frame. Called by the game's main and football-sim; FrameSteps also by the tests.
#pragma once
#include "core/match_options.h"
#include "core/state.h"

// A match whose restarts follow one another this many times without a tick taken or a key
// polled can never go on: the headless runner stops it, and a replay calls it astray.
const int kStuckRestarts = 1000;

// How the match ended: by Esc, or at full time (a timed match), with the score.
struct MatchEnd {
    bool full_time = false;
    int goals_home = 0, goals_away = 0;
};

MatchEnd Play(const MatchOptions& options = MatchOptions());
// One frame's steps, from steering to the away team on the ball, in their order.
void FrameSteps(MatchState& s);
