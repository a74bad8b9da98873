// The GIF's LZW compression of 8-bit pixels, in the sub-blocks of up to 255 bytes that a
// GIF image holds. giflib's own encoder looks every pixel up in a hash table; this one keeps
// a direct table of the codes (2 MB), pixel by pixel, so that the codes of a long run of one
// pixel (the unchanged, transparent ones) lie side by side in memory, and clears only the
// entries it set. Used by the GIF writer, which hands the blocks to giflib.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class GifLzw {
public:
    GifLzw();
    // Compresses the pixels (each below 256; minimum code size 8) into `blocks`: sub-blocks
    // of a length byte and up to 255 bytes, without the closing empty block.
    void Compress(const unsigned char* pixels, size_t n, std::vector<unsigned char>& blocks);

private:
    void Put(int code);
    void Reset();
    std::vector<uint16_t> next; // next[pixel * 4096 + code]: the code of that string, 0 for none
    std::vector<uint32_t> set;  // the entries set since the last reset
    std::vector<unsigned char>* out = nullptr;
    uint32_t bits = 0; // bits not yet written, lowest first
    int held = 0;      // how many
    int code_size = 9, free_code = 258;
};
