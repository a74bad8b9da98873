// Play: a whole match driven through a platform: each step's poll taken from it, and what
// each step did passed on to it (sounds, pictures, the observers), until the match ends by
// its rules or the platform stops it. Called by the game's main, football-sim, the
// replays and the tests.
#pragma once
#include <cstdint>

#include "core/match.h"
#include "core/match_options.h"
#include "core/platform.h"
#include "match/step.h"

// A match whose restarts follow one another this many times without a tick taken or a key
// polled can never go on: the headless runner stops it, and a replay calls it astray.
const int kStuckRestarts = 1000;

// How the match ended: by Esc, at full time (a timed match), or stopped by its platform
// (why in `stopped`), with the score.
struct MatchEnd {
    bool full_time = false;
    Stop stopped = Stop::NONE;
    int goals_home = 0, goals_away = 0;
};

// Stands between the match and its polls: a watched recording keeps the match there now
// and then, and puts an earlier one back when the player jumps back.
class BetweenPolls {
public:
    virtual ~BetweenPolls() = default;
    virtual void Before(const Match& m) = 0; // the match asks for a poll (m.wanted)
    // The poll is taken: true when `m` was put back to an earlier match, whose own poll is
    // then taken instead.
    virtual bool After(Match& m) = 0;
};

// The match seeded with `seed` (its draws are random()'s after srandom(seed)) on `p`.
MatchEnd Play(Platform& p, const MatchOptions& options = MatchOptions(), uint32_t seed = 1);
// A match value played on `p` from where it stands.
MatchEnd PlayMatch(Platform& p, Match& m, BetweenPolls* between = nullptr);

// Passes what the last step did on to `p`, in order; false, the rest untold, once `p`
// has stopped the match.
bool TellPlatform(Platform& p, const Match& m);
// Takes the poll the last step asked for (m.wanted, a poll) from `p` into `poll`; false,
// no key read, when `p` stopped the match instead.
bool PollPlatform(Platform& p, PollWanted wanted, Poll& poll);
