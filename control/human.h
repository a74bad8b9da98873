// Human control: steering with the arrows, D to shoot or tackle, S to pass or switch player.
// Called by the frame (match/play.cpp), in that order, for the player the human steers.
#pragma once
#include "core/state.h"

void Steering(MatchState& s);           // the arrows run `controlled`
void ShootOrTackle(MatchState& s);      // D: the home holder shoots, else the tackle
void PassOrSwitchPlayer(MatchState& s); // S: the home team passes, else control moves to the player nearest the ball
