// Ball possession and contests: the tackle on D's key, the ball following its holder or
// being picked up, the holder's team, and the challenge on a person's holder that A's key
// resists. Called by the frame (match/play.cpp); the tackle by D (control/human.cpp).
#pragma once
#include "core/match.h"

// By `team`'s person on the other team's holder; true when he won the ball and play waits
// for the next key, after which WonTackleKey lets his D go.
bool Tackle(Match& s, int team);
void WonTackleKey(Match& s, int team);
void BallAndHolder(Match& s);
void HolderTeam(Match& s);
void Challenge(Match& s); // on a holder whose team a person plays, by the other team's touch
