// GIF LZW: codes of 9 to 12 bits, the clear code 256 when the table is full, the end code
// 257; written lowest bit first into sub-blocks. Called by the GIF writer.
#include "app/gif/gif_lzw.h"

namespace {
const int kClear = 256, kEnd = 257, kFirst = 258, kMaxCode = 4095;
}

GifLzw::GifLzw() : next(4096 * 256, 0) { set.reserve(4096); }

inline void GifLzw::Put(int code) {
    bits |= static_cast<uint32_t>(code) << held;
    held += code_size;
    while (held >= 8) {
        out->push_back(static_cast<unsigned char>(bits));
        bits >>= 8;
        held -= 8;
    }
}

void GifLzw::Reset() {
    for (uint32_t at : set) next[at] = 0;
    set.clear();
    code_size = 9;
    free_code = kFirst;
}

void GifLzw::Compress(const unsigned char* pixels, size_t n, std::vector<unsigned char>& blocks) {
    std::vector<unsigned char> stream;
    stream.reserve(n / 2 + 16);
    out = &stream;
    bits = 0, held = 0;
    Reset();
    Put(kClear);
    if (n > 0) {
        int current = pixels[0];
        for (size_t i = 1; i < n; i++) {
            const uint32_t at = static_cast<uint32_t>(pixels[i]) * 4096 + current;
            if (next[at]) {
                current = next[at];
                continue;
            }
            Put(current);
            if (free_code <= kMaxCode) {
                next[at] = static_cast<uint16_t>(free_code);
                set.push_back(at);
                // The decoder widens its codes once its table reaches the next power of two,
                // one code after the encoder does.
                if (free_code == (1 << code_size) && code_size < 12) code_size++;
                free_code++;
            }
            if (free_code > kMaxCode) { // the table is full: start again
                Put(kClear);
                Reset();
            }
            current = pixels[i];
        }
        Put(current);
    }
    Put(kEnd);
    if (held > 0) stream.push_back(static_cast<unsigned char>(bits));

    blocks.clear();
    blocks.reserve(stream.size() + stream.size() / 255 + 1);
    for (size_t at = 0; at < stream.size(); at += 255) {
        const size_t len = stream.size() - at < 255 ? stream.size() - at : 255;
        blocks.push_back(static_cast<unsigned char>(len));
        blocks.insert(blocks.end(), stream.begin() + at, stream.begin() + at + len);
    }
}
