// Moving a 16-bit picture from one order of red, green and blue into the current one:
// the fields are moved whole, so no colour is rounded. Called by Init for the pitch.
#include "app/window/pixel_layout.h"

#include <allegro.h>

#include <cstdint>

PixelLayout CurrentPixelLayout() { return {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16}; }

void Relayout(BITMAP* picture, PixelLayout from) {
    const PixelLayout to = CurrentPixelLayout();
    if (!picture || bitmap_color_depth(picture) != 16) return;
    if (from.r == to.r && from.g == to.g && from.b == to.b) return;
    for (int y = 0; y < picture->h; y++) {
        auto* row = reinterpret_cast<std::uint16_t*>(picture->line[y]);
        for (int x = 0; x < picture->w; x++) {
            const unsigned p = row[x];
            const unsigned r = (p >> from.r) & 31, g = (p >> from.g) & 63, b = (p >> from.b) & 31;
            row[x] = static_cast<std::uint16_t>(r << to.r | g << to.g | b << to.b);
        }
    }
}
