// The computer's strength at each level: one row of knobs a level, the normal row holding
// the game's own numbers. Play picks the match's row (UseLevel); the away team's rules in
// control/ read it through `knobs`. Levels soften the computer, never the rules.
#pragma once
#include "core/match_options.h"

const int CHASE_SPEED = 3; // di_nekam's speed for a player running at the ball

struct Knobs {
    int away_chase_speed;   // the away chaser's and second chasers' step at the ball
    int hesitate_percent;   // an away chaser stands still for a frame, this often in 100
    int shot_trigger;       // the away holder shoots once the home outfield player nearest
                            // the ball is this near the centre of the left goal...
    int shot_reach;         // ...and he himself is this near it (-1: from anywhere)
    int steal_percent;      // an away challenge takes the ball from a holder without A, in 100
};

extern const Knobs LEVEL_KNOBS[LEVELS];

// The row of the match in play: set by Play for its level, the normal row until then.
extern const Knobs* knobs;
void UseLevel(Level level);

// What the rules ask of the row. The draws are made only where the row asks for chance,
// so the normal row draws nothing more than the game always did.
int ChaseSpeed(int i);          // the step at which player i runs at the ball
bool Hesitates(int i);          // player i, the away chaser, stands still this frame
bool InShotReach(int holder);   // the away holder is near enough the left goal to shoot
bool StealsWithoutA();          // an away challenge on a holder without A takes the ball
