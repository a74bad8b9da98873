// Human control, the same for either person: the steering keys run the player he steers,
// D's key shoots or tackles, S's key passes or takes over the player nearest the ball.
// Called by the frame (match/play.cpp), in that order, for each team a person plays:
// team 0 (home, player 1: arrows, A S D) and, in a two-player match, team 1 (away, player 2).
#pragma once
#include "core/state.h"

void Steering(MatchState& s, int team);           // the steering keys run the team's steered player
void ShootOrTackle(MatchState& s, int team);      // D: the team's holder shoots, else the tackle
void PassOrSwitchPlayer(MatchState& s, int team); // S: the team passes, else takes over by the ball
