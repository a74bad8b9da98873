// Play: the match. The restart cycle around the frame loop, until Esc.
#pragma once
#include "core/state.h"

int Play();
// One frame's steps, from steering to the away team on the ball, in their order.
void FrameSteps(MatchState& s);
