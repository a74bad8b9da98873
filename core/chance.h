// r: the match's one random draw, random() % n, from the sequence that srandom seeded.
// Called by every rule that leaves something to chance; the draws' order is the match's.
#pragma once
#include <cstdlib>

inline int r(int n) { return static_cast<int>(random() % n); }
