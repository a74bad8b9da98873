// The viewers' packets read back as written, and malformed ones dropped whole; and a game
// of the packets' older version (1, before viewers) refused in a refusal it reads, with a
// line on the host naming both versions, over ENet on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/enet_transport.h"
#include "net/handshake.h"
#include "net/packet.h"

namespace viewer_tests {

// Gives each data file its own size and checksum, so that a decoder mixing up two entries would
// show: crcs[8] has to come back as 0xFEED0008.
Credentials Ours() {
    Credentials c;
    c.game_version = "2.0.0";
    c.format_version = 3;
    for (int i = 0; i < kDataFiles; i++) c.sizes[i] = 10 + i, c.crcs[i] = 0xFEED0000u + i;
    return c;
}

bool Decodes(const std::vector<uint8_t>& b, Packet& out) { return DecodePacket(b.data(), b.size(), out); }

// A valid PLAY for the tests to spoil. Keys take two bytes a tick, so six bytes from tick 5 reach
// tick 7, which is also the match's end and so the last tick that may have keys.
Packet Play() {
    Packet p;
    p.type = PKT_PLAY;
    p.first = 5;
    p.keys = {1, 2, 3, 4, 5, 6}; // ticks 5, 6 and 7
    p.end = 7;
    p.over = OVER_STALLED;
    return p;
}

// A HELLO as the older game writes it: no viewer byte, version 1.
std::vector<uint8_t> OlderHello() {
    Packet hello;
    hello.type = PKT_HELLO;
    hello.who = Ours();
    std::vector<uint8_t> b = EncodePacket(hello);
    // The viewer flag is the last byte of a HELLO and byte 3 holds the version, so these two edits
    // make the whole difference.
    b.pop_back();
    b[3] = 1;
    return b;
}

TEST(ViewerPackets, EachKindReadsBackAsWritten) {
    Packet hello, p;
    hello.type = PKT_HELLO;
    hello.who = Ours();
    // True is read first and false second into the same p, so a decoder that left the flag
    // untouched would fail the second check.
    hello.viewer = true;
    ASSERT_TRUE(Decodes(EncodePacket(hello), p));
    EXPECT_TRUE(p.viewer);
    hello.viewer = false;
    ASSERT_TRUE(Decodes(EncodePacket(hello), p));
    EXPECT_FALSE(p.viewer);

    Packet watch;
    watch.type = PKT_WATCH;
    watch.who = Ours();
    // Above the signed 32-bit range, so the seed's top bit is tested too.
    watch.seed = 4000000001u;
    watch.options.level = LEVEL_EASY;
    watch.options.minutes = 5;
    watch.first = 1234;
    ASSERT_TRUE(Decodes(EncodePacket(watch), p));
    EXPECT_EQ(p.type, PKT_WATCH);
    EXPECT_EQ(p.who.crcs[8], 0xFEED0008u);
    EXPECT_EQ(p.seed, 4000000001u);
    EXPECT_EQ(p.options.level, LEVEL_EASY);
    EXPECT_EQ(p.options.minutes, 5);
    EXPECT_EQ(p.first, 1234u);

    ASSERT_TRUE(Decodes(EncodePacket(Play()), p));
    EXPECT_EQ(p.type, PKT_PLAY);
    EXPECT_EQ(p.first, 5u);
    EXPECT_EQ(p.keys, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(p.end, 7u);
    EXPECT_EQ(p.over, OVER_STALLED);

    Packet held;
    held.type = PKT_HELD;
    held.ack = 99;
    ASSERT_TRUE(Decodes(EncodePacket(held), p));
    EXPECT_EQ(p.type, PKT_HELD);
    EXPECT_EQ(p.ack, 99u);

    Packet full;
    full.type = PKT_REFUSE;
    full.who = Ours();
    full.refused = REFUSE_FULL;
    ASSERT_TRUE(Decodes(EncodePacket(full), p));
    EXPECT_EQ(p.refused, REFUSE_FULL);
    // Each kind of ending must survive being turned into a reason and back, so OverReason and
    // OverOf have to change together.
    for (int m = 0; m < OVER_KINDS; m++) EXPECT_EQ(OverOf(OverReason(static_cast<MatchOver>(m))), m);
}

// Low byte first, as the packets lay out their numbers: 6 becomes 06 00 00 00. It overwrites, so
// the four bytes must already be there.
void PutU32At(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Each row spoils a valid packet after it is encoded and expects the decoder to turn it down. In
// Play() the end lies at byte 19 and its kind at 23, the last of 24 bytes.
TEST(ViewerPackets, MalformedOnesAreDropped) {
    // A PLAY's bytes: 5 of header, first (5), count (9), the keys (13...), end, how it ended.
    const size_t kCountAt = 9, kEndAt = 13 + 6, kOverAt = kEndAt + 4;
    struct Row {
        const char* why;
        std::function<void(std::vector<uint8_t>&)> edit;
        Packet packet;
    };
    Packet hello;
    hello.type = PKT_HELLO;
    hello.who = Ours();
    Packet held;
    held.type = PKT_HELD;
    // An end of 6 falls one tick short of the last keys, those of tick 7. A count of 4 asks for
    // eight key bytes where there are six.
    const Row table[] = {
        {"a viewer flag of 2", [](auto& b) { b.back() = 2; }, hello},
        {"keys past the match's end", [&](auto& b) { PutU32At(b, kEndAt, 6); }, Play()},
        {"an end of no kind known", [&](auto& b) { b[kOverAt] = OVER_KINDS; }, Play()},
        {"a count beyond the bytes", [&](auto& b) { PutU32At(b, kCountAt, 4); }, Play()},
        {"more ticks than a PLAY carries", [&](auto& b) {
             // One tick too many needs 2 * kMaxTicksPerPlay + 2 key bytes. Six are there, so the
             // insertion adds 2 * kMaxTicksPerPlay - 4: the length then agrees with the count, and
             // only the tick limit is left to object to.
             PutU32At(b, kCountAt, kMaxTicksPerPlay + 1);
             b.insert(b.begin() + 13, 2 * kMaxTicksPerPlay - 4, 0);
             // The insertion moved the end, so it is found from the back, as the four bytes before
             // the last. Left at 7 it would lie before the last keys, which is another row's
             // reason to drop the packet.
             PutU32At(b, b.size() - 5, 0);
         }, Play()},
        {"keys for tick 0", [&](auto& b) { PutU32At(b, 5, 0); }, Play()},
        {"a held tick past the largest", [](auto& b) { PutU32At(b, 5, 0x80000000u); }, held},
        {"an odd byte of keys", [](auto& b) { b.insert(b.begin() + 13, 1, 0); }, Play()},
    };
    for (const Row& r : table) {
        std::vector<uint8_t> b = EncodePacket(r.packet);
        r.edit(b);
        Packet p;
        EXPECT_FALSE(Decodes(b, p)) << r.why;
    }
}

// OtherVersionsHello answers with the version only for a HELLO of another version; our own HELLO
// and a packet of another kind both give 0.
TEST(OlderGames, AreKnownByTheirHelloAndReadTheirRefusal) {
    EXPECT_EQ(OtherVersionsHello(OlderHello()), 1);
    Packet hello, p;
    hello.type = PKT_HELLO;
    hello.who = Ours();
    EXPECT_EQ(OtherVersionsHello(EncodePacket(hello)), 0) << "our own version";
    std::vector<uint8_t> keys = EncodePacket(Play());
    keys[3] = 1;
    EXPECT_EQ(OtherVersionsHello(keys), 0) << "no greeting";
    EXPECT_FALSE(Decodes(OlderHello(), p)) << "an older HELLO is not ours";

    Packet refuse;
    refuse.type = PKT_REFUSE;
    refuse.who = Ours();
    refuse.refused = REFUSE_BUSY; // a reason the older game cannot read is left out
    // REFUSE_BUSY goes in and REFUSE_DIFFER comes out. With the version byte set to ours the bytes
    // must equal our own encoding, so that byte is the only difference in layout.
    std::vector<uint8_t> theirs = EncodeRefusalFor(refuse, 1);
    ASSERT_EQ(theirs[3], 1);
    theirs[3] = kNetVersion;
    refuse.refused = REFUSE_DIFFER;
    EXPECT_EQ(theirs, EncodePacket(refuse)) << "laid out as ours";
}

// The steady clock keeps the deadlines right even if the system's time is set meanwhile.
long long MsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The host runs on the test's thread and the older guest on a second one, since each waits for the
// other's packets.
TEST(OlderGames, AreRefusedOverTheWireWithBothVersionsNamed) {
    std::string error;
    std::unique_ptr<EnetTransport> host = ListenOnline(0, true, error);
    ASSERT_TRUE(host) << error;
    const uint16_t port = host->Port();
    std::vector<uint8_t> answer;
    // Set only after answer is filled. While the guest runs, the host's side looks at this flag
    // alone, and it reads answer after the join.
    std::atomic<bool> answered{false};
    std::thread older([&] {
        std::string join_error;
        std::unique_ptr<EnetTransport> guest = JoinOnline("127.0.0.1", port, 5000, join_error);
        // With no connection the flag stays false, the handshake runs to its deadline and the
        // checks below fail.
        if (!guest) return;
        guest->Send(OlderHello(), true);
        for (const long long until = MsNow() + 10000; MsNow() < until && !answered;)
            if (guest->Receive(answer, 50)) answered = true;
    });
    std::vector<std::string> said;
    OnlineMatch match;
    const long long until = MsNow() + 15000;
    // Refusing a guest does not end the handshake, so the last argument does: when the line is
    // said and the refusal has arrived, or after 15 seconds. Stopping at the line alone could cut
    // off a refusal still on its way.
    const bool agreed = HostHandshake(*host, Ours(), 1, MatchOptions(), match,
                                      [&](const std::string& line) { said.push_back(line); },
                                      [&] { return (!said.empty() && answered) || MsNow() > until; });
    // This has to come before any ASSERT that could leave the test, because destroying a thread
    // that is still joinable terminates the program.
    older.join();
    EXPECT_FALSE(agreed);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "refused a guest: the network version differs: " + std::to_string(kNetVersion) + " here, 1 there");
    ASSERT_TRUE(answered);
    ASSERT_GE(answer.size(), 5u);
    EXPECT_EQ(answer[3], 1) << "the refusal is in the older game's version";
    // Our decoder drops packets of another version, so the byte is changed before reading the
    // rest.
    answer[3] = kNetVersion;
    Packet refuse;
    ASSERT_TRUE(Decodes(answer, refuse));
    EXPECT_EQ(refuse.type, PKT_REFUSE);
    // The older game names what differs by the version texts: ours says the packets' version.
    EXPECT_EQ(refuse.who.game_version, "2.0.0 (network " + std::to_string(kNetVersion) + ")");
}

} // namespace viewer_tests
