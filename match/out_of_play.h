// The out-of-play test run once a frame before drawing: goals, goal kicks, corners, throw-ins.
// Called by Play (match/play.cpp) after the frame's steps.
#pragma once
#include "core/match.h"

// True when the ball is out: the restart (and score, out_pos, out_line) are set and the sound started.
bool OutOfPlay(Match& s);
