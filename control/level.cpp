// The knob table of the levels, chosen with football-sim's built-in players
// (scripts/balance.sh). The away team's play reads it (when and from how far its holder
// shoots, how sure its challenges are), and a person's keeper (control/human.cpp).
// Called by Play (UseLevel), the computer's rules and human control.
#include "control/level.h"

#include "control/queries.h"
#include "core/chance.h"

const Knobs LEVEL_KNOBS[LEVELS] = {
    // shot_trigger  shot_reach  steal_percent  keeper_spared
    {200, 250, 80, true},   // beginner
    {240, 300, 91, true},   // easy
    {249, -1, 100, false},  // normal: the game as it was made
};

static const Knobs* knobs = &LEVEL_KNOBS[LEVEL_NORMAL];

void UseLevel(Level level) { knobs = &LEVEL_KNOBS[level]; }

bool AwayHolderShoots(int holder, int defender) {
    return vzdalenost(defender, 0, 320) <= knobs->shot_trigger &&
           (knobs->shot_reach < 0 || vzdalenost(holder, 0, 320) <= knobs->shot_reach);
}

bool StealsWithoutA() { return knobs->steal_percent >= 100 || r(100) < knobs->steal_percent; }

bool KeeperSpared() { return knobs->keeper_spared; }
