// Colour arithmetic of the pictures and the PCX writer, through an Allegro memory bitmap.
// Called by the pitch and the sprites (colours) and by main (SavePcx).
#include "tools/assets/picture.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assets/numbers.h"

// Goes from a at t = 0 to b at t = 1: 100 and 200 at 0.25 give 125. t is not clamped, so values
// outside 0..1 overshoot.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Channels may pass 255 here; they are limited only when the picture is saved.
Rgb Scale(const Rgb& a, double k) { return {a.r * k, a.g * k, a.b * k}; }

int Clamp255(double v) {
    int i = static_cast<int>(std::lround(v));
    return std::min(255, std::max(0, i));
}

double SegDist(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    // Projects p onto the line as a fraction of its length; a segment of no length uses a itself.
    // For (0,0)-(10,0) and p (13,4), t is 1.3, clamped to 1, and the distance is 5.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = Clamp01(t);
    double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

bool SavePcx(const Picture& pic, const std::string& path) {
    BITMAP* bmp = create_bitmap_ex(24, pic.w, pic.h);
    if (!bmp) {
        std::fprintf(stderr, "make_assets: cannot create a %dx%d bitmap\n", pic.w, pic.h);
        return false;
    }
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            size_t i = static_cast<size_t>(y) * pic.w + x;
            int c;
            if (pic.mask[i]) {
                c = makecol24(MASK_R, MASK_G, MASK_B);
            } else {
                // Clamped before the mask test, since a colour such as (260, -4, 255) equals the
                // mask only afterwards.
                int r = Clamp255(pic.px[i].r), g = Clamp255(pic.px[i].g), b = Clamp255(pic.px[i].b);
                // A drawn pixel may never come out as the mask colour by accident.
                if (r == MASK_R && g == MASK_G && b == MASK_B) g = 1;
                c = makecol24(r, g, b);
            }
            putpixel(bmp, x, y, c);
        }
    PALETTE pal;
    for (int i = 0; i < 256; ++i) {
        // Allegro's palette channels run 0..63, so 255 >> 2 gives 63. The 24-bit pixels do not
        // index this grey ramp.
        pal[i].r = pal[i].g = pal[i].b = static_cast<unsigned char>(i >> 2);
        pal[i].filler = 0;
    }
    int err = save_bitmap(path.c_str(), bmp, pal);
    // Freed before the error test, so both outcomes release the bitmap.
    destroy_bitmap(bmp);
    if (err) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
