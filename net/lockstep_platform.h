// Lockstep at the seam: a platform that wraps this side's own (the game's keyboard and
// clock, or football-sim's script) and hands the match the ticks of an online match. Each
// tick this side's keys go out for the tick `delay` ahead; the match runs tick t only with
// both sides' keys for t, merged as one two-player match's: the host's keys are player 1's,
// the guest's one-player keys player 2's (Esc from either). So both games run the same
// match, which is the local `--players 2` match of the merged keys, however late the keys.
// Every kHashEvery ticks, at the tick's poll, the match's tick hash (net/tick_hash.h) goes
// to the other side, so that two sides that part are found out within a bounded number of
// ticks, though one of them stands in a wait and makes no frames. Plugged in under the
// recording by the online match's start (the game, football-sim).
#pragma once
#include <functional>
#include <string>

#include "net/lockstep.h"
#include "net/tick_keys.h"
#include "replay/forwarding_platform.h"

enum class OnlineEnd {
    None,
    KeysEnded, // a side's keys ended (football-sim's script ran out; a side left the match)
    Left,      // the other side went quiet, or said goodbye with keys still owed
    Astray,    // the state hashes differed
    Stalled,   // the other side's packets came, but not the keys the match waited for
};

// What this side's player is told when a match that was not played to full time is over:
// why it ended ("The other player ended the match", "The other player left", "The
// connection was lost", "The match went astray", "The match stalled"), or "" when he
// ended it himself.
std::string WhyItEnded(OnlineEnd end, bool they_ended, TheyWent went);

// Both sides' keys of one tick as the match reads them: the host's as player 1's, the
// guest's player keys as player 2's, Esc from either.
uint32_t MergedKeys(uint8_t host, uint8_t guest);

class LockstepPlatform : public ForwardingPlatform {
public:
    // `side`: 0 the host, 1 the guest. `ended`: whether this side's own keys have ended
    // (football-sim's script is over; the player left). `stalled`: called while the match
    // stands waiting for the other side (true), and once when it goes on (false).
    LockstepPlatform(Platform& inner, Lockstep& link, int side, std::function<bool()> ended,
                     std::function<void(bool)> stalled = nullptr);
    int Ticks() override { return latch.ticks; }
    void SetTicks(int v) override { latch.ticks = v; }
    bool Key(GameKey k) override { return (latch.keys >> k) & 1; }
    void ReleaseKey(GameKey k) override;
    void ReadKey() override;
    void Idle(bool waiting) override;
    void FrameDone(const Match& s, bool out) override;
    void MatchBegins(const Match& s, const MatchClock& clock) override;

    // The host: when the guest has gone while the match waits for his keys, `back` is asked
    // to bring him back to the match, which has run the ticks it is given (true: the keys
    // go on from the next tick; false: the match ends, the other player left).
    void AwaitReturn(std::function<bool(uint32_t ran)> back) { come_back = std::move(back); }

    OnlineEnd End() const { return end; }
    uint32_t Step() const { return step; } // ticks run
    // The match's latest poll: the tick it takes (run, or still waited for), and whether it
    // is a wait's (a restart's, a won tackle's).
    uint32_t Polled() const { return polled; }
    bool Waiting() const { return waiting_now; }
    // Why the match stalled, in one line: the tick it waited for, what the other side held.
    const std::string& StallLine() const { return stall_line; }
    // Whether the other side's player ended the match: his Esc alone ended it, or his keys
    // ended before ours.
    bool TheyEnded() const;

protected:
    // Whether this side's player leaves now, while the other side holds the match with a
    // pause: his keys end at once and the match ends here. None by default.
    virtual bool Leaving() { return false; }
    // The seams of a side that runs ahead of the confirmed match (net/rollback_platform.h).
    // Before tick t is run: this side's keys go out for the ticks up to it; lockstep sends
    // one tick's more each tick (those of tick t + delay).
    virtual void OurTicksFor(uint32_t t, bool waiting) {
        (void)t;
        Sample(waiting);
    }
    // While tick t waits for the other side's keys: true when something was done meanwhile
    // (the match is not standing); lockstep stands.
    virtual bool GoAhead(uint32_t t) {
        (void)t;
        return false;
    }
    // Tick t has run with the other side's real keys.
    virtual void Confirmed(uint32_t t, uint8_t theirs) { (void)t, (void)theirs; }
    void Sample(bool waiting); // this side's keys for its next tick, on the next tick of its clock
    bool ClockTicked();        // waits for the next tick of this side's clock; false: its keys ended
    // Both sides' keys of a tick as the match reads them, ours and theirs put in their places.
    uint32_t Both(uint8_t ours, uint8_t theirs) const { return side == 0 ? MergedKeys(ours, theirs) : MergedKeys(theirs, ours); }
    const TickKeys& Latch() const { return latch; } // the confirmed match's clock and keys
    const Match* ConfirmedMatch() const { return match; } // the driver's match, from its beginning
    Lockstep& link;

private:
    void NextTick(bool waiting);
    // The match cannot go on (the keys ended, the other side left, it went astray): a wait
    // stops it (Stop::LINK_ENDED); in the frame loop the match is handed Esc instead.
    void EndWith(OnlineEnd why, bool waiting);
    int side;
    std::function<bool()> ended;
    std::function<void(bool)> stalled;
    std::function<bool(uint32_t)> come_back;
    bool primed = false;
    uint32_t skipped = 0; // samples not taken: a guest who came back has his keys up to there
    uint32_t step = 0; // ticks run
    TickKeys latch;
    const Match* match = nullptr;
    long frames = 0;
    uint32_t polled = 0;
    bool waiting_now = false;
    OnlineEnd end = OnlineEnd::None;
    bool ended_here = false; // our keys had ended when the match stopped
    bool esc_theirs = false; // the last Esc the match saw was the other side's alone
    std::string stall_line;
};
