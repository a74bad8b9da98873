// r: the match's one random draw, random() % n as glibc's random() would give it, from the
// match's own generator. Called by every rule that leaves something to chance; the draws'
// order is the match's.
#pragma once
#include "core/match.h"

inline int r(Match& m, int n) { return static_cast<int>(m.rng.Next() % n); }
