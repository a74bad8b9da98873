// The snapshots of a watched recording and the jump back to one of them.
#include "replay/rewind.h"

void ReplayRewind::Show(const Match& m) {
    replay.Picture(m.picture);
    replay.Shown();
}

void ReplayRewind::Before(const Match& m) {
    const ReplayPosition& at = replay.Position();
    if (at.taken < next) return; // kept already, or played again after a jump
    kept.push_back({m, at});
    next = at.taken + kSnapshotTicks;
}

bool ReplayRewind::After(Match& m) {
    // The quiet stretch is over: its last picture before the player, even where a
    // restart's wait draws none (Home to the kick-off).
    if (replay.TakeLanded()) Show(m);
    const long to = pace.TakeJump();
    if (to < 0) return false;
    size_t i = kept.size();
    while (i > 1 && kept[i - 1].position.taken > to) i--;
    const ReplaySnapshot& from = kept[i - 1];
    m = from.match;
    replay.Restore(from.position, to);
    if (replay.TakeLanded()) Show(m); // the snapshot is the tick asked for
    return true;
}
