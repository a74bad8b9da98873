// A wire over another that passes on what a match's key exchange uses (the test hooks of
// football-sim change what one of those calls does). The seat's and the viewers' calls stay
// the wire's underneath: a wrapper is put on after the handshake.
#pragma once
#include <cstdint>
#include <vector>

#include "net/transport.h"

class ForwardingTransport : public Transport {
public:
    explicit ForwardingTransport(Transport& inner) : inner(inner) {}
    bool WaitForPeer(int wait_ms) override { return inner.WaitForPeer(wait_ms); }
    void Drop() override { inner.Drop(); }
    void Send(const std::vector<uint8_t>& packet, bool reliable) override { inner.Send(packet, reliable); }
    bool Receive(std::vector<uint8_t>& packet, int wait_ms) override { return inner.Receive(packet, wait_ms); }
    bool PeerClosed() const override { return inner.PeerClosed(); }
    int RoundTripMs() const override { return inner.RoundTripMs(); }

protected:
    Transport& inner;
};
