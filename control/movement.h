// The computer's two steps toward a point: the chase step and the walking step.
// Called by team positioning (control/positioning.cpp) and the away holder (control/computer.cpp).
#pragma once
#include "core/match.h"

void di_nekam(Match& s, int i, int x, int y, int speed); // "go somewhere": chase step at speed s
void Posun(Match& s, int i, int x, int y);           // "shift": walking step of 2 to 4 per axis
