// The hash of the match state that a recording keeps every 100 frames: the ten fields (and
// controlled_away in a two-player match), the ball (its real position and velocity bit for
// bit, its frame and holder) and the 22 players (position and facing). Written by the
// recording platform, checked by playback.
#pragma once
#include <cstdint>

struct MatchState;

uint32_t StateHash(const MatchState& s);
