// Team positioning: the chaser, the goalkeepers and the players off the ball.
// Called by the frame (match/play.cpp) every frame, the chaser's step first.
#pragma once
#include "core/state.h"

int ChaserStep(const MatchState& s); // returns this frame's chaser
void PositioningLoop(const MatchState& s, int chaser);
