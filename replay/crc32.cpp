// CRC-32 by a table of the 256 byte values, built once.
#include "replay/crc32.h"

#include <cstdio>

namespace {

struct Table {
    uint32_t v[256];
    Table() {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            // Low bit first, one step per bit: 128 shifts down to 1 in seven steps, and the eighth
            // gives 0xEDB88320.
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            v[i] = c;
        }
    }
};

} // namespace

uint32_t Crc32(uint32_t crc, const void* data, size_t n) {
    static const Table table;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // Undoes the inversion at the return, so a call continues from the last one's result as if the
    // bytes were one block.
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table.v[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool FileCrc32(const char* path, uint32_t& crc, long& size) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    crc = 0;
    size = 0;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        crc = Crc32(crc, buf, n);
        size += static_cast<long>(n);
    }
    // fread gives 0 at the end and on an error alike; ferror tells them apart, and must be asked
    // before fclose.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
