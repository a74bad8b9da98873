// A test hook of football-sim alone (the game has none): with FOOTBALL_SIM_STALL_AFTER=N in
// its environment, this side's keys for the ticks after N never go out, while its packets
// go on as ever (acknowledgements, state hashes, its pause). The other side then hears it
// but cannot go on: the online tests' way to make a match stall. Wraps the wire under the
// key exchange, after the handshake. A viewer (--spectate) given it stops saying what it
// holds after tick N, so that the host finds it falling behind (tools/sim/sim_viewer.cpp).
#pragma once
#include <cstdint>

#include "net/forwarding_transport.h"

class StallHook : public ForwardingTransport {
public:
    // `after`: the last tick whose keys go out.
    StallHook(Transport& inner, uint32_t after) : ForwardingTransport(inner), after(after) {}
    void Send(const std::vector<uint8_t>& packet, bool reliable) override;

    // The tick from the environment's FOOTBALL_SIM_STALL_AFTER, 0 without it; a value that
    // is no whole number from 1 to 1000000000 ends football-sim with status 2.
    static uint32_t FromEnvironment();

private:
    uint32_t after;
};
