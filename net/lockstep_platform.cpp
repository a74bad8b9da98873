// The lockstep platform: this side's clock paces the ticks and gives its keys; a tick runs
// once the other side's keys for it are in.
#include "net/lockstep_platform.h"

#include <chrono>

#include "net/tick_hash.h"

uint32_t MergedKeys(uint8_t host, uint8_t guest) {
    uint32_t m = host; // LEFT to ESC are the low eight bits of both
    for (int k = GAME_LEFT; k <= GAME_D; k++)
        if (guest & (1u << k)) m |= 1u << KeyFor(1, static_cast<GameKey>(k));
    if (guest & (1u << GAME_ESC)) m |= 1u << GAME_ESC;
    return m;
}

std::string WhyItEnded(OnlineEnd end, bool they_ended, TheyWent went) {
    if (end == OnlineEnd::Astray) return "The match went astray";
    if (end == OnlineEnd::Stalled) return "The match stalled";
    if (end == OnlineEnd::Left && went == TheyWent::Silent) return "The connection was lost";
    if (end != OnlineEnd::Left && !they_ended) return "";
    return went == TheyWent::Ended || (they_ended && went != TheyWent::Left) ? "The other player ended the match"
                                                                           : "The other player left";
}

LockstepPlatform::LockstepPlatform(Platform& inner, Lockstep& link, int side, std::function<bool()> ended,
                                   std::function<void(bool)> stalled)
    : ForwardingPlatform(inner), link(link), side(side), ended(std::move(ended)), stalled(std::move(stalled)) {}

// The match's own release of a key (D after a tackle) reaches the keyboard of the side
// whose key it is, so that a key held on counts once, as in a match at one keyboard.
void LockstepPlatform::ReleaseKey(GameKey k) {
    latch.Release(k);
    if (k == GAME_ESC) return;
    const bool p2 = k >= GAME_P2_LEFT;
    if (p2 == (side == 1)) inner.ReleaseKey(p2 ? static_cast<GameKey>(k - GAME_P2_LEFT + GAME_LEFT) : k);
}

// Our keys for the next tick in turn, taken when our own clock next ticks (at once for
// football-sim, whose every poll is a tick of its script).
bool LockstepPlatform::ClockTicked() {
    while (inner.Ticks() < 1) {
        if (ended && ended()) return link.PutEnd(), false;
        inner.Idle(false); // never a wait's poll: football-sim's script would end the run there
        link.Pump(0);
    }
    inner.SetTicks(0);
    return true;
}

// A guest who came back holds his keys up to the tick he rejoined at (they came with the
// rebuilt match): the samples for them are not taken, nor his clock's ticks waited for.
void LockstepPlatform::Sample(bool) {
    if (link.OursEnded()) return;
    if (skipped < link.RebuiltTo()) return void(skipped++);
    if (!ClockTicked()) return;
    uint8_t m = 0;
    for (int k = GAME_LEFT; k <= GAME_ESC; k++)
        if (inner.Key(static_cast<GameKey>(k))) m |= 1u << k;
    link.Put(m);
}

void LockstepPlatform::EndWith(OnlineEnd why, bool waiting) {
    if (end == OnlineEnd::None) ended_here = link.OursEnded();
    end = why;
    if (waiting) return StopMatch(Stop::LINK_ENDED);
    latch.keys = 1u << GAME_ESC; // the frame loop ends the match at its next look
}

void LockstepPlatform::NextTick(bool waiting) {
    polled = step + 1;
    waiting_now = waiting;
    if (!primed) { // the first `delay` ticks' keys go out before the match's first tick
        primed = true;
        for (int i = 0; i < link.Delay(); i++) Sample(waiting);
    }
    if (end != OnlineEnd::None) return EndWith(end, waiting);
    const uint32_t t = step + 1;
    OurTicksFor(t, waiting);
    if (link.AstrayAt()) return EndWith(OnlineEnd::Astray, waiting);
    if (link.OursEnded() && t > link.Sent()) return EndWith(OnlineEnd::KeysEnded, waiting);
    uint8_t theirs = 0;
    bool stood = false;
    using Clock = std::chrono::steady_clock;
    Clock::time_point since = Clock::now(); // the wait began, or their pause ended
    while (!link.Theirs(t, theirs)) {
        if (link.TheirsEndBefore(t)) return EndWith(OnlineEnd::KeysEnded, waiting);
        if (link.AstrayAt()) return EndWith(OnlineEnd::Astray, waiting);
        if (link.Left()) {
            if (!come_back || !come_back(step)) return EndWith(OnlineEnd::Left, waiting);
            since = Clock::now(); // he is back: the wait for his keys begins again
            continue;
        }
        if (link.TheyPaused() || link.Paused()) since = Clock::now(); // a pause is no stall
        if (Clock::now() - since > std::chrono::milliseconds(kStallAfterMs)) {
            stall_line = "the match stalled at tick " + std::to_string(t) + ": the other side's keys for it have not come in " +
                         std::to_string(kStallAfterMs / 1000) + " s, though its packets have; it holds ours up to tick " +
                         std::to_string(link.TheyHold()) + " of the " + std::to_string(link.Sent()) + " we sent";
            return EndWith(OnlineEnd::Stalled, waiting);
        }
        // Their pause may last: our player's Esc leaves now, though the ticks we sent ahead
        // are then run there and not here (a late tick would do it otherwise, as in play).
        if (link.TheyPaused() && Leaving()) {
            link.PutEnd();
            return EndWith(OnlineEnd::KeysEnded, waiting);
        }
        if (GoAhead(t)) {
            link.Pump(0);
            continue;
        }
        if (stalled) stalled(true);
        stood = true;
        link.Pump(5);
    }
    if (stood && stalled) stalled(false);
    step = t;
    link.Ran(step);
    const uint8_t ours = link.Ours(t);
    latch.Tick(Both(ours, theirs));
    if (t % kHashEvery == 0 && match) link.OurHash(t, TickHash(*match, frames, latch.listed));
    const uint8_t esc = 1u << GAME_ESC;
    if ((ours | theirs) & esc) esc_theirs = !(ours & esc);
    Confirmed(t, theirs);
}

void LockstepPlatform::Idle(bool waiting) { NextTick(waiting); }

bool LockstepPlatform::TheyEnded() const {
    if (end == OnlineEnd::KeysEnded) return !ended_here;
    return end == OnlineEnd::None && esc_theirs;
}

// The wait after a won tackle: ticks run until one brings a key that the tick before it
// did not (football-sim's rule, for both sides' keys alike).
void LockstepPlatform::ReadKey() {
    uint32_t before = latch.listed;
    for (;;) {
        NextTick(true);
        if (stop != Stop::NONE || latch.NewKey(before)) return;
        before = latch.listed;
    }
}

void LockstepPlatform::MatchBegins(const Match& s, const MatchClock& clock) {
    match = &s;
    inner.MatchBegins(s, clock);
}

void LockstepPlatform::FrameDone(const Match& s, bool out) {
    inner.FrameDone(s, out);
    frames++;
}
