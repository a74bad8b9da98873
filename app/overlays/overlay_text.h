// The overlays' type and ink: lines of text in the game's own colours, Allegro's 8x8 font
// at one or two times its size with a shadow, on translucent dark bands. Everything is drawn
// at the 640x480 picture's own pixels, so the presentation scales it with the frame.
// Called by the overlays (app/overlays/overlays.cpp).
#pragma once
#include <string>
#include <vector>

struct BITMAP;

// The game's colours: the score's white, the ring's yellow, the panel's grey, the kits.
enum class Ink { White, Yellow, Grey, Home, Away };

// A run of text in one ink. With a chip, the text stands white on a small box of the
// chip's ink (a team's name and goals on its kit's colour).
struct Span {
    std::string text;
    Ink ink = Ink::White;
    bool chip = false;
    bool operator==(const Span& o) const { return text == o.text && ink == o.ink && chip == o.chip; }
};

// One line of spans, 8 pixels tall at size 1, 16 at size 2.
struct Line {
    std::vector<Span> spans;
    int size = 1;
    bool operator==(const Line& o) const { return spans == o.spans && size == o.size; }
};
using Lines = std::vector<Line>;

Line Words(const std::string& text, Ink ink = Ink::White, int size = 1); // a line of one span

int LineWidth(const Line& line);  // in pixels
// The line broken between words into lines no wider than `width` pixels, each span's ink
// kept; a chip, or a word wider than that alone, is never broken.
Lines Wrapped(const Line& line, int width);
int LineHeight(const Line& line); // in pixels, chips included
// Draws the line with its top-left corner at (x, y).
void DrawLine(BITMAP* picture, const Line& line, int x, int y);

// Darkens the rectangle [x0, x1] x [y0, y1] to `keep`/256 of its brightness, a thin grey
// rule along its top and bottom edges when `ruled`.
void Shade(BITMAP* picture, int x0, int y0, int x1, int y1, int keep, bool ruled);
