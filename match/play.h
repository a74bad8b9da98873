// Play: the match, the restart cycle around the frame loop, until Esc; FrameSteps: one frame.
// Called by the game's main and football-sim; FrameSteps also by the tests.
#pragma once
#include "core/match_options.h"
#include "core/state.h"

int Play(const MatchOptions& options = MatchOptions());
// One frame's steps, from steering to the away team on the ball, in their order.
void FrameSteps(MatchState& s);
