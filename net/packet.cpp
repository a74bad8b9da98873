// The packets as bytes: little-endian numbers after a three-byte magic, the version and the
// kind. The reader takes nothing on trust: every length, count and value is checked.
#include "net/packet.h"

#include <algorithm>

namespace {

const uint8_t kMagic[3] = {'F', 'B', 'N'};
// Three magic bytes, one version byte, one kind byte. DecodePacket and OtherVersionsHello refuse
// anything shorter, so both may index bytes 0 to 4 without a further check.
const size_t kHeader = 5;

struct Out {
    std::vector<uint8_t> b;
    // Keeps just the low eight bits, so a count or number written this way must already fit in a
    // byte.
    void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
    void U32(uint32_t v) {
        // Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

// A cursor over bytes it does not own. A read past the end yields 0 and clears `ok`, which no
// later read sets again, so a caller may read several fields in a row and test `ok` once after
// them.
struct In {
    const uint8_t* p;
    size_t left;
    bool ok = true;
    uint32_t U8() {
        if (left < 1) return ok = false, 0;
        left--;
        return *p++;
    }
    uint32_t U32() {
        if (left < 4) return ok = false, 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) v |= static_cast<uint32_t>(p[i]) << (8 * i);
        p += 4;
        left -= 4;
        return v;
    }
};

// GetCredentials reads these fields in this same order, so the two change together. A version text
// over kMaxVersionText is cut to fit, as the reader refuses a longer one.
void PutCredentials(Out& o, const Credentials& c) {
    const size_t n = c.game_version.size() < kMaxVersionText ? c.game_version.size() : kMaxVersionText;
    o.U8(static_cast<uint32_t>(n));
    for (size_t i = 0; i < n; i++) o.U8(static_cast<uint8_t>(c.game_version[i]));
    o.U32(c.format_version);
    for (int i = 0; i < kDataFiles; i++) {
        o.U32(static_cast<uint32_t>(c.sizes[i]));
        o.U32(c.crcs[i]);
    }
}

bool GetCredentials(In& in, Credentials& c) {
    const uint32_t n = in.U8();
    // The length is held against the bytes left before the loop, so the reads of the text cannot
    // run out midway.
    if (!in.ok || n == 0 || n > kMaxVersionText || n > in.left) return false;
    c.game_version.clear();
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t ch = in.U8();
        if (ch < 0x20 || ch > 0x7e) return false; // printable, so that it can be shown
        c.game_version += static_cast<char>(ch);
    }
    c.format_version = in.U32();
    for (int i = 0; i < kDataFiles; i++) {
        c.sizes[i] = static_cast<int32_t>(in.U32());
        c.crcs[i] = in.U32();
        // -1 stands for a missing file, so it passes; anything lower is no size.
        if (c.sizes[i] < -1) return false;
    }
    return in.ok;
}

bool GetOptions(In& in, MatchOptions& o) {
    const uint32_t level = in.U8(), minutes = in.U8();
    if (!in.ok || level >= LEVELS || minutes > 90) return false;
    o.level = static_cast<Level>(level);
    o.minutes = static_cast<int>(minutes);
    // The player count is not sent: a match over the network has two, whatever the sender's
    // options held.
    o.players = 2;
    return true;
}

} // namespace

// Each case writes its fields in the order in which DecodePacket reads them; a field added, moved
// or widened here has to be changed there too, and kNetVersion with it.
std::vector<uint8_t> EncodePacket(const Packet& p) {
    Out o;
    for (uint8_t m : kMagic) o.U8(m);
    o.U8(kNetVersion);
    o.U8(p.type);
    switch (p.type) {
    case PKT_HELLO:
        PutCredentials(o, p.who);
        o.U8(p.asks_options ? 1 : 0);
        o.U8(p.options.level);
        o.U8(static_cast<uint32_t>(p.options.minutes));
        o.U8(p.viewer ? 1 : 0);
        break;
    case PKT_WELCOME:
        PutCredentials(o, p.who);
        o.U32(p.seed);
        o.U8(p.options.level);
        o.U8(static_cast<uint32_t>(p.options.minutes));
        o.U32(p.first);
        o.U8(static_cast<uint32_t>(p.delay)); // last: the tests of its range edit it there
        break;
    case PKT_REFUSE:
        PutCredentials(o, p.who);
        o.U8(p.options.level);
        o.U8(static_cast<uint32_t>(p.options.minutes));
        // The reason goes out only when it is not REFUSE_DIFFER; without the byte the reader keeps
        // that default.
        if (p.refused != REFUSE_DIFFER) o.U8(p.refused);
        break;
    case PKT_WATCH:
        PutCredentials(o, p.who);
        o.U32(p.seed);
        o.U8(p.options.level);
        o.U8(static_cast<uint32_t>(p.options.minutes));
        o.U32(p.first);
        break;
    case PKT_PLAY: {
        // Keys lie in pairs, host then guest, so half their number is the ticks. An odd last key
        // is dropped, and ticks beyond kMaxTicksPerPlay are left for the caller to send in another
        // packet.
        const size_t n = std::min(p.keys.size() / 2, static_cast<size_t>(kMaxTicksPerPlay));
        o.U32(p.first);
        // Four bytes, since a count of up to 400 does not fit in one.
        o.U32(static_cast<uint32_t>(n));
        for (size_t i = 0; i < 2 * n; i++) o.U8(p.keys[i]);
        o.U32(p.end);
        o.U8(p.over);
        break;
    }
    case PKT_HELD:
        o.U32(p.ack);
        break;
    case PKT_PING:
    case PKT_PONG:
        o.U32(p.stamp);
        break;
    case PKT_KEYS: {
        const size_t n = p.keys.size() < kMaxKeysPerPacket ? p.keys.size() : kMaxKeysPerPacket;
        o.U32(p.first);
        o.U8(static_cast<uint32_t>(n));
        for (size_t i = 0; i < n; i++) o.U8(p.keys[i]);
        o.U32(p.end);
        o.U32(p.ack);
        o.U32(p.hash_tick);
        o.U32(p.hash);
        o.U8(p.paused ? 1 : 0);
        break;
    }
    case PKT_BYE:
        o.U8(p.why);
        o.U32(p.tick);
        break;
    }
    return o.b;
}

bool DecodePacket(const uint8_t* data, size_t size, Packet& out) {
    if (!data || size < kHeader) return false;
    for (int i = 0; i < 3; i++)
        if (data[i] != kMagic[i]) return false;
    if (data[3] != kNetVersion) return false;
    In in{data + kHeader, size - kHeader};
    // Clears whatever the caller's packet held, so fields that this kind does not carry read as
    // their defaults.
    out = Packet();
    const uint8_t type = data[4];
    const uint32_t kTickLimit = 0x7fffffff; // ticks are ints in the match
    switch (type) {
    case PKT_HELLO: {
        if (!GetCredentials(in, out.who)) return false;
        const uint32_t asks = in.U8();
        if (!in.ok || asks > 1 || !GetOptions(in, out.options)) return false;
        out.asks_options = asks == 1;
        const uint32_t viewer = in.U8();
        if (!in.ok || viewer > 1) return false;
        out.viewer = viewer == 1;
        break;
    }
    case PKT_WELCOME: {
        if (!GetCredentials(in, out.who)) return false;
        out.seed = in.U32();
        if (!GetOptions(in, out.options)) return false;
        out.first = in.U32();
        const uint32_t delay = in.U8();
        if (!in.ok || delay > kMaxDelay || out.first > kTickLimit) return false;
        out.delay = static_cast<int>(delay);
        break;
    }
    case PKT_REFUSE:
        if (!GetCredentials(in, out.who) || !GetOptions(in, out.options)) return false;
        // The reason byte is optional. When present it must be BUSY or FULL, since a plain
        // difference is told by leaving it out.
        if (in.left > 0) {
            const uint32_t why = in.U8();
            if (why != REFUSE_BUSY && why != REFUSE_FULL) return false;
            out.refused = static_cast<RefuseWhy>(why);
        }
        break;
    case PKT_WATCH:
        if (!GetCredentials(in, out.who)) return false;
        out.seed = in.U32();
        if (!GetOptions(in, out.options)) return false;
        out.first = in.U32();
        if (out.first > kTickLimit) return false;
        break;
    case PKT_PLAY: {
        out.first = in.U32();
        const uint32_t n = in.U32();
        // The count is bounded before it is doubled, so 2 * n cannot wrap and slip past the check
        // against the bytes left.
        if (!in.ok || n > static_cast<uint32_t>(kMaxTicksPerPlay) || 2 * n > in.left) return false;
        out.keys.assign(in.p, in.p + 2 * n);
        in.p += 2 * n;
        in.left -= 2 * n;
        out.end = in.U32();
        const uint32_t over = in.U8();
        // Comparing with kTickLimit - n rather than adding n to `first` keeps a huge `first` from
        // wrapping round to a small tick.
        if (!in.ok || over >= OVER_KINDS || out.first == 0 || out.first > kTickLimit - n) return false;
        // Here `end` is the last tick run and may have keys: with end 500, first 401 and 100 ticks
        // pass, 101 do not.
        if (out.end > kTickLimit || (out.end != 0 && out.first + n > out.end + 1)) return false; // keys past the end
        out.over = static_cast<MatchOver>(over);
        break;
    }
    case PKT_HELD:
        out.ack = in.U32();
        if (out.ack > kTickLimit) return false;
        break;
    case PKT_PING:
    case PKT_PONG:
        out.stamp = in.U32();
        break;
    case PKT_KEYS: {
        out.first = in.U32();
        const uint32_t n = in.U8();
        if (!in.ok || n > kMaxKeysPerPacket || n > in.left) return false;
        out.keys.assign(in.p, in.p + n);
        in.p += n;
        in.left -= n;
        out.end = in.U32();
        out.ack = in.U32();
        out.hash_tick = in.U32();
        out.hash = in.U32();
        const uint32_t paused = in.U8();
        if (!in.ok || paused > 1) return false;
        out.paused = paused == 1;
        // `first` matters only when keys follow; a packet without keys may still bring an
        // acknowledgement, an end or a hash.
        if (n > 0 && (out.first == 0 || out.first > kTickLimit - n)) return false;
        if (out.end > kTickLimit || out.ack > kTickLimit || out.hash_tick % kHashEvery != 0) return false;
        // Unlike in PLAY, `end` is the first tick without keys: first 10 with 3 keys covers 10 to
        // 12, so end 13 passes and 12 is refused.
        if (n > 0 && out.end != 0 && out.first + n > out.end) return false; // keys after their own end
        break;
    }
    case PKT_BYE: {
        const uint32_t why = in.U8();
        out.tick = in.U32();
        if (!in.ok || why > BYE_BEHIND) return false;
        // Hashes are taken only at multiples of kHashEvery from the first such tick on, so an
        // astray goodbye must name one of those.
        if (why == BYE_ASTRAY && (out.tick == 0 || out.tick % kHashEvery != 0)) return false;
        out.why = static_cast<ByeReason>(why);
        break;
    }
    default:
        return false;
    }
    out.type = static_cast<PacketType>(type);
    return in.ok && in.left == 0; // nothing after the packet
}

bool PlausibleTicks(const Packet& p, uint32_t step) {
    // Summed in 64 bits so that a large step cannot wrap. At step 100 the limit is 100 + 16 + 1 =
    // 117: keys may reach tick 117, and `end`, one past the last key, 118.
    const uint64_t limit = static_cast<uint64_t>(step) + 2 * kMaxDelay + 1;
    // Without the test for empty keys, a `first` of 0 would wrap below zero and the packet would
    // look far ahead.
    if (!p.keys.empty() && p.first + p.keys.size() - 1 > limit) return false;
    return p.end <= limit + 1;
}

// Looks at the header alone, because the body of another version may be laid out differently. Our
// own version gives 0 too, as DecodePacket handles it.
uint8_t OtherVersionsHello(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeader || bytes[4] != PKT_HELLO || bytes[3] == kNetVersion) return 0;
    for (int i = 0; i < 3; i++)
        if (bytes[i] != kMagic[i]) return 0;
    return bytes[3];
}

std::vector<uint8_t> EncodeRefusalFor(const Packet& refuse, uint8_t version) {
    Packet plain = refuse;
    plain.refused = REFUSE_DIFFER; // the reasons beyond came with version 2
    std::vector<uint8_t> b = EncodePacket(plain);
    // Byte 3 is the version, right after the magic; the receiver's own number goes there so that
    // its version check lets the refusal through.
    b[3] = version;
    return b;
}

namespace {
// Indexed by MatchOver, so the order must follow the enum; OverOf searches the same table the
// other way.
const char* const kOverReasons[OVER_KINDS] = {"script", "left", "astray", "stalled", "esc", "full time", "stuck"};
} // namespace

const char* OverReason(MatchOver m) { return m < OVER_KINDS ? kOverReasons[m] : "script"; }

// Needs a real string, not null. A reason not in the table comes back as OVER_SCRIPT, matching
// OverReason's fallback.
MatchOver OverOf(const char* reason) {
    for (int i = 0; i < OVER_KINDS; i++)
        if (std::string(reason) == kOverReasons[i]) return static_cast<MatchOver>(i);
    return OVER_SCRIPT;
}
