// Human control: steering with the arrows, D to shoot, S to pass or switch player.
#pragma once
#include "core/state.h"

void Steering(MatchState& s);
void KeyD(MatchState& s);
void KeyS(MatchState& s);
