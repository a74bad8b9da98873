// Ball possession and contests: the tackle on D's key, the ball following its holder or
// being picked up, the holder's team, and the challenge on a person's holder that A's key
// resists. Called by the frame (match/play.cpp); the tackle by D (control/human.cpp).
#pragma once
#include "core/state.h"

void Tackle(MatchState& s, int team); // by `team`'s person on the other team's holder
void BallAndHolder(MatchState& s);
void HolderTeam(MatchState& s);
void Challenge(MatchState& s); // on a holder whose team a person plays, by the other team's touch
