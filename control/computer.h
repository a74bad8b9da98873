// The away team on the ball: the goalkeeper's distribution, dribbling, passing, shooting.
#pragma once
#include "core/state.h"

void AwayOnBall(MatchState& s);
