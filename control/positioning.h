// Team positioning: the chaser, the goalkeepers and the players off the ball.
// Called by the frame (match/play.cpp) every frame, the chaser's step first.
#pragma once
#include "core/match.h"

int ChaserStep(Match& s); // returns this frame's chaser
void PositioningLoop(Match& s, int chaser);
