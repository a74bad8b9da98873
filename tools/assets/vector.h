// A small vector drawing: filled shapes, lines and rings in solid colours or a radial
// gradient, each optionally clipped by another shape. The icon is drawn in it (icon.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/picture.h"

// A solid colour, or a radial gradient from `colour` at (cx, cy) to `outer` at radius r
// and beyond. `opacity` applies to either.
struct Paint {
    Rgb colour;
    double opacity = 1.0;
    bool gradient = false;
    double cx = 0, cy = 0, r = 0;
    Rgb outer{0, 0, 0};
};

enum class ShapeKind {
    ROUND_RECT, // x, y, w, h, corner radius
    CIRCLE,     // cx, cy, r
    ELLIPSE,    // cx, cy, rx, ry
    POLYGON,    // x0, y0, x1, y1, ...
    LINE,       // x0, y0, x1, y1, width (round ends)
    RING,       // cx, cy, r, width: a circle's outline
};

struct Shape {
    ShapeKind kind;
    std::vector<double> v;
    Paint paint;
    int clip = -1; // index into Drawing::clips, or -1
};

// Shapes painted in order over a transparent square of `size` units.
struct Drawing {
    double size;
    std::vector<Shape> clips; // only their outlines matter
    std::vector<Shape> shapes;
};

// The drawing at `pixels` x `pixels`, n x n samples a pixel: RGBA bytes, row by row,
// alpha not premultiplied.
std::vector<uint8_t> Rasterise(const Drawing& d, int pixels, int n);

// The same drawing as an SVG document.
std::string ToSvg(const Drawing& d);
