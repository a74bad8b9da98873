// The hash of the match state that a recording keeps every 100 frames: the ten fields (and
// controlled_away in a two-player match), the ball (its real position and velocity bit for
// bit, its frame and holder) and the 22 players (position and facing). Written by the
// recording platform, checked by playback.
#pragma once
#include <cstdint>

#include "core/match.h"

uint32_t StateHash(const MatchState& s, const HBall& mic, const HPlayer (&hraci)[22]);
inline uint32_t StateHash(const Match& m) { return StateHash(m, m.mic, m.hraci); }

// The match state as the match last showed it to an observer (a restart done, a wait for
// a taker, a frame ended): the recording's end record keeps its hash (with the ball and
// the players as they stand then), and playback compares its own at the same end.
// The ball and the players are the ones of the last poll or observer's call, whichever came
// later: they do not move while the match waits on a poll, which a run can end in.
struct LastState {
    MatchState state;
    HBall mic;
    HPlayer hraci[22];
    const Match* live = nullptr; // the match being played, from its beginning to its end

    void Begins(const Match& m) { live = &m; }
    void Seen(const Match& m) {
        state = m;
        Objects(m);
    }
    void Polling() { // the match waits on a poll: where its objects stand if the run ends there
        if (live) Objects(*live);
    }
    uint32_t Hash() const { return StateHash(state, mic, hraci); }

private:
    void Objects(const Match& m);
};
