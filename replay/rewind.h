// Jumping back in a watched recording: the match value and the reading position kept every
// few seconds of match time, and put back when the keys ask for an earlier tick, from where
// the match is played again, unseen and unheard, up to that tick. Plugged into the match's
// loop by RunReplay when a pace is given.
#pragma once
#include <vector>

#include "core/match.h"
#include "match/play.h"
#include "replay/replay_platform.h"

// Left while watching goes back 5 s of match time: 143 ticks of 35 ms.
const long kJumpBackTicks = 143;
// A snapshot is kept every 5 s of match ticks as well: a jump plays again at most that many
// ticks unseen.
const long kSnapshotTicks = 143;

struct ReplaySnapshot {
    Match match;
    ReplayPosition position;
};

class ReplayRewind : public BetweenPolls {
public:
    ReplayRewind(ReplayPlatform& replay, ReplayPace& pace) : replay(replay), pace(pace) {}
    void Before(const Match& m) override;
    bool After(Match& m) override;
    const std::vector<ReplaySnapshot>& Snapshots() const { return kept; }

private:
    void Show(const Match& m); // its picture before the player, drawn and shown through the replay
    ReplayPlatform& replay;
    ReplayPace& pace;
    std::vector<ReplaySnapshot> kept; // in the order of their ticks, the first at tick 0
    long next = 0;                    // the tick from which the next one is kept
};
