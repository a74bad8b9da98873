// The wire over ENet on 127.0.0.1: strangers at the host's port, half-connected, connected
// and silent, or talking but never greeting, never keep a real guest from the seat for more
// than a few seconds.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "net/enet_transport.h"

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int LoopbackSocket(uint16_t& port) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return -1;
    timeval wait{2, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    port = ntohs(a.sin_port);
    return s;
}

ENetHost* Client() {
    ENetHost* c = enet_host_create(nullptr, 1, 1, 0, 0);
    if (c) c->checksum = enet_crc32;
    return c;
}

ENetPeer* ConnectTo(ENetHost* client, uint16_t port) {
    ENetAddress to;
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = port;
    return enet_host_connect(client, &to, 1, 0);
}

// A real ENet CONNECT datagram (checksum and all), as a stranger would replay it.
std::vector<uint8_t> CapturedConnect() {
    uint16_t port = 0;
    const int s = LoopbackSocket(port);
    ENetHost* client = Client();
    std::vector<uint8_t> bytes(1500);
    ssize_t n = -1;
    if (s >= 0 && client && ConnectTo(client, port)) {
        enet_host_flush(client);
        n = recv(s, bytes.data(), bytes.size(), 0);
    }
    if (client) enet_host_destroy(client);
    if (s >= 0) close(s);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

struct Strangers {
    int half_open; // raw sockets that send a CONNECT once and never answer
    int idle;      // ENet clients that connect in full, then neither speak nor listen
    int talkers;   // ENet clients that connect and say something that is no greeting
};

class StrangersAtTheDoor : public ::testing::TestWithParam<Strangers> {};

} // namespace

TEST_P(StrangersAtTheDoor, TheGuestIsTakenWithinSeconds) {
    const Strangers strangers = GetParam();
    std::string error;
    std::unique_ptr<EnetTransport> host = ListenOnline(0, true, error);
    ASSERT_TRUE(host) << error;
    const std::vector<uint8_t> hello = {'h', 'i'};
    host->SeatOnGreeting([&](const std::vector<uint8_t>& said) { return said == hello; });
    const uint16_t port = host->Port();
    const std::vector<uint8_t> connect = CapturedConnect();
    ASSERT_GE(connect.size(), 40u);

    std::atomic<bool> done{false};
    std::atomic<long long> at_door{0}, joined{0};
    std::string join_error;
    std::thread outside([&] {
        std::vector<int> sockets;
        std::vector<ENetHost*> idle;
        for (int i = 0; i < strangers.half_open; i++) {
            uint16_t unused = 0;
            const int s = LoopbackSocket(unused);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            to.sin_port = htons(port);
            if (s >= 0) sendto(s, connect.data(), connect.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            sockets.push_back(s);
        }
        for (int i = 0; i < strangers.idle + strangers.talkers; i++) {
            ENetHost* c = Client();
            if (!c) continue;
            idle.push_back(c);
            ENetPeer* to = ConnectTo(c, port);
            ENetEvent ev;
            for (const long long until = NowMs() + 2000; NowMs() < until;)
                if (enet_host_service(c, &ev, 10) > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) break;
            if (i < strangers.idle || !to) continue;
            ENetPacket* p = enet_packet_create("hello?", 6, ENET_PACKET_FLAG_RELIABLE);
            if (p && enet_peer_send(to, 0, p) != 0) enet_packet_destroy(p);
            enet_host_flush(c);
        }
        at_door = NowMs();
        std::unique_ptr<EnetTransport> guest = JoinOnline("127.0.0.1", port, 10000, join_error);
        if (guest) {
            joined = NowMs();
            guest->Send(hello, true);
            std::vector<uint8_t> ignored;
            for (int n = 0; n < 2000 && !done; n++) guest->Receive(ignored, 5);
        }
        for (ENetHost* c : idle) enet_host_destroy(c);
        for (int s : sockets) close(s);
    });

    bool taken = false;
    for (const long long until = NowMs() + 20000; !taken && NowMs() < until;) taken = host->WaitForPeer(100);
    std::vector<uint8_t> first;
    const bool heard = taken && host->Receive(first, 3000);
    done = true;
    outside.join();

    ASSERT_TRUE(taken) << "no guest was taken: " << join_error;
    ASSERT_NE(joined.load(), 0) << join_error;
    EXPECT_LT(joined - at_door, 6000) << "the strangers held the seat";
    ASSERT_TRUE(heard);
    EXPECT_EQ(first, hello) << "the seat went to a stranger";
}

INSTANTIATE_TEST_SUITE_P(OnlineWire, StrangersAtTheDoor,
                         ::testing::Values(Strangers{1, 0, 0},     // one CONNECT, never acknowledged
                                           Strangers{70, 0, 0},    // every slot held half-open
                                           Strangers{10, 50, 0},   // half-open and idle together
                                           Strangers{0, 64, 0},    // every slot held by a silent client
                                           Strangers{0, 0, 20},    // talkers, each first in turn
                                           Strangers{10, 34, 20})); // all three, every slot held
