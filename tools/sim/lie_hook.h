// A test hook of football-sim alone (the game has none): with FOOTBALL_SIM_LIE_AFTER=N in
// its environment, this side lies from tick N on: its keys for a tick that its own match
// takes in a wait (a restart's, a won tackle's) say S held on the wire, though its own match
// takes them as they are, S up. The other side then takes a restart that this side does not
// and plays on while this side stands: the online tests' lying guest, which the state hashes
// taken every kHashEvery ticks, waits included, find out. So that it knows which ticks its
// match takes in a wait, the hook holds back the keys of every tick from N on until its
// match polls for that tick (the input delay is lost; the other side waits for them a
// moment each tick), and a tick's keys, once out, are the same in every packet that
// repeats them. Wraps the wire under the key exchange, after the handshake.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "net/forwarding_transport.h"

// Where this side's match stands: the tick its latest poll takes, and whether it is a wait's.
struct PollNow {
    uint32_t tick = 0;
    bool waiting = false;
};

class LieHook : public ForwardingTransport {
public:
    // `after`: the first tick lied about.
    LieHook(Transport& inner, uint32_t after, std::function<PollNow()> now)
        : ForwardingTransport(inner), after(after), now(std::move(now)) {}
    void Send(const std::vector<uint8_t>& packet, bool reliable) override;

    // The tick from the environment's FOOTBALL_SIM_LIE_AFTER, 0 without it; a value that is
    // no whole number from 1 to 1000000000 ends football-sim with status 2.
    static uint32_t FromEnvironment();

private:
    uint32_t after;
    std::function<PollNow()> now;
    std::vector<bool> lied; // [t - 1]: tick t's keys go out with S held that was not
};
