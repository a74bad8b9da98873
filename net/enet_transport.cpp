// The wire over UDP with ENet: one channel, the handshake sent reliably, the keys as plain
// datagrams (each packet repeats the last ticks' keys, so a lost one costs nothing). ENet's
// own time-out is set long: the match decides when the other side has left.
#include "net/enet_transport.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>

namespace {

bool Started() {
    static const bool ok = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ENet sends again what was lost only between its waits, so it never waits long at once.
enet_uint32 ServiceWait(long long ms) { return static_cast<enet_uint32>(ms < 0 ? 0 : ms > 10 ? 10 : ms); }

// ENet's own time-out, far beyond the match's 10 s without a packet.
void LongTimeout(ENetPeer* peer) { enet_peer_timeout(peer, 0, 60000, 60000); }

const long long kOtherSilentMs = 10000; // another guest that says nothing is let go

} // namespace

std::unique_ptr<EnetTransport> ListenOnline(uint16_t port, bool loopback, std::string& error) {
    if (!Started()) return error = "cannot start the network", nullptr;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    if (loopback) enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    ENetHost* host = enet_host_create(&address, 2, 1, 0, 0); // a guest and the next, one channel
    if (!host) return error = "cannot listen on port " + std::to_string(port), nullptr;
    host->checksum = enet_crc32;
    return std::make_unique<EnetTransport>(host, nullptr);
}

std::unique_ptr<EnetTransport> JoinOnline(const std::string& name, uint16_t port, int wait_ms, std::string& error,
                                          const std::function<bool()>& give_up) {
    if (!Started()) return error = "cannot start the network", nullptr;
    ENetAddress address;
    if (enet_address_set_host(&address, name.c_str()) != 0) return error = "cannot find the host " + name, nullptr;
    address.port = port;
    ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!host) return error = "cannot open a network socket", nullptr;
    host->checksum = enet_crc32;
    ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
    const std::string where = name + ":" + std::to_string(port);
    if (!peer) {
        enet_host_destroy(host);
        return error = "cannot reach " + where, nullptr;
    }
    const long long deadline = NowMs() + wait_ms;
    bool gave_up = false;
    for (long long now = NowMs(); now < deadline && !(gave_up = give_up && give_up()); now = NowMs()) {
        ENetEvent ev;
        const int got = enet_host_service(host, &ev, ServiceWait(deadline - now));
        if (got < 0) break;
        if (got > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) {
            LongTimeout(peer);
            return std::make_unique<EnetTransport>(host, peer);
        }
        if (got > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        if (got > 0 && ev.type == ENET_EVENT_TYPE_DISCONNECT) break;
    }
    enet_peer_reset(peer);
    enet_host_destroy(host);
    return error = gave_up ? "" : "no game is hosting at " + where, nullptr;
}

EnetTransport::~EnetTransport() {
    if (other) enet_peer_reset(other);
    if (peer) {
        enet_peer_disconnect(peer, 0);
        const long long deadline = NowMs() + 300;
        for (long long now = NowMs(); now < deadline && peer; now = NowMs()) Service(static_cast<int>(deadline - now));
        if (peer) enet_peer_reset(peer);
    }
    enet_host_destroy(host);
}

uint16_t EnetTransport::Port() const { return host->address.port; }

bool EnetTransport::Service(int wait_ms) {
    if (other && other_said.empty() && NowMs() - other_since > kOtherSilentMs) { // it holds the next one's place
        enet_peer_reset(other);
        other = nullptr;
    }
    ENetEvent ev;
    if (enet_host_service(host, &ev, ServiceWait(wait_ms)) <= 0) return false;
    switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (!peer) {
            peer = ev.peer;
            closed = false;
            LongTimeout(peer);
        } else if (ev.peer != peer) {
            Other(ev.peer, nullptr, 0); // one guest at a time
        }
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (ev.peer == peer) {
            if (inbox_at == inbox.size()) inbox.clear(), inbox_at = 0;
            inbox.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
        } else if (ev.peer == other) {
            Other(other, ev.packet->data, ev.packet->dataLength);
        }
        enet_packet_destroy(ev.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (ev.peer == peer) {
            peer = nullptr;
            closed = true;
        }
        if (ev.peer == other) other = nullptr;
        break;
    default:
        break;
    }
    return true;
}

void EnetTransport::Other(ENetPeer* who, const uint8_t* data, size_t size) {
    if (!data) {
        if (other) return enet_peer_disconnect_now(who, 0); // one at a time
        other = who;
        other_since = NowMs();
        other_said.clear();
        answered = false;
        return;
    }
    if (other_said.size() < 16) other_said.emplace_back(data, data + size);
    if (answer) AnswerOther();
}

void EnetTransport::AnswerOthers(Answer a) {
    answer = std::move(a);
    if (other && !other_said.empty()) AnswerOther();
}

void EnetTransport::AnswerOther() {
    if (answered || other_said.empty()) return;
    const std::vector<uint8_t> said = answer(other_said.front());
    if (said.empty()) return other_said.clear(); // not a greeting: it waits for one
    answered = true;
    ENetPacket* p = enet_packet_create(said.data(), said.size(), ENET_PACKET_FLAG_RELIABLE);
    if (p && enet_peer_send(other, 0, p) != 0) enet_packet_destroy(p);
    enet_peer_disconnect_later(other, 0); // after the answer has gone
    enet_host_flush(host);
}

bool EnetTransport::WaitForPeer(int wait_ms) {
    const long long deadline = NowMs() + wait_ms;
    while (!peer) {
        const long long now = NowMs();
        if (now >= deadline) break;
        Service(static_cast<int>(deadline - now));
    }
    return peer != nullptr;
}

void EnetTransport::Drop() {
    if (peer) {
        enet_peer_disconnect_later(peer, 0); // after the refusal has gone
        const long long deadline = NowMs() + 1000;
        for (long long now = NowMs(); now < deadline && peer; now = NowMs()) Service(static_cast<int>(deadline - now));
        if (peer) enet_peer_reset(peer);
    }
    peer = nullptr;
    closed = false;
    inbox.clear();
    inbox_at = 0;
    if (other && !answered) { // the next guest came meanwhile, and may have spoken
        peer = other;
        other = nullptr;
        inbox.swap(other_said);
        LongTimeout(peer);
    }
}

void EnetTransport::Send(const std::vector<uint8_t>& packet, bool reliable) {
    if (!peer) return;
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(),
                                       reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!p) return;
    if (enet_peer_send(peer, 0, p) != 0) enet_packet_destroy(p);
    enet_host_flush(host);
}

bool EnetTransport::Receive(std::vector<uint8_t>& packet, int wait_ms) {
    const long long deadline = NowMs() + wait_ms;
    for (;;) {
        if (inbox_at < inbox.size()) {
            packet.swap(inbox[inbox_at++]);
            return true;
        }
        const long long now = NowMs();
        const bool handled = Service(now < deadline ? static_cast<int>(deadline - now) : 0);
        if (inbox_at < inbox.size()) continue;
        if (!handled && NowMs() >= deadline) return false;
    }
}

int EnetTransport::RoundTripMs() const { return peer ? static_cast<int>(peer->roundTripTime) : 0; }
