// The away team on the ball: the goalkeeper's distribution, dribbling, passing, shooting.
#pragma once
#include "match/state.h"

void AwayOnBall(MatchState& s);
