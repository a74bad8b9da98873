// Pictures in doubles, their colour arithmetic, and writing them as 24-bit PCX files.
// Used by the pitch, the ball and the kits; main writes their files with SavePcx.
#pragma once

#include <string>
#include <vector>

struct Rgb {
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Scale(const Rgb& a, double k);
int Clamp255(double v);

// Distance from p to the segment a-b.
double SegDist(double px, double py, double ax, double ay, double bx, double by);

// The mask colour of Allegro's true-colour sprites.
constexpr int MASK_R = 255, MASK_G = 0, MASK_B = 255;

// A picture in doubles, written out as a 24-bit PCX through a memory bitmap.
struct Picture {
    int w, h;
    std::vector<Rgb> px;
    std::vector<unsigned char> mask; // non-zero where the picture shows the mask colour
    Picture(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, Rgb{0, 0, 0}),
                              mask(static_cast<size_t>(w_) * h_, 0) {}
    Rgb& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    unsigned char& Masked(int x, int y) { return mask[static_cast<size_t>(y) * w + x]; }
};

// Needs Allegro installed and the colour depth set to 24 (main does both).
bool SavePcx(const Picture& pic, const std::string& path);
