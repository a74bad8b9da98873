// The away team on the ball: the goalkeeper's distribution, dribbling, passing, shooting.
// Called by the frame (match/play.cpp) while an away player holds the ball.
#pragma once
#include "core/state.h"

void AwayOnBall(MatchState& s);
