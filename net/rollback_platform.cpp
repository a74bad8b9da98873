// The rollback platform: the present match run ahead on guesses, put back and run again
// when the confirmed match shows a guess wrong.
#include "net/rollback_platform.h"

#include <algorithm>

RollbackPlatform::RollbackPlatform(Platform& inner, Lockstep& link, int side, std::function<bool()> ended,
                                   Platform* shown, std::function<void(bool)> stalled)
    : LockstepPlatform(inner, link, side, std::move(ended), std::move(stalled)), present(shown) {}

// Our keys reach the other side up to `delay` ticks past the present match; it runs as
// little as `delay` + 1 ticks past ours, or more when it runs ahead itself (then it takes
// keys as far past its present), and PlausibleTicks takes 2 * kMaxDelay + 1 past.
int RollbackPlatform::Ahead() const { return std::max(0, std::min(kMaxAhead, 2 * kMaxDelay - 2 * link.Delay())); }

int RollbackPlatform::AheadOfTheirs() const {
    const long theirs = link.TheirsKnown();
    return static_cast<int>(((static_cast<long>(link.Sent()) - theirs) - (theirs - static_cast<long>(link.TheyHold()))) / 2);
}

// His keys of the newest tick known up to t (those of t itself when they are in).
uint8_t RollbackPlatform::Guess(uint32_t t) const {
    uint8_t keys = 0;
    for (uint32_t i = t; i > 0; i--) // back to the confirmed match's last tick at most
        if (link.Theirs(i, keys)) return keys;
    return 0;
}

bool RollbackPlatform::Advance(bool waiting) {
    if (!started) { // the match has begun: it asks for its first poll
        present.From(*ConfirmedMatch(), Latch());
        present.Draw(); // the kick-off's picture, which the confirmed match took
        started = true;
    }
    if (keep_together && ++since_slowed >= kSlowEvery && AheadOfTheirs() > kAheadTolerated) {
        since_slowed = 0;
        if (ClockTicked()) slowed++;
    }
    Sample(waiting);
    if (now >= link.Sent()) return false;
    now++;
    link.Ran(now);
    guessed.push_back(Guess(now));
    present.Tick(now, Both(link.Ours(now), guessed.back()));
    return true;
}

void RollbackPlatform::Restore() {
    rollbacks++;
    deepest = std::max(deepest, now - wrong + 1);
    wrong = 0;
    present.From(*ConfirmedMatch(), Latch());
    for (uint32_t t = Step() + 1; t <= now; t++) {
        guessed[t - 1] = Guess(t);
        present.Tick(t, Both(link.Ours(t), guessed[t - 1]), false);
    }
    present.Draw(); // the picture the ticks run again lead to, alone
}

// A guest who came back: the ticks of the rebuilt match, both sides' keys known, are run by
// the confirmed match alone; the present match starts from it where he rejoined (Advance).
void RollbackPlatform::OurTicksFor(uint32_t t, bool waiting) {
    if (t <= link.RebuiltTo()) {
        Sample(waiting); // not taken: the keys came with the rebuilt match
        uint8_t theirs = 0;
        link.Theirs(t, theirs);
        guessed.push_back(theirs);
        now = t;
        return;
    }
    if (wrong && now < t) Restore(); // every tick known has run: nothing to run again
    while (now < t && Advance(waiting)) {
    }
}

bool RollbackPlatform::GoAhead(uint32_t t) {
    if (wrong) Restore(); // the confirmed match has run every tick known from both sides
    if (now >= t - 1 + static_cast<uint32_t>(Ahead())) return false;
    return Advance(false);
}

void RollbackPlatform::Confirmed(uint32_t t, uint8_t theirs) {
    if (!wrong && guessed[t - 1] != theirs) wrong = t;
    present.Confirmed(t);
}
