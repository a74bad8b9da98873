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

const size_t kPeers = 64; // the guest, and room for others who call meanwhile
// A caller connected that has not spoken within this is let go; so is one still there this
// long after its answer, and one that has not finished connecting while room is short.
const long long kStrangerMs = 3000;
// One that has not finished connecting while there is room: a real guest on a lossy line
// may need a few of ENet's resends (at 0.5, 1.5, 3.5 and 7.5 s) to finish.
const long long kHalfOpenMs = 10000;
const size_t kRoomKept = 16; // free slots below which the half-connected go sooner
const size_t kViewerInbox = 1024; // datagrams of viewers not yet read; beyond, the newest are dropped

bool HalfOpen(const ENetPeer& p) {
    return p.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || p.state == ENET_PEER_STATE_CONNECTION_PENDING ||
           p.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

} // namespace

std::unique_ptr<EnetTransport> ListenOnline(uint16_t port, bool loopback, std::string& error) {
    if (!Started()) return error = "cannot start the network", nullptr;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    if (loopback) enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    ENetHost* host = enet_host_create(&address, kPeers, 1, 0, 0); // one channel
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
    for (Caller& c : callers) enet_peer_reset(c.who);
    for (Viewer& v : viewers) enet_peer_reset(v.who);
    if (peer) {
        enet_peer_disconnect(peer, 0);
        const long long deadline = NowMs() + 300;
        for (long long now = NowMs(); now < deadline && peer; now = NowMs()) Service(static_cast<int>(deadline - now));
        if (peer) enet_peer_reset(peer);
    }
    enet_host_destroy(host);
}

uint16_t EnetTransport::Port() const { return host->address.port; }

void EnetTransport::LetStrangersGo() {
    const long long now = NowMs();
    half_open_since.resize(host->peerCount, 0);
    size_t free = 0;
    for (size_t i = 0; i < host->peerCount; i++) free += host->peers[i].state == ENET_PEER_STATE_DISCONNECTED;
    const long long half_open_ms = free < kRoomKept ? kStrangerMs : kHalfOpenMs;
    for (size_t i = 0; i < host->peerCount; i++) {
        ENetPeer& p = host->peers[i];
        if (!HalfOpen(p)) {
            half_open_since[i] = 0;
        } else if (!half_open_since[i]) {
            half_open_since[i] = now;
        } else if (now - half_open_since[i] > half_open_ms) {
            enet_peer_reset(&p);
            half_open_since[i] = 0;
        }
    }
    for (size_t i = 0; i < callers.size();) {
        const Caller& c = callers[i];
        if (now - c.since > kStrangerMs && (c.answered || c.said.empty())) {
            enet_peer_reset(c.who);
            callers.erase(callers.begin() + static_cast<long>(i));
        } else {
            i++;
        }
    }
}

EnetTransport::Caller* EnetTransport::CallerOf(ENetPeer* who) {
    for (Caller& c : callers)
        if (c.who == who) return &c;
    return nullptr;
}

bool EnetTransport::Service(int wait_ms) {
    if (listening) LetStrangersGo();
    if (answer && claims) // those who claim the guest's seat, answered once he is heard
        for (Caller& c : callers) AnswerCaller(c);
    ENetEvent ev;
    if (enet_host_service(host, &ev, ServiceWait(wait_ms)) <= 0) return false;
    Caller* caller = CallerOf(ev.peer);
    Viewer* viewer = ViewerOf(ev.peer);
    switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (!listening) break;
        if (!caller && ev.peer != peer) callers.push_back({ev.peer, NowMs(), {}, false});
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        if (ev.peer == peer) {
            peer_heard = NowMs();
            if (inbox_at == inbox.size()) inbox.clear(), inbox_at = 0;
            inbox.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
        } else if (viewer) {
            if (viewer_inbox.size() < kViewerInbox)
                viewer_inbox.emplace_back(viewer->id, std::vector<uint8_t>(ev.packet->data, ev.packet->data + ev.packet->dataLength));
        } else if (caller && !caller->answered && keeps &&
                   keeps(std::vector<uint8_t>(ev.packet->data, ev.packet->data + ev.packet->dataLength))) {
            viewers.push_back({ev.peer, ++viewers_met});
            viewer_inbox.emplace_back(viewers_met, std::vector<uint8_t>(ev.packet->data, ev.packet->data + ev.packet->dataLength));
            callers.erase(callers.begin() + (caller - callers.data()));
        } else if (caller && !caller->answered) {
            if (caller->said.empty()) caller->spoke = NowMs();
            if (caller->said.size() < 16) caller->said.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
            if (answer) AnswerCaller(*caller);
        }
        enet_packet_destroy(ev.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        if (ev.peer == peer) {
            peer = nullptr;
            closed = true;
        }
        if (caller) callers.erase(callers.begin() + (caller - callers.data()));
        if (viewer) viewers.erase(viewers.begin() + (viewer - viewers.data()));
        break;
    default:
        break;
    }
    return true;
}

void EnetTransport::AnswerOthers(Transport::Answer a) {
    answer = std::move(a);
    if (answer)
        for (Caller& c : callers) AnswerCaller(c);
}

// A player who may be the guest back after a drop waits while the guest has not been heard
// since he spoke; a guest quiet for long meanwhile has gone, and the seat is the caller's.
bool EnetTransport::HoldsClaim(const Caller& c) {
    if (!claims || !claims(c.said.front())) return false;
    if (!peer || closed || NowMs() - peer_heard >= kSeatQuietMs) {
        closed = true; // the match lets the guest go and frees the seat
        return true;
    }
    return peer_heard <= c.spoke;
}

void EnetTransport::AnswerCaller(Caller& c) {
    if (c.answered || c.said.empty() || HoldsClaim(c)) return;
    const std::vector<uint8_t> said = answer(c.said.front());
    if (said.empty()) return c.said.clear(); // not a greeting: it waits for one
    c.answered = true;
    c.since = NowMs(); // the time it has to go
    ENetPacket* p = enet_packet_create(said.data(), said.size(), ENET_PACKET_FLAG_RELIABLE);
    if (p && enet_peer_send(c.who, 0, p) != 0) enet_packet_destroy(p);
    enet_peer_disconnect_later(c.who, 0); // after the answer has gone
    enet_host_flush(host);
}

bool EnetTransport::TakeCaller() {
    if (answer) return false;
    for (size_t i = 0; i < callers.size(); i++) {
        std::vector<std::vector<uint8_t>>& said = callers[i].said;
        while (greets && !said.empty() && !greets(said.front())) said.erase(said.begin());
        if (said.empty()) continue;
        peer = callers[i].who;
        inbox.swap(callers[i].said);
        inbox_at = 0;
        callers.erase(callers.begin() + static_cast<long>(i));
        closed = false;
        peer_heard = NowMs();
        LongTimeout(peer);
        return true;
    }
    return false;
}

bool EnetTransport::WaitForPeer(int wait_ms) {
    const long long deadline = NowMs() + wait_ms;
    while (!peer && !TakeCaller()) {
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
    TakeCaller(); // the next who came meanwhile, and has spoken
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
    int late = 0; // events handled past the deadline: callers that talk on cannot hold it here
    for (;;) {
        if (inbox_at < inbox.size()) {
            packet.swap(inbox[inbox_at++]);
            return true;
        }
        const long long now = NowMs();
        const bool handled = Service(now < deadline ? static_cast<int>(deadline - now) : 0);
        if (inbox_at < inbox.size()) continue;
        if (NowMs() >= deadline && (!handled || ++late > 64)) return false;
    }
}

int EnetTransport::RoundTripMs() const { return peer ? static_cast<int>(peer->roundTripTime) : 0; }

EnetTransport::Viewer* EnetTransport::ViewerOf(ENetPeer* who) {
    for (Viewer& v : viewers)
        if (v.who == who) return &v;
    return nullptr;
}

const EnetTransport::Viewer* EnetTransport::ViewerById(int id) const {
    for (const Viewer& v : viewers)
        if (v.id == id) return &v;
    return nullptr;
}

void EnetTransport::SendToViewer(int id, const std::vector<uint8_t>& packet) {
    const Viewer* v = ViewerById(id);
    if (!v) return;
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (p && enet_peer_send(v->who, 0, p) != 0) enet_packet_destroy(p);
    enet_host_flush(host);
}

bool EnetTransport::ReceiveFromViewer(int& id, std::vector<uint8_t>& packet) {
    if (viewer_inbox.empty()) return false;
    id = viewer_inbox.front().first;
    packet.swap(viewer_inbox.front().second);
    viewer_inbox.erase(viewer_inbox.begin());
    return true;
}

bool EnetTransport::ViewerThere(int id) const { return ViewerById(id) != nullptr; }

// Disconnected after what was sent; it is a caller again until ENet says it has gone (or
// the strangers' rule lets it go), so that it never comes back as a viewer.
void EnetTransport::LetViewerGo(int id) {
    for (size_t i = 0; i < viewers.size(); i++)
        if (viewers[i].id == id) {
            enet_peer_disconnect_later(viewers[i].who, 0);
            callers.push_back({viewers[i].who, NowMs(), {}, true});
            viewers.erase(viewers.begin() + static_cast<long>(i));
            enet_host_flush(host);
            return;
        }
}
