// The overlays' type and ink: text with a shadow in the game's colours, at one or two
// times the 8x8 font's size, and translucent dark bands. Called by app/overlays/overlays.cpp.
#include "app/overlays/overlay_text.h"

#include <allegro.h>

#include <algorithm>

namespace {

const int chip_pad = 3; // the chip's margin around its text, in the line's own pixels

int InkColour(Ink ink) {
    switch (ink) {
    case Ink::Yellow: return makecol16(255, 255, 0);   // the highlight ring
    case Ink::Grey: return makecol16(190, 190, 190);   // the score panel's light rows
    case Ink::Home: return makecol16(206, 32, 36);     // the home kit
    case Ink::Away: return makecol16(36, 84, 214);     // the away kit
    case Ink::White: break;
    }
    return makecol16(255, 255, 255); // the score
}

// The small picture of a line's text at size 1, kept from one frame to the next: an
// overlay shown during play (the instant replay's mark) draws the same text every frame,
// which then makes no allocation. Made again when a text of another size comes.
BITMAP* SmallText(int w, int h) {
    static BITMAP* small = nullptr;
    if (small && (small->w != w || small->h != h)) {
        destroy_bitmap(small);
        small = nullptr;
    }
    if (!small) small = create_bitmap_ex(16, w, h);
    return small;
}

// Text at size 1 straight on the picture; at size 2 through a small picture of the text
// at size 1, stretched pixel for pixel, so that it is as crisp as the font itself.
void DrawText(BITMAP* picture, const std::string& text, int x, int y, int colour, int size) {
    if (size == 1) {
        textout_ex(picture, font, text.c_str(), x, y, colour, -1);
        return;
    }
    const int w = text_length(font, text.c_str()), h = text_height(font);
    BITMAP* small = SmallText(w, h);
    if (!small) return;
    clear_to_color(small, bitmap_mask_color(small));
    textout_ex(small, font, text.c_str(), 0, 0, colour, -1);
    stretch_sprite(picture, small, x, y, w * size, h * size);
}

int SpanWidth(const Span& s, int size) {
    return text_length(font, s.text.c_str()) * size + (s.chip ? 2 * chip_pad * size : 0);
}

} // namespace

Line Words(const std::string& text, Ink ink, int size) { return Line{{Span{text, ink, false}}, size}; }

int LineWidth(const Line& line) {
    int w = 0;
    for (const Span& s : line.spans) w += SpanWidth(s, line.size);
    return w;
}

Lines Wrapped(const Line& line, int width) {
    Lines lines = {Line{{}, line.size}};
    const auto add = [&](const Span& piece) { // to the last line, or a new one when it is full
        Line& last = lines.back();
        Line wider = last;
        if (!wider.spans.empty() && wider.spans.back().ink == piece.ink && !wider.spans.back().chip && !piece.chip)
            wider.spans.back().text += piece.text;
        else
            wider.spans.push_back(piece);
        if (last.spans.empty() || LineWidth(wider) <= width) {
            last = wider;
            return;
        }
        Span first = piece; // a line does not begin with a space
        first.text.erase(0, first.text.find_first_not_of(' '));
        lines.push_back(Line{{first}, line.size});
    };
    for (const Span& s : line.spans) {
        if (s.chip) {
            add(s);
            continue;
        }
        for (size_t at = 0; at < s.text.size();) { // word by word, each with the spaces before it
            const size_t word = s.text.find_first_not_of(' ', at);
            const size_t end = word == std::string::npos ? s.text.size() : std::min(s.text.find(' ', word), s.text.size());
            add(Span{s.text.substr(at, end - at), s.ink, false});
            at = end;
        }
    }
    for (Line& l : lines) // nor ends with one
        if (!l.spans.empty() && !l.spans.back().chip) {
            std::string& t = l.spans.back().text;
            t.erase(t.find_last_not_of(' ') + 1);
        }
    return lines;
}

int LineHeight(const Line& line) {
    bool chips = false;
    for (const Span& s : line.spans) chips = chips || s.chip;
    return (text_height(font) + (chips ? 2 * chip_pad : 0)) * line.size;
}

void DrawLine(BITMAP* picture, const Line& line, int x, int y) {
    const int n = line.size, black = makecol16(0, 0, 0);
    const int text_y = y + (LineHeight(line) - text_height(font) * n) / 2;
    for (const Span& s : line.spans) {
        int tx = x;
        if (s.chip) {
            rectfill(picture, x, y, x + SpanWidth(s, n) - 1, y + LineHeight(line) - 1, InkColour(s.ink));
            tx += chip_pad * n;
        }
        DrawText(picture, s.text, tx + n, text_y + n, black, n); // the shadow, down and right
        DrawText(picture, s.text, tx, text_y, s.chip ? InkColour(Ink::White) : InkColour(s.ink), n);
        x += SpanWidth(s, n);
    }
}

void Shade(BITMAP* picture, int x0, int y0, int x1, int y1, int keep, bool ruled) {
    set_trans_blender(0, 0, 0, 256 - keep);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(picture, x0, y0, x1, y1, makecol16(0, 0, 0));
    solid_mode();
    if (ruled) {
        const int grey = makecol16(160, 160, 160);
        hline(picture, x0, y0, x1, grey);
        hline(picture, x0, y1, x1, grey);
    }
}
