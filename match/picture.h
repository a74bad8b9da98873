// TakePicture: the frame to draw, as numbers in the match (its `picture`), and the ball's
// one motion step that each drawn frame takes. Called by the frame and the restarts' set-up.
#pragma once
#include "core/match.h"

// highlight: the player ringed in yellow (player 1's); highlight_away: the player ringed in
// cyan (player 2's, in a two-player match). Any value that is no player drawn rings nobody.
void TakePicture(Match& s, int highlight, int highlight_away = -1);
