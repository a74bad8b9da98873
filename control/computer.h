// The away team on the ball: the goalkeeper's distribution, dribbling, passing, shooting.
// Called by the frame (match/play.cpp) while an away player holds the ball.
#pragma once
#include "core/match.h"

void AwayOnBall(Match& s);
