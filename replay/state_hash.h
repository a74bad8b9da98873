// The hash of the match state that a recording keeps every 100 frames: the ten fields (and
// controlled_away in a two-player match), the ball (its real position and velocity bit for
// bit, its frame and holder) and the 22 players (position and facing). Written by the
// recording platform, checked by playback.
#pragma once
#include <cstdint>

#include "core/state.h"

uint32_t StateHash(const MatchState& s);

// The match state as the match last showed it to an observer (a restart done, a wait for
// a taker, a frame ended): the recording's end record keeps its hash (with the ball and
// the players as they stand then), and playback compares its own at the same end.
struct LastState {
    MatchState state;
    void Seen(const MatchState& s) { state = s; }
    uint32_t Hash() const { return StateHash(state); }
};
