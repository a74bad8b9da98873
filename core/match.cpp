// A new match, and the step's small helpers that every layer of the match shares: letting
// a key go and writing down what happened.
#include "core/match.h"

#include <algorithm>

Match NewMatch(const MatchOptions& options, uint32_t seed) {
    Match m;
    const LineUp& line_up = StartingLineUp();
    m.mic = line_up.mic;
    std::copy(line_up.hraci, line_up.hraci + 22, m.hraci);
    m.rng.Seed(seed);
    m.clock = MatchClock::ForMinutes(options.minutes);
    m.level = options.level;
    if (options.players == 2) { // player 2 has the away team, starting on its goalkeeper
        m.players = 2;
        m.controlled_away = 11;
    }
    return m;
}

void ReleaseKey(Match& m, GameKey k) {
    m.keys &= ~(1u << k);
    Tell(m, Happening::RELEASE_KEY, k);
}

void Tell(Match& m, Happening what, int a, int b) {
    // A step does one frame and one restart's set-up at most, far fewer than the room.
    if (m.happened_count < Match::kMaxHappened) m.happened[m.happened_count++] = {what, a, b};
}
