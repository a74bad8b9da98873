// The online match's packets: each kind read back as written, and a table of malformed
// datagrams that the reader drops whole (runs under AddressSanitizer and UBSan too). Then
// the key exchange over a wire in memory: keys arriving late, twice or out of order are
// kept once; a packet that contradicts what came is dropped; hashes that differ are found;
// a goodbye says how the other side went, and the side left behind is told why; Esc
// leaves while the other side holds a pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/handshake.h"
#include "net/local_addresses.h"
#include "net/lockstep.h"
#include "net/lockstep_platform.h"
#include "net/packet.h"
#include "tests/fixture.h"

namespace {

Credentials Sample() {
    Credentials c;
    c.game_version = "1.1.0";
    c.format_version = 1;
    for (int i = 0; i < kDataFiles; i++) c.sizes[i] = 100 + i, c.crcs[i] = 0xC0DE0000u + i;
    c.sizes[3] = -1; // a missing file
    return c;
}

Packet Keys() {
    Packet p;
    p.type = PKT_KEYS;
    p.first = 7;
    p.keys = {0x01, 0x22, 0x80};
    p.end = 10;
    p.ack = 4;
    p.hash_tick = 200;
    p.hash = 0xABCDEF01;
    p.paused = true;
    return p;
}

Packet Of(PacketType t) {
    Packet p;
    p.type = t;
    p.who = Sample();
    p.asks_options = true;
    p.options.level = LEVEL_EASY;
    p.options.minutes = 90;
    p.options.players = 2;
    p.seed = 4000000000u;
    p.delay = 8;
    p.stamp = 77;
    p.why = BYE_ASTRAY;
    p.tick = 300;
    return p;
}

bool Reads(const std::vector<uint8_t>& b, Packet& out) { return DecodePacket(b.data(), b.size(), out); }

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The input delay a side that rolls back plays with, for the round trip the host measured.
TEST(OnlinePackets, ARollbackDelayComesFromTheRoundTrip) {
    const int table[][2] = {{0, 0}, {150, 0}, {179, 0}, {180, 1}, {279, 1}, {280, 2}, {2000, 2}};
    for (const auto& row : table) EXPECT_EQ(RollbackDelayForRoundTrip(row[0]), row[1]) << row[0] << " ms";
}

TEST(OnlinePackets, EachKindReadsBackAsWritten) {
    Packet p;
    ASSERT_TRUE(Reads(EncodePacket(Keys()), p));
    EXPECT_EQ(p.type, PKT_KEYS);
    EXPECT_EQ(p.first, 7u);
    EXPECT_EQ(p.keys, (std::vector<uint8_t>{0x01, 0x22, 0x80}));
    EXPECT_EQ(p.end, 10u);
    EXPECT_EQ(p.ack, 4u);
    EXPECT_EQ(p.hash_tick, 200u);
    EXPECT_EQ(p.hash, 0xABCDEF01u);
    EXPECT_TRUE(p.paused);
    for (PacketType t : {PKT_HELLO, PKT_WELCOME, PKT_REFUSE}) {
        ASSERT_TRUE(Reads(EncodePacket(Of(t)), p)) << t;
        EXPECT_EQ(p.type, t);
        EXPECT_EQ(p.who.game_version, "1.1.0");
        EXPECT_EQ(p.who.sizes[3], -1);
        EXPECT_EQ(p.who.crcs[8], 0xC0DE0008u);
        EXPECT_EQ(p.options.level, LEVEL_EASY);
        EXPECT_EQ(p.options.minutes, 90);
    }
    ASSERT_TRUE(Reads(EncodePacket(Of(PKT_WELCOME)), p));
    EXPECT_EQ(p.seed, 4000000000u);
    EXPECT_EQ(p.delay, 8);
    Packet no_delay = Of(PKT_WELCOME);
    no_delay.delay = 0; // a side that rolls back may play with none
    ASSERT_TRUE(Reads(EncodePacket(no_delay), p));
    EXPECT_EQ(p.delay, 0);
    EXPECT_EQ(p.first, 0u) << "a new match";
    Packet back = Of(PKT_WELCOME);
    back.first = 123456; // a guest who comes back rejoins after this tick
    ASSERT_TRUE(Reads(EncodePacket(back), p));
    EXPECT_EQ(p.first, 123456u);
    EXPECT_EQ(p.delay, 8);
    ASSERT_TRUE(Reads(EncodePacket(Of(PKT_PONG)), p));
    EXPECT_EQ(p.stamp, 77u);
    ASSERT_TRUE(Reads(EncodePacket(Of(PKT_BYE)), p));
    EXPECT_EQ(p.why, BYE_ASTRAY);
    EXPECT_EQ(p.tick, 300u);
    Packet ended = Of(PKT_BYE);
    ended.why = BYE_ENDED;
    ended.tick = 0;
    ASSERT_TRUE(Reads(EncodePacket(ended), p));
    EXPECT_EQ(p.why, BYE_ENDED);
}

// A host that plays a match already says so in a refusal one byte longer; any other
// refusal is the refusal an older game reads, byte for byte.
TEST(OnlinePackets, ARefusalSaysWhetherAMatchIsRunning) {
    Packet busy = Of(PKT_REFUSE), p;
    busy.refused = REFUSE_BUSY;
    const std::vector<uint8_t> plain = EncodePacket(Of(PKT_REFUSE)), said = EncodePacket(busy);
    ASSERT_TRUE(Reads(said, p));
    EXPECT_EQ(p.refused, REFUSE_BUSY);
    EXPECT_EQ(p.options.minutes, 90);
    ASSERT_TRUE(Reads(plain, p));
    EXPECT_EQ(p.refused, REFUSE_DIFFER);
    ASSERT_EQ(said.size(), plain.size() + 1);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), said.begin()));
}

// A KEYS packet's bytes: 5 of header, first (5), count (9), keys (10...), then end, ack,
// hash tick and hash (four bytes each) and the pause flag.
const size_t kFirst = 5, kCount = 9, kKeys = 10, kEnd = kKeys + 3, kHashTick = kEnd + 8, kPaused = kEnd + 16;
// A HELLO's: the version text's length at 5, its text, the format, nine sizes and CRCs,
// then whether it asks for options, the level and the minutes.
const size_t kText = 5, kSizes = kText + 1 + 5 + 4, kAsks = kSizes + 9 * 8;

struct Malformed {
    const char* why;
    std::function<std::vector<uint8_t>()> bytes;
};

std::vector<uint8_t> Edited(Packet p, std::function<void(std::vector<uint8_t>&)> edit) {
    std::vector<uint8_t> b = EncodePacket(p);
    edit(b);
    return b;
}

TEST(OnlinePackets, MalformedDatagramsAreDropped) {
    const Malformed table[] = {
        {"nothing at all", [] { return std::vector<uint8_t>(); }},
        {"shorter than a header", [] { return std::vector<uint8_t>{'F', 'B', 'N', 1}; }},
        {"a header alone", [] { return std::vector<uint8_t>{'F', 'B', 'N', kNetVersion, PKT_KEYS}; }},
        {"another magic", [] { return Edited(Keys(), [](auto& b) { b[0] = 'X'; }); }},
        {"another version", [] { return Edited(Keys(), [](auto& b) { b[3] = kNetVersion + 1; }); }},
        {"an older version", [] { return Edited(Keys(), [](auto& b) { b[3] = kNetVersion - 1; }); }},
        {"an unknown kind", [] { return Edited(Keys(), [](auto& b) { b[4] = 0; }); }},
        {"a kind beyond the last", [] { return Edited(Keys(), [](auto& b) { b[4] = PKT_HELD + 1; }); }},
        {"cut short by a byte", [] { return Edited(Keys(), [](auto& b) { b.pop_back(); }); }},
        {"a byte too many", [] { return Edited(Keys(), [](auto& b) { b.push_back(0); }); }},
        {"more keys than a packet carries", [] {
             Packet p = Keys();
             p.end = 0;
             return Edited(p, [](auto& b) {
                 b[kCount] = kMaxKeysPerPacket + 1;
                 b.insert(b.begin() + kKeys, kMaxKeysPerPacket - 2, 0);
             });
         }},
        {"a count beyond the bytes", [] { return Edited(Keys(), [](auto& b) { b[kCount] = 200; }); }},
        {"keys for tick 0", [] { return Edited(Keys(), [](auto& b) { PutU32(b, kFirst, 0); }); }},
        {"ticks past the largest", [] { return Edited(Keys(), [](auto& b) { PutU32(b, kFirst, 0x7ffffffe); }); }},
        {"keys after their own end", [] { return Edited(Keys(), [](auto& b) { PutU32(b, kEnd, 9); }); }},
        {"a hash of no hundredth tick", [] { return Edited(Keys(), [](auto& b) { PutU32(b, kHashTick, 150); }); }},
        {"a pause flag of 2", [] { return Edited(Keys(), [](auto& b) { b[kPaused] = 2; }); }},
        {"a version text of no length", [] { return Edited(Of(PKT_HELLO), [](auto& b) { b[kText] = 0; }); }},
        {"a version text beyond the bytes", [] { return Edited(Of(PKT_HELLO), [](auto& b) { b[kText] = 200; }); }},
        {"a version text with a control character", [] { return Edited(Of(PKT_HELLO), [](auto& b) { b[kText + 2] = '\n'; }); }},
        {"a data file of size -2", [] { return Edited(Of(PKT_HELLO), [](auto& b) { PutU32(b, kSizes, 0xfffffffe); }); }},
        {"asks for options with a 2", [] { return Edited(Of(PKT_HELLO), [](auto& b) { b[kAsks] = 2; }); }},
        {"a level beyond normal", [] { return Edited(Of(PKT_HELLO), [](auto& b) { b[kAsks + 1] = LEVELS; }); }},
        {"a match of 91 minutes", [] { return Edited(Of(PKT_HELLO), [](auto& b) { b[kAsks + 2] = 91; }); }},
        {"an input delay of 9", [] { return Edited(Of(PKT_WELCOME), [](auto& b) { b.back() = kMaxDelay + 1; }); }},
        {"a rejoin past the ticks a match holds",
         [] { return Edited(Of(PKT_WELCOME), [](auto& b) { PutU32(b, b.size() - 5, 0x80000000u); }); }},
        {"a stamp cut short", [] { return Edited(Of(PKT_PING), [](auto& b) { b.pop_back(); }); }},
        {"a goodbye for no reason known", [] { return Edited(Of(PKT_BYE), [](auto& b) { b[5] = BYE_BEHIND + 1; }); }},
        {"a refusal for no reason known", [] { return Edited(Of(PKT_REFUSE), [](auto& b) { b.push_back(REFUSE_FULL + 1); }); }},
        {"a refusal's reason of 0 said", [] { return Edited(Of(PKT_REFUSE), [](auto& b) { b.push_back(0); }); }},
        {"astray at tick 0", [] { return Edited(Of(PKT_BYE), [](auto& b) { PutU32(b, 6, 0); }); }},
    };
    for (const Malformed& m : table) {
        const std::vector<uint8_t> b = m.bytes();
        Packet p;
        EXPECT_FALSE(DecodePacket(b.data(), b.size(), p)) << m.why;
    }
    // Every way of cutting a good packet short is dropped too.
    for (PacketType t : {PKT_HELLO, PKT_WELCOME, PKT_REFUSE, PKT_PING, PKT_BYE, PKT_WATCH, PKT_PLAY, PKT_HELD}) {
        const std::vector<uint8_t> whole = EncodePacket(Of(t));
        for (size_t n = 0; n < whole.size(); n++) {
            Packet p;
            EXPECT_FALSE(DecodePacket(whole.data(), n, p)) << "kind " << t << " cut to " << n;
        }
    }
}

TEST(OnlinePackets, KeysClaimingTicksTooFarAheadAreImplausible) {
    Packet p = Keys(); // ticks 7 to 9, their end at 10
    EXPECT_TRUE(PlausibleTicks(p, 0));
    p.first = 2 * kMaxDelay + 1; // the last tick 2 * kMaxDelay + 3
    EXPECT_FALSE(PlausibleTicks(p, 1));
    EXPECT_TRUE(PlausibleTicks(p, 2));
}

// Two ends of a wire in memory: what one sends the other receives, unless the test holds
// it back to hand it over later, or in another order.
struct Wire : Transport {
    std::deque<std::vector<uint8_t>>* to = nullptr;
    std::deque<std::vector<uint8_t>> in;
    bool WaitForPeer(int) override { return true; }
    void Drop() override {}
    void Send(const std::vector<uint8_t>& packet, bool) override { to->push_back(packet); }
    bool Receive(std::vector<uint8_t>& packet, int) override {
        if (in.empty()) return false;
        packet = in.front();
        in.pop_front();
        return true;
    }
    bool PeerClosed() const override { return closed; }
    bool closed = false;
    int RoundTripMs() const override { return 0; }
};

struct Pair {
    Wire a_wire, b_wire;
    std::deque<std::vector<uint8_t>> a_to_b, b_to_a; // in flight
    Lockstep a{a_wire, 2}, b{b_wire, 2};
    Pair() {
        a_wire.to = &a_to_b;
        b_wire.to = &b_to_a;
    }
    void Deliver(std::deque<std::vector<uint8_t>>& flight, Wire& to, bool reversed) {
        if (reversed)
            to.in.insert(to.in.end(), flight.rbegin(), flight.rend());
        else
            to.in.insert(to.in.end(), flight.begin(), flight.end());
        flight.clear();
    }
};

TEST(OnlineKeyExchange, KeysLateReorderedOrRepeatedAreKeptOnce) {
    Pair w;
    for (uint8_t k = 1; k <= 5; k++) w.a.Put(k); // five packets, each repeating what went before
    w.a_to_b.erase(w.a_to_b.begin() + 1);        // one is lost
    std::deque<std::vector<uint8_t>> twice = w.a_to_b;
    w.Deliver(w.a_to_b, w.b_wire, true); // the rest arrive backwards
    w.Deliver(twice, w.b_wire, false);   // and again
    w.b.Pump(0);
    for (uint32_t t = 1; t <= 5; t++) {
        uint8_t keys = 0;
        ASSERT_TRUE(w.b.Theirs(t, keys)) << t;
        EXPECT_EQ(keys, t);
    }
    uint8_t keys = 0;
    EXPECT_FALSE(w.b.Theirs(6, keys));
    EXPECT_EQ(w.b.Dropped(), 0);
    // b's next packet acknowledges all five; a then repeats none of them.
    w.b.Put(0);
    w.Deliver(w.b_to_a, w.a_wire, false);
    w.a.Pump(0);
    w.a_to_b.clear();
    w.a.Put(6);
    Packet p;
    ASSERT_TRUE(DecodePacket(w.a_to_b.back().data(), w.a_to_b.back().size(), p));
    EXPECT_EQ(p.first, 6u);
    EXPECT_EQ(p.keys.size(), 1u);
}

TEST(OnlineKeyExchange, APacketContradictingWhatCameIsDropped) {
    Pair w;
    w.a.Put(0x01);
    w.Deliver(w.a_to_b, w.b_wire, false);
    w.b.Pump(0);
    Packet forged = Keys();
    forged.first = 1;
    forged.keys = {0x40, 0x02}; // tick 1 said otherwise
    forged.end = 0;
    forged.ack = 0;
    w.b_wire.in.push_back(EncodePacket(forged));
    w.b.Pump(0);
    uint8_t keys = 0;
    ASSERT_TRUE(w.b.Theirs(1, keys));
    EXPECT_EQ(keys, 0x01);
    EXPECT_FALSE(w.b.Theirs(2, keys));
    EXPECT_EQ(w.b.Dropped(), 1);
}

TEST(OnlineKeyExchange, StateHashesThatDifferNameTheTick) {
    Pair w;
    w.a.OurHash(100, 0x1111);
    w.b.OurHash(100, 0x1111);
    w.a.OurHash(200, 0x2222);
    w.b.OurHash(200, 0x9999);
    w.a.Put(0);
    w.Deliver(w.a_to_b, w.b_wire, false);
    w.b.Pump(0);
    EXPECT_EQ(w.b.AstrayAt(), 200u);
    // The side that goes astray says so on leaving, and the other side stops there too.
    w.b.Finish(0);
    w.Deliver(w.b_to_a, w.a_wire, false);
    w.a.Pump(0);
    EXPECT_EQ(w.a.AstrayAt(), 200u);
    EXPECT_TRUE(w.a.Left());
}

// A goodbye says whether the player ended the match or his game closed; silence is neither.
TEST(OnlineKeyExchange, TheOtherSidesGoingIsKnownByItsGoodbye) {
    for (ByeReason why : {BYE_ENDED, BYE_LEFT}) {
        Pair w;
        EXPECT_EQ(w.a.HowTheyWent(), TheyWent::NotYet);
        w.b.Finish(0, why);
        w.Deliver(w.b_to_a, w.a_wire, false);
        w.a.Pump(0);
        EXPECT_EQ(w.a.HowTheyWent(), why == BYE_ENDED ? TheyWent::Ended : TheyWent::Left) << why;
        w.a_wire.closed = true; // the connection let go after the goodbye changes nothing
        w.a.Pump(0);
        EXPECT_EQ(w.a.HowTheyWent(), why == BYE_ENDED ? TheyWent::Ended : TheyWent::Left) << why;
    }
    // The connection let go in good order, the goodbye lost with it: the other game goes on.
    Pair w;
    w.a_wire.closed = true;
    w.a.Pump(0);
    EXPECT_EQ(w.a.HowTheyWent(), TheyWent::Ended);
}

struct EndCase {
    const char* name;
    OnlineEnd end;
    bool they_ended;
    TheyWent went;
    const char* told;
};

TEST(OnlineEnds, TheSideLeftBehindIsToldWhy) {
    const EndCase table[] = {
        {"his Esc ended the match", OnlineEnd::None, true, TheyWent::Ended, "The other player ended the match"},
        {"his keys ended, his goodbye not heard", OnlineEnd::KeysEnded, true, TheyWent::NotYet,
         "The other player ended the match"},
        {"his keys ended as his game closed", OnlineEnd::KeysEnded, true, TheyWent::Left, "The other player left"},
        {"his game closed at once", OnlineEnd::Left, false, TheyWent::Left, "The other player left"},
        {"his goodbye as he ended it, before his keys", OnlineEnd::Left, false, TheyWent::Ended,
         "The other player ended the match"},
        {"ten seconds without a packet", OnlineEnd::Left, false, TheyWent::Silent, "The connection was lost"},
        {"the hashes differ", OnlineEnd::Astray, false, TheyWent::Left, "The match went astray"},
        {"packets came, his keys did not", OnlineEnd::Stalled, false, TheyWent::NotYet, "The match stalled"},
        {"our own Esc", OnlineEnd::None, false, TheyWent::Ended, ""},
        {"our own keys ended first", OnlineEnd::KeysEnded, false, TheyWent::Ended, ""},
    };
    for (const EndCase& c : table) EXPECT_EQ(WhyItEnded(c.end, c.they_ended, c.went), c.told) << c.name;
}

TEST(OnlineHost, ThisMachinesAddressesAreIPv4AndNeverLoopback) {
    const std::vector<std::string> all = LocalAddresses();
    for (const std::string& a : all) {
        unsigned b[4];
        char rest = 0;
        ASSERT_EQ(std::sscanf(a.c_str(), "%u.%u.%u.%u%c", &b[0], &b[1], &b[2], &b[3], &rest), 4) << a;
        EXPECT_NE(b[0], 127u) << a;
        EXPECT_EQ(std::count(all.begin(), all.end(), a), 1) << a;
    }
}

// The host's player presses Esc while the guest holds a pause: the host's keys end at once
// and its match is handed Esc, and the guest learns that the host's keys have ended.
struct LeavingSide : LockstepPlatform {
    using LockstepPlatform::LockstepPlatform;
    bool Leaving() override { return true; } // Esc held throughout
};

TEST(OnlineKeyExchange, EscLeavesWhileTheOtherSideHoldsAPause) {
    Pair w;
    w.b.SetPaused(true); // the guest's pause, said at once
    w.Deliver(w.b_to_a, w.a_wire, false);
    FakePlatform keyboard;
    LeavingSide host(keyboard, w.a, 0, [] { return false; });
    host.Idle(false); // its keys go out ahead; tick 1 waits for the guest's, who holds the match
    EXPECT_EQ(host.End(), OnlineEnd::KeysEnded);
    EXPECT_TRUE(host.Key(GAME_ESC));
    EXPECT_TRUE(w.a.OursEnded());
    EXPECT_FALSE(host.TheyEnded());
    w.Deliver(w.a_to_b, w.b_wire, false);
    w.b.Pump(0);
    EXPECT_TRUE(w.b.TheirsEndBefore(w.a.Sent() + 1));
}

} // namespace
