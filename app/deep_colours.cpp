// Turning the frame's 16-bit pixels into a 32-bit screen's: computed with shifts where they
// give Allegro's own colours, looked up in a table of all 65536 otherwise. Called by Present.
#include "app/deep_colours.h"

#include <allegro.h>

#include <vector>

namespace {

std::vector<std::uint32_t> table; // every 16-bit colour's 32-bit pixel
bool by_shifts = false;

// Where each field sits in the two depths (Allegro's own order for 16-bit pictures when
// the screen is 32-bit is red low; the X server decides the 32-bit one).
struct Shifts {
    int r16, g16, b16, r32, g32, b32;
};
Shifts shifts;

// Each field widened to 8 bits by repeating its top bits below it, which is what
// Allegro's scale tables hold (31 -> 255, 16 -> 132 for 5 bits, 32 -> 130 for 6).
inline std::uint32_t Shifted(std::uint32_t p, const Shifts& s) {
    const std::uint32_t r = p >> s.r16 & 31, g = p >> s.g16 & 63, b = p >> s.b16 & 31;
    return (r << 3 | r >> 2) << s.r32 | (g << 2 | g >> 4) << s.g32 | (b << 3 | b >> 2) << s.b32;
}

} // namespace

// The shifts are taken only when they give Allegro's colour for every one of the 65536.
void MakeDeepColours() {
    shifts = {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32};
    table.resize(65536);
    by_shifts = true;
    for (std::uint32_t p = 0; p < 65536; p++) {
        table[p] = makecol32(getr16(p), getg16(p), getb16(p));
        if (table[p] != Shifted(p, shifts)) by_shifts = false;
    }
}

bool DeepByShifts() { return by_shifts; }

void DeepRow(const std::uint16_t* in, std::uint32_t* out) {
    if (by_shifts) {
        const Shifts s = shifts; // a local copy: the compiler need not reload it after each store
        for (int x = 0; x < kDeepRow; x++) out[x] = Shifted(in[x], s);
    } else {
        for (int x = 0; x < kDeepRow; x++) out[x] = table[in[x]];
    }
}
