// The key exchange of an online match: this side's keys go out for the ticks ahead, each
// packet repeating the ticks the other side has not yet acknowledged; the other side's
// keys come in, in any order, each tick's kept once. Every kHashEvery ticks (waits
// included) each side's state hash goes along; a pair that differs means the match went
// astray. Ten seconds without a packet mean the other side has left; ten seconds of
// packets without the keys the match waits for mean it has stalled
// (net/lockstep_platform.h). No platform here: net/lockstep_platform.h is the seam that
// runs the match on these keys and takes the hashes.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "net/packet.h"
#include "net/transport.h"

const int kLeftAfterMs = 10000; // without a packet: the other player left
const int kStallAfterMs = 10000; // the match standing, though packets come: it has stalled

// How the other side went, as far as this side knows: not yet, its player ended the match
// (Esc: its goodbye says so, or its game let the connection go and goes on), its game
// closed (its goodbye says so), or nothing has come from it for ten seconds.
enum class TheyWent { NotYet, Ended, Left, Silent };

class Lockstep;
// Both sides' keys of ticks first .. first + n - 1, the host's and the guest's of each tick
// in turn, as a PLAY carries them; `host` is the host's link, which holds them all.
Packet PlayOfTicks(const Lockstep& host, uint32_t first, uint32_t n);

class Lockstep {
public:
    Lockstep(Transport& wire, int delay) : wire(wire), delay(delay) { heard = Now(); }
    int Delay() const { return delay; }

    // This side: the keys of its next tick (Sent() + 1), sent at once; or the end of them.
    void Put(uint8_t keys);
    void PutEnd();
    uint32_t Sent() const { return static_cast<uint32_t>(ours.size()); }
    uint8_t Ours(uint32_t t) const { return ours[t - 1]; } // t from 1 to Sent()
    bool OursEnded() const { return ours_ended; }

    // The other side: tick t's keys when they are known (1 from the first tick).
    bool Theirs(uint32_t t, uint8_t& keys) const;
    bool TheirsEndBefore(uint32_t t) const { return their_end != 0 && t >= their_end; }
    uint32_t TheirsKnown() const { return their_run; } // their ticks known without a gap
    bool TheyPaused() const { return they_paused; }
    uint32_t TheyHold() const { return their_ack; } // our ticks the other side holds without a gap

    // The match has run this many ticks (a side that runs ahead on guesses: the ticks it
    // has run so far ahead); never fewer than said before.
    void Ran(uint32_t step) {
        if (step > this->step) this->step = step;
    }
    void OurHash(uint32_t tick, uint32_t hash); // the confirmed match's, taken at that tick
    uint32_t AstrayAt() const { return astray; } // the tick whose hashes differ; 0: none
    void SetPaused(bool p);
    bool Paused() const { return paused; }

    // Receives what has come (waiting up to `wait_ms` for the first), and sends the latest
    // state again when nothing has gone out for a while, so that a lost packet is made good.
    void Pump(int wait_ms);
    bool Left() const; // ten seconds without a packet, or the other side said goodbye
    TheyWent HowTheyWent() const;
    int RoundTripMs() const { return wire.RoundTripMs(); }
    // After the match: goes on sending until the other side holds all of this side's keys
    // (at most `wait_ms`), then says goodbye: BYE_ENDED when the player ended the match and
    // the game goes on, else why the game closes.
    void Finish(int wait_ms, ByeReason why = BYE_LEFT);

    // The host: the guest who went is replaced by one who comes back, who holds both sides'
    // keys up to tick `ran` (the confirmed match, rebuilt there): what came from the one
    // who went after it is forgotten, and the keys go on from tick ran + 1.
    void Reseat(uint32_t ran);
    // The guest who comes back: both sides' keys from the kick-off up to tick `upto`, as the
    // host's PLAY brings them (the host's and ours of each tick in turn), taken as ours sent
    // and theirs come; waits up to `wait_ms` for them all. False when they did not all come.
    bool Rebuild(uint32_t upto, int wait_ms);
    uint32_t RebuiltTo() const { return rebuilt_to; } // 0: the match was played here from its kick-off

    // Packets read and dropped (damaged, foreign, impossible): for the tests.
    long Dropped() const { return dropped; }

private:
    static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
    void Take(const Packet& p);
    void TakePlay(const Packet& p); // the rebuilt match's keys, in order
    void SendKeys();
    uint32_t Ack() const; // the other side's ticks held without a gap, their end included
    Transport& wire;
    int delay;
    std::vector<uint8_t> ours;
    bool ours_ended = false;
    std::vector<int16_t> theirs; // -1: not yet known
    uint32_t their_run = 0;      // ticks known without a gap, from the first
    uint32_t their_end = 0;      // their keys end before this tick; 0: not known
    uint32_t their_ack = 0;      // our ticks they hold without a gap
    uint32_t step = 0;
    uint32_t rebuilt_to = 0;
    std::deque<std::pair<uint32_t, uint32_t>> our_hashes, their_hashes; // tick, hash
    uint32_t astray = 0;
    bool paused = false, they_paused = false, bye = false;
    ByeReason their_bye = BYE_LEFT; // what their goodbye said, when it came
    long dropped = 0;
    std::chrono::steady_clock::time_point heard, sent_at;
};
