// The state hash: a CRC-32 over the state's numbers, little-endian, in a fixed order.
#include "replay/state_hash.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/players.h"
#include "core/state.h"
#include "replay/crc32.h"

namespace {

// The lowest `bytes` bytes of v, low first whatever the machine's own order: 0x0102 in 4 bytes is
// 02 01 00 00.
void Put(std::vector<unsigned char>& b, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; i++) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Int(std::vector<unsigned char>& b, int v) { Put(b, static_cast<uint32_t>(v), 4); }
// The exact bits are hashed, without rounding, so the smallest drift in a position or speed
// changes the hash.
void Real(std::vector<unsigned char>& b, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put(b, bits, 8);
}

} // namespace

// Recordings hold these hashes and playback compares them, so a change to the order, the widths or
// the set of fields sends existing recordings astray. At most 348 bytes go in, 264 of them for the
// 22 players.
uint32_t StateHash(const MatchState& s, const HBall& mic, const HPlayer (&hraci)[22]) {
    std::vector<unsigned char> b;
    b.reserve(512);
    for (int v : {s.restart, s.goals_home, s.goals_away, s.controlled, s.blocked, s.last_team, s.cooldown,
                  s.shooting_team, s.out_pos, s.out_line})
        Int(b, v);
    if (s.players == 2) Int(b, s.controlled_away); // a one-player match hashes as it always has
    Real(b, mic.RealX());
    Real(b, mic.RealY());
    Real(b, mic.VX());
    Real(b, mic.VY());
    Int(b, mic.Frame());
    Int(b, mic.GetPlayer());
    for (const HPlayer& p : hraci) {
        Int(b, p.GetX());
        Int(b, p.GetY());
        Int(b, p.GetGO());
    }
    return Crc32(0, b.data(), b.size());
}

// Copies the ball and the players, so what is kept does not move on with the match.
void LastState::Objects(const Match& m) {
    mic = m.mic;
    std::copy(m.hraci, m.hraci + 22, hraci);
}
