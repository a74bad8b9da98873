// The packets two games exchange over the network, as bytes, and their checked reader: a
// packet that is too short or too long for its kind, of another version, or holding a value
// out of its range is dropped whole. Nothing crosses but the handshake (versions, the data
// files' sizes and CRCs, the options), keys, state hashes and goodbyes: no paths, no names.
// Used by the handshake (net/handshake.cpp) and the key exchange (net/lockstep.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/match_options.h"

// Of these packets; part of the game's version. 2: a HELLO says whether it is a viewer's,
// the viewers' packets (WATCH, PLAY, HELD) came, a welcome's input delay starts at 0, and
// the state hashes of KEYS and an astray BYE are numbered by ticks, no longer by frames, and
// a WELCOME says the tick a guest who comes back after a drop rejoins the match at (the
// host sends him PLAY).
const uint8_t kNetVersion = 2;
const uint32_t kHashEvery = 100;   // ticks between two of a side's state hashes, waits included
const int kDataFiles = 9;          // the data files whose sums the two sides compare
const int kMaxKeysPerPacket = 32;  // the last ticks' keys, repeated in each packet
const int kMinDelay = 2, kMaxDelay = 8; // the input delay, in ticks, of lockstep
const int kMaxRollbackDelay = 2;        // ... and of rollback, from 0
const size_t kMaxVersionText = 32;
const int kMaxTicksPerPlay = 400; // both sides' keys of this many ticks at most in a PLAY

enum PacketType : uint8_t {
    PKT_HELLO = 1,   // guest to host: who I am, the options I ask for
    PKT_WELCOME = 2, // host to guest: who I am, the match (seed, options, input delay, the tick it resumes at)
    PKT_REFUSE = 3,  // either way: who I am, and we differ (or: a match is running here)
    PKT_PING = 4,    // host to guest: a stamp to echo
    PKT_PONG = 5,    // guest to host: the stamp echoed
    PKT_KEYS = 6,    // either way, every tick: keys, acknowledgement, the latest state hash
    PKT_BYE = 7,     // either way: I am gone
    PKT_WATCH = 8,   // host to viewer: who I am, the match (seed, options), the tick it joined at
    PKT_PLAY = 9,    // host to viewer, and to a guest back after a drop: both sides' confirmed keys;
                     // at last (a viewer's), how the match ended
    PKT_HELD = 10,   // viewer to host: the ticks it holds without a gap
};

// Why the host refuses: the two sides differ, a match with another guest is running here,
// or the match has all the viewers it takes.
enum RefuseWhy : uint8_t { REFUSE_DIFFER = 0, REFUSE_BUSY = 1, REFUSE_FULL = 2 };

// What the two sides must share to play the same match.
struct Credentials {
    std::string game_version;
    uint32_t format_version = 0;          // of the recordings
    int32_t sizes[kDataFiles] = {};       // -1: missing
    uint32_t crcs[kDataFiles] = {};
};

// Why a side says goodbye: its game closed, the match went astray, or its player ended the
// match (Esc) and its game goes on; to a viewer: it fell too far behind the match.
enum ByeReason : uint8_t { BYE_LEFT = 0, BYE_ASTRAY = 1, BYE_ENDED = 2, BYE_BEHIND = 3 };

// How a match ended, as a viewer is told it (the trace's end reasons).
enum MatchOver : uint8_t { OVER_SCRIPT, OVER_LEFT, OVER_ASTRAY, OVER_STALLED, OVER_ESC, OVER_FULL_TIME, OVER_STUCK, OVER_KINDS };
const char* OverReason(MatchOver m); // "script", "left", ... as the trace writes them
MatchOver OverOf(const char* reason);

struct Packet {
    PacketType type = PKT_KEYS;
    Credentials who;          // HELLO, WELCOME, REFUSE
    bool asks_options = false; // HELLO: the guest gave options of its own, in `options`
    bool viewer = false;       // HELLO: it comes to watch the match, not to play
    MatchOptions options;     // HELLO (asked), WELCOME and REFUSE (the host's; players is always 2)
    // REFUSE: why, when the sides do not differ. One byte more at the end, sent only to a
    // guest of the same version, so that an older guest reads every refusal meant for it.
    RefuseWhy refused = REFUSE_DIFFER;
    uint32_t seed = 0;        // WELCOME, WATCH
    int delay = kMinDelay;    // WELCOME
    uint32_t stamp = 0;       // PING, PONG
    // KEYS: the sender's keys for ticks first .. first + keys.size() - 1 (bits LEFT to ESC),
    // the tick at which its keys end (0: they go on), the receiver's ticks it holds without
    // a gap (`ack`, the end included), its latest state hash and the tick it was taken at
    // (a multiple of kHashEvery; 0: none yet), and
    // whether its player has paused.
    uint32_t first = 0;
    std::vector<uint8_t> keys;
    uint32_t end = 0;
    uint32_t ack = 0;
    uint32_t hash_tick = 0;
    uint32_t hash = 0;
    bool paused = false;
    // PLAY: `keys` holds the host's and the guest's keys of each tick in turn, from `first`;
    // `end`, when not 0, the ticks the match ran (it is over), `over` how it ended.
    // WATCH: `first` is the tick the viewer joined at. HELD: `ack`. WELCOME: `first` is the
    // tick the match has run to, which a guest who comes back rebuilds from the host's PLAY
    // and rejoins after (0: a new match).
    MatchOver over = OVER_SCRIPT;
    ByeReason why = BYE_LEFT; // BYE
    uint32_t tick = 0;        // BYE_ASTRAY: the tick whose hashes differ
};

std::vector<uint8_t> EncodePacket(const Packet& p);
// Reads one datagram; false (and `out` unspecified) when it is not a whole, valid packet.
bool DecodePacket(const uint8_t* data, size_t size, Packet& out);
// A HELLO of another version of these packets (an older game's): its version, else 0.
uint8_t OtherVersionsHello(const std::vector<uint8_t>& bytes);
// A refusal as a game of packet version `version` reads it (their REFUSE is laid out as ours).
std::vector<uint8_t> EncodeRefusalFor(const Packet& refuse, uint8_t version);
// Whether the ticks a KEYS packet claims can be true when this side has run `step` ticks:
// the other side runs at most the input delay ahead, and sends at most the delay beyond.
bool PlausibleTicks(const Packet& p, uint32_t step);
