// The computer's two steps toward a point: the chase step and the walking step.
// Called by team positioning (control/positioning.cpp) and the away holder (control/computer.cpp).
#pragma once

void di_nekam(int i, int x, int y, int s); // "go somewhere": chase step at speed s
void Posun(int i, int x, int y);           // "shift": walking step of 2 to 4 per axis
