// The wire over UDP with ENet: the host listens on a port and takes one guest, the first
// caller who speaks; the guest connects to HOST:PORT. The host has room for many callers at
// once, and lets go within a few seconds of any that has connected and not spoken, or has
// not finished connecting while room is short (10 s while it is not), so that strangers'
// half-open connections never hold the seat. Every datagram carries ENet's CRC-32, so a damaged or foreign one
// is dropped before it is read. Made by the online match's start (the game, football-sim).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "net/transport.h"

class EnetTransport;

// Listens on `port` (0: a free port the system chooses), on every address, or on 127.0.0.1
// alone when `loopback`. Null with a one-line reason in `error` when it cannot.
std::unique_ptr<EnetTransport> ListenOnline(uint16_t port, bool loopback, std::string& error);
// Connects to `host`:`port`, waiting up to `wait_ms`. Null with a reason in `error`, or
// with `error` empty when `give_up` (asked every few milliseconds while it waits) says so.
std::unique_ptr<EnetTransport> JoinOnline(const std::string& host, uint16_t port, int wait_ms, std::string& error,
                                          const std::function<bool()>& give_up = nullptr);

struct _ENetHost;
struct _ENetPeer;

class EnetTransport : public Transport {
public:
    EnetTransport(_ENetHost* host, _ENetPeer* peer) : host(host), peer(peer), listening(peer == nullptr) {}
    ~EnetTransport() override; // says goodbye to the other side, briefly, and closes
    uint16_t Port() const;     // the port it listens on
    bool WaitForPeer(int wait_ms) override;
    void Drop() override;
    void Send(const std::vector<uint8_t>& packet, bool reliable) override;
    bool Receive(std::vector<uint8_t>& packet, int wait_ms) override;
    bool PeerClosed() const override { return closed; }
    int RoundTripMs() const override;
    void AnswerOthers(Answer answer) override;
    void SeatOnGreeting(Greets g) override { greets = std::move(g); }
    void KeepViewers(Keeps k) override { keeps = std::move(k); }
    void KeepSeatFor(Greets c) override { claims = std::move(c); }
    void SendToViewer(int id, const std::vector<uint8_t>& packet) override;
    bool ReceiveFromViewer(int& id, std::vector<uint8_t>& packet) override;
    bool ViewerThere(int id) const override;
    void LetViewerGo(int id) override;

private:
    // Someone connected who is not the guest: waiting for the seat, or (once there is an
    // answer) to be answered and let go. What it said is kept for then.
    struct Caller {
        _ENetPeer* who;
        long long since;
        std::vector<std::vector<uint8_t>> said;
        bool answered;
        long long spoke = 0; // when it first said something
    };
    bool Service(int wait_ms); // handles what arrives within `wait_ms`, at most one event
    void LetStrangersGo();     // callers half-connected, or silent, for too long
    Caller* CallerOf(_ENetPeer* who);
    void AnswerCaller(Caller& c); // what it said first, answered, and the caller let go
    bool HoldsClaim(const Caller& c); // a claimant on the guest's seat, which waits
    bool TakeCaller();      // the first caller who has spoken becomes the guest
    struct Viewer {
        _ENetPeer* who;
        int id;
    };
    Viewer* ViewerOf(_ENetPeer* who);
    const Viewer* ViewerById(int id) const;
    _ENetHost* host;
    _ENetPeer* peer;
    const bool listening; // the host's side
    std::vector<Caller> callers;
    std::vector<long long> half_open_since; // by peer slot; 0: not half-open
    Transport::Answer answer;
    Greets greets;
    Greets claims;
    Keeps keeps;
    long long peer_heard = 0; // the guest last said something
    std::vector<Viewer> viewers;
    int viewers_met = 0;
    std::vector<std::pair<int, std::vector<uint8_t>>> viewer_inbox; // said by viewers, in turn
    bool closed = false;
    std::vector<std::vector<uint8_t>> inbox;
    size_t inbox_at = 0;
};
