// Rollback at the seam: the lockstep platform (net/lockstep_platform.h), whose match, fed
// only with both sides' real keys, is the CONFIRMED match that the recording, the trace, the
// figures and the state hashes see; meanwhile this side does not stand waiting for the
// other's keys: each tick its own keys go out as in lockstep and the present match
// (net/present_match.h) is stepped at once with a guess of the other side's (his last
// known keys, held on), up to Ahead() ticks past the confirmed match. When a real tick
// shows a guess was wrong, the present match is put back to the confirmed one, once that
// has run every tick known from both sides, and run again on guesses to where it was: a
// rollback. The keys on the wire are lockstep's, so either side may be a lockstep one and
// both play the same match. A guest who comes back after a drop runs the rebuilt match
// (net/seat_keeper.h) as the confirmed one alone, unseen; his present match starts from it
// at the tick he rejoined at. Plugged in by football-sim's --rollback in place of lockstep,
// and by the game's online match (app/online/online_match.cpp), whose window shows the present match.
#pragma once
#include <vector>

#include "net/lockstep_platform.h"
#include "net/present_match.h"

const int kMaxAhead = 8; // ticks the present match runs past the confirmed one, at most
const int kAheadTolerated = 2; // ticks one side's clock may run ahead of the other's
const int kSlowEvery = 30;     // ticks of our clock, at least, for each one let pass

class RollbackPlatform : public LockstepPlatform {
public:
    // `shown` hears and shows the present match (null: nothing does); `stalled` as lockstep's.
    RollbackPlatform(Platform& inner, Lockstep& link, int side, std::function<bool()> ended, Platform* shown = nullptr,
                     std::function<void(bool)> stalled = nullptr);

    // The ticks the present match runs past the confirmed one: kMaxAhead, or fewer with a
    // long input delay, so that no key goes out for a tick further ahead than the other side,
    // run ahead or not, takes as plausible (PlausibleTicks).
    int Ahead() const;
    long Rollbacks() const { return rollbacks; }
    uint32_t Deepest() const { return deepest; } // ticks from the first wrong guess to the present
    uint32_t Now() const { return now; }          // ticks the present match has run
    uint32_t WrongSince() const { return wrong; } // the first tick it ran on a wrong guess, still; 0: none
    const Match& Present() const { return present.Value(); }

    // Clocks kept together (the game's window; football-sim's script is no clock): a side
    // whose present tick runs more than kAheadTolerated ticks further past the other's than
    // the other's past it, as the keys that come in show, lets one tick of its clock pass
    // without a tick of the match, at most one in kSlowEvery.
    void KeepClocksTogether(bool on) { keep_together = on; }
    long Slowed() const { return slowed; } // the ticks of our clock so let pass
    // How far our present runs ahead of the other side's, in ticks: half the difference
    // between our keys' lead over his (Sent() less his newest known) and his over ours
    // (his newest less ours he holds), in which the way between cancels out.
    int AheadOfTheirs() const;

protected:
    void OurTicksFor(uint32_t t, bool waiting) override;
    bool GoAhead(uint32_t t) override;
    void Confirmed(uint32_t t, uint8_t theirs) override;

private:
    bool Advance(bool waiting); // the present match's next tick, false when our keys have ended
    void Restore();             // the rollback
    uint8_t Guess(uint32_t t) const;
    PresentMatch present;
    bool started = false;
    uint32_t now = 0;
    std::vector<uint8_t> guessed; // the other side's keys the present match ran tick t on: [t - 1]
    uint32_t wrong = 0;           // the first tick guessed wrong since the last rollback; 0: none
    long rollbacks = 0;
    uint32_t deepest = 0;
    bool keep_together = false;
    long slowed = 0;
    int since_slowed = 0; // ticks of the present match since our clock last let one pass
};
