// The overlays that are showing and their drawing over a copy of the frame, each in its
// place. Shown and hidden by app/screen/prompts.cpp; composed by Present (app/window/present.cpp).
#include "app/overlays/overlays.h"

#include <allegro.h>

#include <algorithm>

#include "core/field.h"
#include "view/renderer.h"

namespace {

const int kinds = static_cast<int>(Overlay::Count);

// Where each kind sits, in Overlay's order.
const Place looks[] = {
    Place::MarkLeft,   // Replay
    Place::MarkRight,  // Clock
    Place::ScorePanel, // ScoreMarks
    Place::OverPlayer, // Sidelined
    Place::OverPlayer, // SidelinedAway
    Place::TopBand,    // Goal
    Place::BottomBand, // Prompt
    Place::Centre,     // FullTime
    Place::MarkLeft,   // Instant
    Place::Card,       // Menu
    Place::MarkLeft,   // Online
    Place::Centre,     // Network
    Place::Centre,     // Pause
    Place::Card,       // Help
};
static_assert(sizeof looks / sizeof *looks == kinds, "a look for every kind of overlay");

struct Showing {
    bool shown = false;
    Lines lines;
    int player = -1; // for OverPlayer
};
Showing showing[kinds];
bool enabled = true;
BITMAP* copy = nullptr; // the frame with the overlays on; made at the first need

const int line_gap = 4;  // between two lines of one overlay
const int band_pad = 8;  // above and below the lines of a band
const int top_band_y = 64;    // clear of the score panel (40 rows) and the clock box under it (to row 61)
const int bottom_band_end = 456;
const int card_pad = 12, card_gap = 2; // around a card's lines, and between them

int Height(const Lines& lines, int gap = line_gap) {
    int h = 0;
    for (const Line& l : lines) h += LineHeight(l) + gap;
    return lines.empty() ? 0 : h - gap;
}

int Width(const Lines& lines) {
    int w = 0;
    for (const Line& l : lines) w = std::max(w, LineWidth(l));
    return w;
}

// The lines one under the other from y, each centred on the picture or aligned at x.
void DrawLines(BITMAP* picture, const Lines& lines, int y, bool centred, int x = 0, int gap = line_gap) {
    for (const Line& l : lines) {
        DrawLine(picture, l, centred ? (picture->w - LineWidth(l)) / 2 : x, y);
        y += LineHeight(l) + gap;
    }
}

void Band(BITMAP* picture, const Lines& lines, int top) {
    const int h = Height(lines) + 2 * band_pad;
    Shade(picture, 0, top, picture->w - 1, top + h - 1, 72, true);
    DrawLines(picture, lines, top + band_pad, true);
}

void Box(BITMAP* picture, const Lines& lines, int x, int y) {
    const int pad = 4;
    Shade(picture, x, y, x + Width(lines) + 2 * pad - 1, y + Height(lines) + 2 * pad - 1, 72, false);
    DrawLines(picture, lines, y + pad, false, x + pad);
}

int CardHeight(const Lines& lines) { return Height(lines, card_gap) + 2 * card_pad; }

// The top of a bottom band of these lines.
int BottomBandTop(const Lines& lines) { return bottom_band_end - Height(lines) - 2 * band_pad; }

// Centred over the player's head as the last frame drew him.
void OverHead(BITMAP* picture, const Lines& lines, int player) {
    if (player < 0 || player >= 22) return;
    const FramePicture& p = LastPicture();
    const int sx = p.players[player].x - p.view_x + PITCH_MARGIN, sy = p.players[player].y - p.view_y + PITCH_MARGIN;
    DrawLines(picture, lines, sy - 34 - Height(lines), false, sx - Width(lines) / 2);
}

// `floor`: the row a card must end above (a prompt's band under it), or the picture's height.
void DrawOverlay(BITMAP* picture, Place place, const Lines& lines, int floor, int player) {
    const int w = picture->w, h = picture->h;
    switch (place) {
    case Place::TopBand:
        Band(picture, lines, top_band_y);
        break;
    case Place::BottomBand:
        Band(picture, lines, BottomBandTop(lines));
        break;
    case Place::Centre:
        Shade(picture, 0, 0, w - 1, h - 1, 150, false);
        Band(picture, lines, (h - Height(lines)) / 2 - band_pad);
        break;
    case Place::Card: { // a card too large for the picture is cut at its edges
        const int pad = card_pad, gap = card_gap, cw = Width(lines) + 2 * pad, ch = CardHeight(lines);
        // Centred, or raised to end above the floor: a restart's prompt stays clear of it.
        const int x = std::max(0, (w - cw) / 2), y = std::max(0, std::min((h - ch) / 2, floor - ch));
        Shade(picture, 0, 0, w - 1, h - 1, 150, false);
        Shade(picture, x, y, x + cw - 1, y + ch - 1, 56, true);
        DrawLines(picture, lines, y + pad, false, x + pad, gap);
        break;
    }
    case Place::MarkLeft:
        Box(picture, lines, 8, 8);
        break;
    case Place::MarkRight:
        Box(picture, lines, w - 8 - Width(lines) - 8, 46);
        break;
    case Place::ScorePanel: // just left of each number the renderer writes, 3 rows higher
        for (size_t i = 0; i < lines.size() && i < 2; i++)
            DrawLine(picture, lines[i], SCORE_X[i] - 3 - LineWidth(lines[i]), SCORE_Y - 3);
        break;
    case Place::OverPlayer:
        OverHead(picture, lines, player);
        break;
    }
}

Showing& Of(Overlay kind) { return showing[static_cast<int>(kind)]; }

} // namespace

bool ShowOverlay(Overlay kind, const Lines& lines, int player) {
    Showing& s = Of(kind);
    if (!enabled) return false;
    if (s.shown && s.lines == lines && s.player == player) return false; // shown as it is: nothing copied
    s.shown = true;
    s.lines = lines;
    s.player = player;
    return true;
}

bool HideOverlay(Overlay kind) {
    Showing& s = Of(kind);
    const bool was = s.shown;
    s.shown = false;
    return was;
}

bool OverlayShown(Overlay kind) { return Of(kind).shown; }

void EnableOverlays(bool on) {
    enabled = on;
    if (!on)
        for (Showing& s : showing) s.shown = false;
}

bool OverlaysOn() { return enabled; }

bool OverlaysShowing() {
    for (const Showing& s : showing)
        if (s.shown) return true;
    return false;
}

void DrawOverlays(BITMAP* picture) {
    // An instant replay shows another moment than the match's own: not its goal or prompt.
    const bool instant = Of(Overlay::Instant).shown;
    const Showing& prompt = Of(Overlay::Prompt);
    const bool prompting = prompt.shown && !instant;
    // A card over a waiting restart stands above its prompt; one too tall for the room
    // there hides the prompt while it shows.
    const int floor = prompting ? BottomBandTop(prompt.lines) - 4 : picture->h;
    int card_height = 0;
    for (int k = 0; k < kinds; k++)
        if (showing[k].shown && looks[k] == Place::Card)
            card_height = std::max(card_height, CardHeight(showing[k].lines));
    const bool prompt_hidden = card_height > floor;
    for (int k = 0; k < kinds; k++) {
        const Overlay kind = static_cast<Overlay>(k);
        if (instant && (kind == Overlay::Goal || kind == Overlay::Prompt || looks[k] == Place::OverPlayer)) continue;
        if (kind == Overlay::Prompt && card_height > 0) continue; // under a card: after it, or not at all
        if (!showing[k].shown) continue;
        DrawOverlay(picture, looks[k], showing[k].lines, prompt_hidden ? picture->h : floor, showing[k].player);
        // The welcome match's score is none of the player's (a full-time card says his):
        // under the menu's cards its panel is dark, its numbers unread.
        if (kind == Overlay::Menu) Shade(picture, SCORE_PANEL_X, 0, picture->w - 1, SCORE_PANEL_BOTTOM, 24, false);
    }
    if (prompting && card_height > 0 && !prompt_hidden) DrawOverlay(picture, Place::BottomBand, prompt.lines, floor, -1);
}

BITMAP* ComposeOverlays(BITMAP* frame) {
    if (!OverlaysShowing()) return frame;
    if (!copy) copy = create_bitmap_ex(16, frame->w, frame->h);
    if (!copy) return frame; // no memory for the copy: the renderer's picture alone
    blit(frame, copy, 0, 0, 0, 0, frame->w, frame->h);
    DrawOverlays(copy);
    return copy;
}
