// Draw: one frame of the match on the platform's screen; it also takes the ball's one
// motion step. Called by Play and the restarts; the view implements it (view/renderer.cpp).
#pragma once

void Draw(int left_score, int right_score, int highlight);
