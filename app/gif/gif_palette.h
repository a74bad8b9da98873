// The colours of an animated GIF: at most 255 of them (the 256th index is kept for the
// pixels a frame leaves as they were), chosen for the colours the frames hold. Used by the
// GIF export (app/gif/gif_export.cpp); knows nothing of Allegro.
#pragma once
#include <vector>

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A colour and how many pixels have it.
struct CountedColour {
    Rgb colour;
    long pixels;
};

// First, with a `merge` distance above 0, each colour within that distance of a colour with
// more pixels joins it (the fine grain of the grass becomes the colour of its stripe, which
// a GIF then holds in long runs). Then every colour left is itself when there are no more
// than `most`; else a median cut: the box of colours with the widest side is split at its
// middle colour until there are `most` boxes, each then given the mean of its colours
// weighted by their pixels. Every distinct colour counts as one when splitting, so that the
// few pixels of a figure or a ring keep colours of their own beside the many of the grass.
std::vector<Rgb> MakePalette(std::vector<CountedColour> colours, int most, int merge = 0);

// The index of the palette's colour nearest to c (squared distance; the first of equals).
int Nearest(const std::vector<Rgb>& palette, Rgb c);
