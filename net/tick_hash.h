// The state hash an online side takes of its confirmed match every kHashEvery ticks
// (net/packet.h), at the tick's poll, waits included: the match state's (replay/state_hash.h)
// and what it stands in, the frames it has made, the poll it asks for and where its step
// goes on, whose wait it is, and both sides' keys of that tick as the match reads them. So
// a side that stands in a wait and a side that played on differ, and so do two sides that
// took other keys for the tick, whatever their matches look like. Taken by
// net/lockstep_platform.cpp; the two sides' are compared by net/lockstep.cpp.
#pragma once
#include <cstdint>

#include "core/match.h"

uint32_t TickHash(const Match& m, long frames, uint32_t merged);
