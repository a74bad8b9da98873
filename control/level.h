// The computer's strength at each level, and the newcomer's help: one row of knobs a level,
// the normal row holding the game's own numbers. The match's level picks its row; the
// rules in control/ ask it their questions below, the only readers of the row. Levels soften
// the computer and spare a person's keeper the trap of keys still held, never the rules.
#pragma once
#include "core/match.h"

struct Knobs {
    int shot_trigger;  // the away holder shoots once the home outfield player nearest the
                       // ball is this near the centre of the left goal...
    int shot_reach;    // ...and he himself is this near it (-1: from anywhere)
    int steal_percent; // an away challenge takes the ball from a holder without A, in 100
    bool keeper_spared; // a person's keeper gives no goal away by keys (control/human.h)
};

extern const Knobs LEVEL_KNOBS[LEVELS];

// What the rules ask of the row. A draw is made only where the row asks for chance, so
// the normal row draws nothing more than the game always did.
// AwayHolderShoots: `defender`, the home outfield player nearest the ball, is near the
// centre of the left goal, and the away holder himself near enough it to shoot.
bool AwayHolderShoots(Match& s, int holder, int defender);
bool StealsWithoutA(Match& s); // an away challenge on a holder without A takes the ball
bool KeeperSpared(const Match& s);   // the row's keeper_spared
