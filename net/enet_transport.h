// The wire over UDP with ENet: the host listens on a port and takes one guest; the guest
// connects to HOST:PORT. Every datagram carries ENet's CRC-32, so a damaged or foreign one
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
    EnetTransport(_ENetHost* host, _ENetPeer* peer) : host(host), peer(peer) {}
    ~EnetTransport() override; // says goodbye to the other side, briefly, and closes
    uint16_t Port() const;     // the port it listens on
    bool WaitForPeer(int wait_ms) override;
    void Drop() override;
    void Send(const std::vector<uint8_t>& packet, bool reliable) override;
    bool Receive(std::vector<uint8_t>& packet, int wait_ms) override;
    bool PeerClosed() const override { return closed; }
    int RoundTripMs() const override;
    void AnswerOthers(Answer answer) override;

private:
    bool Service(int wait_ms); // handles what arrives within `wait_ms`, at most one event
    void Other(_ENetPeer* who, const uint8_t* data, size_t size); // another guest came, or spoke
    void AnswerOther(); // what the other guest said first, answered, and the guest let go
    _ENetHost* host;
    _ENetPeer* peer;
    // Another guest who came while one is connected: the next guest should this one be let
    // go (what it said kept for then), or, once there is an answer, answered and let go.
    _ENetPeer* other = nullptr;
    long long other_since = 0;
    std::vector<std::vector<uint8_t>> other_said;
    bool answered = false;
    Answer answer;
    bool closed = false;
    std::vector<std::vector<uint8_t>> inbox;
    size_t inbox_at = 0;
};
