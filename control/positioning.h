// Team positioning: the chaser, the goalkeepers and the players off the ball.
#pragma once
#include "core/state.h"

int ChaserStep(const MatchState& s); // returns this frame's chaser
void PositioningLoop(const MatchState& s, int chaser);
