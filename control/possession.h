// Ball possession and contests: the tackle on D, the ball following its holder or
// being picked up, the holder's team, and the away challenge that A resists.
// Called by the frame (match/play.cpp); the tackle by D (control/human.cpp).
#pragma once
#include "core/state.h"

void Tackle(MatchState& s);
void BallAndHolder(MatchState& s);
void HolderTeam(MatchState& s);
void Challenge(MatchState& s);
