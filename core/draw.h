// Draw: one frame of the match on the platform's screen; it also takes the ball's one
// motion step. Called by Play and the restarts; the view implements it (view/renderer.cpp).
#pragma once

// highlight: the player ringed in yellow (player 1's); highlight_away: the player ringed in
// cyan (player 2's, in a two-player match). Any value that is no player drawn rings nobody.
void Draw(int left_score, int right_score, int highlight, int highlight_away = -1);
