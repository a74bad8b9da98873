// The knob table of the levels, chosen with football-sim's built-in players
// (scripts/balance.sh). The away team's play reads it (when and from how far its holder
// shoots, how sure its challenges are), and a person's keeper (control/human.cpp).
// The match's level picks the row; called by the computer's rules and human control.
#include "control/level.h"

#include "control/queries.h"
#include "core/chance.h"

const Knobs LEVEL_KNOBS[LEVELS] = {
    // shot_trigger  shot_reach  steal_percent  keeper_spared
    {200, 250, 80, true},   // beginner
    {240, 300, 91, true},   // easy
    {249, -1, 100, false},  // normal: the game as it was made
};

bool AwayHolderShoots(Match& s, int holder, int defender) {
    const Knobs& knobs = LEVEL_KNOBS[s.level];
    return vzdalenost(s, defender, 0, 320) <= knobs.shot_trigger &&
           (knobs.shot_reach < 0 || vzdalenost(s, holder, 0, 320) <= knobs.shot_reach);
}

bool StealsWithoutA(Match& s) {
    const Knobs& knobs = LEVEL_KNOBS[s.level];
    return knobs.steal_percent >= 100 || r(s, 100) < knobs.steal_percent;
}

bool KeeperSpared(const Match& s) { return LEVEL_KNOBS[s.level].keeper_spared; }
