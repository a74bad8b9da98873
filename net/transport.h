// The wire between the two games: datagrams to and from the one other side, which may be
// lost, late or out of order. The host waits for a guest and can let one go (a guest it
// refuses) to wait for the next, and answers any other who comes meanwhile. ENet over UDP
// stands behind it (net/enet_transport.h).
// Used by the handshake and the key exchange.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

const int kSeatQuietMs = 2000; // a guest this quiet while a player asks for his seat has gone

class Transport {
public:
    virtual ~Transport() = default;
    // The host: waits up to `wait_ms` for a guest; true when one is connected and has
    // spoken (what it said is the first to be received).
    virtual bool WaitForPeer(int wait_ms) = 0;
    // The host: lets the connected guest go, after what was sent to it, and waits on.
    virtual void Drop() = 0;
    // To the other side; `reliable` (the handshake) is sent again until it arrives.
    virtual void Send(const std::vector<uint8_t>& packet, bool reliable) = 0;
    // The next datagram from the other side, waiting up to `wait_ms` for one.
    virtual bool Receive(std::vector<uint8_t>& packet, int wait_ms) = 0;
    virtual bool PeerClosed() const = 0; // the other side closed the connection
    virtual int RoundTripMs() const = 0; // as the wire measures it

    // The host: what to answer another guest who comes while one is connected (given the
    // first datagram it sends; nothing to answer: empty). That guest is let go after the
    // answer, or a few seconds after it came when it has said nothing. Before there is an
    // answer, those who come wait for the seat, in turn.
    using Answer = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& first)>;
    virtual void AnswerOthers(Answer answer) { (void)answer; }
    // The host: which datagrams are a greeting. A caller is seated only by one; what it
    // said before is dropped, and one that never greets is let go as a silent one.
    using Greets = std::function<bool(const std::vector<uint8_t>& said)>;
    virtual void SeatOnGreeting(Greets greets) { (void)greets; }

    // The host, in a match: a caller whose greeting `claims` takes (a player of this game,
    // who may be the guest come back after a drop) is not answered while the guest has not
    // been heard since it spoke; once he is, it is answered as the others. A guest quiet for
    // kSeatQuietMs while such a caller waits has gone: the connection counts as closed
    // (PeerClosed) and the caller waits for his seat, which Drop frees (with no answer set).
    virtual void KeepSeatFor(Greets claims) { (void)claims; }

    // The host: callers whose greeting `keeps` takes (a viewer's) are kept beside the guest,
    // each by a number, and never seated; their greeting is the first thing read from them.
    using Keeps = std::function<bool(const std::vector<uint8_t>& greeting)>;
    virtual void KeepViewers(Keeps keeps) { (void)keeps; }
    virtual void SendToViewer(int id, const std::vector<uint8_t>& packet) { (void)id, (void)packet; } // reliably
    // What a kept viewer said, in turn, without waiting; false when nothing is waiting.
    virtual bool ReceiveFromViewer(int& id, std::vector<uint8_t>& packet) { return (void)id, (void)packet, false; }
    virtual bool ViewerThere(int id) const { return (void)id, false; } // connected still
    virtual void LetViewerGo(int id) { (void)id; }                      // after what was sent to it
};
