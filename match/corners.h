// The corner files: 22 player positions and the ball's, read at every corner.
// Called by the corner restarts (match/restarts.cpp).
#pragma once
#include "core/match.h"

void pozice_hracu(Match& s, const char* name); // "player positions": apply a corner file
