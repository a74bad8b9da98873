// The frame's 16-bit colours turned into a 32-bit screen's pixels: every one of the 65536
// as Allegro's own conversion gives it, computed with shifts in the usual layouts.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>

#include "app/window/deep_colours.h"

namespace {

struct Layouts {
    int r16, g16, b16, r32, g32, b32;
};

void Use(const Layouts& l) {
    _rgb_r_shift_16 = l.r16;
    _rgb_g_shift_16 = l.g16;
    _rgb_b_shift_16 = l.b16;
    _rgb_r_shift_32 = l.r32;
    _rgb_g_shift_32 = l.g32;
    _rgb_b_shift_32 = l.b32;
}

// Red high or low in either depth (Allegro's own 16-bit order is red low, the X server's
// 32-bit one red high): the shifts give Allegro's colours. An Allegro whose scaling from
// 5 bits rounded otherwise must still get its own colours, from the table.
TEST(DeepColours, EveryColourAsAllegroConvertsIt) {
    const Layouts saved = {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16,
                           _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32};
    struct Case {
        const char* what;
        Layouts layouts;
        int scale_5_of_1; // what Allegro makes of 1 in a 5-bit field; 8 as shipped
        bool by_shifts;
    };
    const Case cases[] = {
        {"16-bit red low, 32-bit red high", {0, 5, 11, 16, 8, 0}, 8, true},
        {"16-bit red high, 32-bit red high", {11, 5, 0, 16, 8, 0}, 8, true},
        {"16-bit red low, 32-bit red low", {0, 5, 11, 0, 8, 16}, 8, true},
        {"16-bit red high, 32-bit red low", {11, 5, 0, 0, 8, 16}, 8, true},
        {"other rounding from 5 bits", {0, 5, 11, 16, 8, 0}, 9, false},
    };
    const int shipped_scale_5_of_1 = _rgb_scale_5[1];
    for (const Case& c : cases) {
        Use(c.layouts);
        _rgb_scale_5[1] = c.scale_5_of_1;
        MakeDeepColours();
        EXPECT_EQ(DeepByShifts(), c.by_shifts) << c.what;
        int wrong = 0, first_wrong = -1;
        for (int start = 0; start < 65536; start += kDeepRow) {
            std::uint16_t in[kDeepRow];
            std::uint32_t out[kDeepRow];
            for (int x = 0; x < kDeepRow; x++) in[x] = static_cast<std::uint16_t>(start + x); // wraps past 65535
            DeepRow(in, out);
            for (int x = 0; x < kDeepRow; x++) {
                const int p = in[x];
                if (out[x] == static_cast<std::uint32_t>(makecol32(getr16(p), getg16(p), getb16(p)))) continue;
                if (wrong++ == 0) first_wrong = p;
            }
        }
        EXPECT_EQ(wrong, 0) << c.what << ": colours unlike Allegro's, the first " << first_wrong;
    }
    Use(saved);
    _rgb_scale_5[1] = shipped_scale_5_of_1;
}

} // namespace
