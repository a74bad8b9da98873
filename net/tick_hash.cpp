// The tick's state hash: the match state's CRC-32 continued over the poll's own numbers,
// little-endian.
#include "net/tick_hash.h"

#include "replay/crc32.h"
#include "replay/state_hash.h"

uint32_t TickHash(const Match& m, long frames, uint32_t merged) {
    const uint32_t state = StateHash(m);
    unsigned char b[24];
    const uint32_t numbers[6] = {state,
                                 static_cast<uint32_t>(frames),
                                 static_cast<uint32_t>(m.wanted),
                                 static_cast<uint32_t>(m.resume),
                                 static_cast<uint32_t>(m.waiting_team),
                                 merged};
    for (int i = 0; i < 6; i++)
        for (int k = 0; k < 4; k++) b[4 * i + k] = static_cast<unsigned char>(numbers[i] >> (8 * k));
    return Crc32(0, b, sizeof b);
}
