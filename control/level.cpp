// The knob table of the levels. Only the away team's play reads it: its chasers' pace,
// their hesitation, when and from how far its holder shoots, how sure its challenges are.
// Called by Play once a match (UseLevel) and by the computer's rules (knobs).
#include "control/level.h"

#include "control/queries.h"
#include "core/chance.h"
#include "core/players.h"

const Knobs LEVEL_KNOBS[LEVELS] = {
    // chase  hesitate  shot_trigger  shot_reach  steal
    {2, 25, 120, 300, 50},        // beginner
    {CHASE_SPEED, 10, 180, 400, 75}, // easy
    {CHASE_SPEED, 0, 249, -1, 100},  // normal: the game as it was made
};

const Knobs* knobs = &LEVEL_KNOBS[LEVEL_NORMAL];

void UseLevel(Level level) { knobs = &LEVEL_KNOBS[level]; }

int ChaseSpeed(int i) { return IsAway(i) ? knobs->away_chase_speed : CHASE_SPEED; }

bool Hesitates(int i) { return IsAway(i) && knobs->hesitate_percent > 0 && r(100) < knobs->hesitate_percent; }

bool InShotReach(int holder) { return knobs->shot_reach < 0 || vzdalenost(holder, 0, 320) <= knobs->shot_reach; }

bool StealsWithoutA() { return knobs->steal_percent >= 100 || r(100) < knobs->steal_percent; }
