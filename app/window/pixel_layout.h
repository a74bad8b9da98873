// The order of red, green and blue in a 16-bit pixel. Allegro packs pictures loaded
// before the window opens in its own default order; Init moves the pitch into the
// window's order once the window is open.
#pragma once

struct BITMAP;

struct PixelLayout {
    int r, g, b; // bit positions of the 5-bit red, 6-bit green and 5-bit blue fields
};

PixelLayout CurrentPixelLayout();
// Repacks every pixel of a 16-bit picture from layout `from` into the current one.
void Relayout(BITMAP* picture, PixelLayout from);
