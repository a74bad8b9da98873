// Turning the frame's 16-bit pixels into a 32-bit screen's: computed with shifts where they
// give Allegro's own colours, looked up in a table of all 65536 otherwise. Called by Present.
#include "app/window/deep_colours.h"

#include <allegro.h>

#include <vector>

namespace {

std::vector<std::uint32_t> table; // every 16-bit colour's 32-bit pixel
bool by_shifts = false;
// Where the 5-bit field that goes to the pixel's top byte sits in the 16-bit pixel, and
// the one that goes to its low byte; green sits at bit 5 and goes to the middle byte.
int high = 0, low = 11;

// Each field widened to 8 bits by repeating its top bits below it, which is what
// Allegro's scale tables hold (31 -> 255, 16 -> 132 for 5 bits, 32 -> 130 for 6). It is
// all done in 16 bits (the top byte, then green and the low byte) so that the compiler
// fits eight pixels in a 128-bit register.
inline std::uint32_t Shifted(std::uint16_t p, int high, int low) {
    const unsigned h = p >> high & 31, g = p >> 5 & 63, l = p >> low & 31;
    const auto top = static_cast<std::uint16_t>(h << 3 | h >> 2);
    const auto bottom = static_cast<std::uint16_t>((g << 2 | g >> 4) << 8 | (l << 3 | l >> 2));
    return std::uint32_t{top} << 16 | bottom;
}

// One row, by shifts or from the table; inlined into each of the two versions below.
__attribute__((always_inline)) inline void ConvertRow(const std::uint16_t* in, std::uint32_t* out) {
    if (by_shifts) {
        const int h = high, l = low; // locals: the compiler need not reload them after each store
        for (int x = 0; x < kDeepRow; x++) out[x] = Shifted(in[x], h, l);
    } else {
        for (int x = 0; x < kDeepRow; x++) out[x] = table[in[x]];
    }
}

void PlainRow(const std::uint16_t* in, std::uint32_t* out) { ConvertRow(in, out); }

// Sixteen pixels at a time on processors with AVX2. The version is chosen when the colours
// are made, not by the loader before main (a resolver that runs that early cannot be built
// with ThreadSanitizer).
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void WideRow(const std::uint16_t* in, std::uint32_t* out) { ConvertRow(in, out); }
bool HasWideRows() { return __builtin_cpu_supports("avx2"); }
#else
void WideRow(const std::uint16_t* in, std::uint32_t* out) { ConvertRow(in, out); }
bool HasWideRows() { return false; }
#endif

void (*row)(const std::uint16_t*, std::uint32_t*) = PlainRow;

} // namespace

// The shifts are taken only when they give Allegro's colour for every one of the 65536:
// in practice when red and blue are at the ends in both depths, whichever way round.
void MakeDeepColours() {
    high = _rgb_r_shift_32 == 16 ? _rgb_r_shift_16 : _rgb_b_shift_16;
    low = _rgb_r_shift_32 == 16 ? _rgb_b_shift_16 : _rgb_r_shift_16;
    table.resize(65536);
    by_shifts = true;
    for (std::uint32_t p = 0; p < 65536; p++) {
        table[p] = makecol32(getr16(p), getg16(p), getb16(p));
        if (table[p] != Shifted(static_cast<std::uint16_t>(p), high, low)) by_shifts = false;
    }
    row = HasWideRows() ? WideRow : PlainRow;
}

bool DeepByShifts() { return by_shifts; }

void DeepRow(const std::uint16_t* in, std::uint32_t* out) { row(in, out); }
