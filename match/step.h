// Step: the match advanced by one poll, never waiting. A step takes the poll the last one
// asked for (the keys and the tick counter as the keyboard and the clock gave them), goes
// on to the next poll it needs, and writes down what happened on the way (m.happened):
// the sounds, the picture, the restarts, the frames. It stops early, asking for no poll,
// right after telling an observer something, so that the observer sees the match as it
// stood then. The driver (match/play.h, or any other) passes on what happened, takes the
// poll asked for (m.wanted) and steps again, until m.wanted is ENDED.
#pragma once
#include <cstdint>

#include "core/match.h"

// What a poll brings: every key's state (bit k for GameKey k) and the tick counter.
struct Poll {
    uint32_t keys = 0;
    int ticks = 0;
};

// `poll` is read only when the last step asked for one (m.wanted is a poll); the first
// step of a new match and a step after NONE take none.
void Step(Match& m, const Poll& poll);

// One frame's steps, from steering to the away team on the ball, in their order; false
// when a won tackle stopped the frame for a key. FrameStepsAfterKey: the rest of that frame
// once the key has come (false again should player 2's tackle win too). Also for the tests.
bool FrameSteps(Match& s);
bool FrameStepsAfterKey(Match& s);
