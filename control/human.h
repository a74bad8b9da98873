// Human control, the same for either person: the steering keys run the player he steers,
// D's key shoots or tackles, S's key passes or takes over the player nearest the ball.
// Called by the frame (match/play.cpp), in that order, for each team a person plays:
// team 0 (home, player 1: arrows, A S D) and, in a two-player match, team 1 (away, player 2).
#pragma once
#include "core/match.h"

void Steering(Match& s, int team);           // the steering keys run the team's steered player
bool ShootOrTackle(Match& s, int team);      // D: the team's holder shoots, else the tackle (true: won, waits for a key)
void PassOrSwitchPlayer(Match& s, int team); // S: the team passes, else takes over by the ball

// A person's keeper at the levels that spare him (KeeperSpared) gives no goal away by keys:
// handed the ball, in play or at his goal kick, he is the man steered, turns to the field,
// and the steering keys held at that moment (a person still running back) move him only
// once pressed again; steered, he never crosses his own goal line, and his pass with
// nobody in his cone goes toward the field, never back at his goal.
void HandToKeeper(Match& s, int team);
void KeeperTakes(Match& s, int holder_before); // the frame's holder is a person's keeper, new to the ball
// Each frame, before the keys act: a key released is fresh again, and every key once the
// person steers another man than his keeper.
void KeysAfresh(Match& s, int team);
