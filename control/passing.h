// Pass target selection: the nearest team-mate inside the cone of the passer's facing.
// Called by the human's S and the computer's passes (control/human.cpp, control/computer.cpp).
#pragma once
#include "core/match.h"

// who: the passer on entry, the receiver when one is found. Returns the distance, or 65535.
int Prihraj(Match& s, int& who, int team); // "pass"
