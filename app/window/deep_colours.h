// The 16-bit frame's colours as the pixels of a 32-bit screen, each exactly the colour
// Allegro's own conversion gives. The presentation makes them when a window opens.
#pragma once
#include <cstdint>

constexpr int kDeepRow = 640; // pixels in a row of the frame

// For the current 16- and 32-bit pixel layouts; again after each change of the screen.
void MakeDeepColours();
// A row of the frame into a 32-bit screen's row: makecol32(getr16(p), getg16(p), getb16(p))
// for each pixel p.
void DeepRow(const std::uint16_t* in, std::uint32_t* out);
// True when each pixel is computed with a few shifts, which the compiler does several pixels
// at a time; false when it is looked up in a table (shifts that would not give Allegro's
// own colours).
bool DeepByShifts();
