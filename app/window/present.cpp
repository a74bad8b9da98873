// The presentation step after Draw: the frame, composed at 640x480 as ever, is put on the
// screen as it is, N times as large, or centred on a desktop-sized window. The match and
// the headless runner never see anything but the 640x480 frame. On a 16-bit window at its
// own size the frame is the screen's own memory, and presenting it copies nothing.
#include "app/window/present.h"

#include <allegro.h>
#include <xalleg.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/window/deep_colours.h"
#include "app/window/desktop_identity.h"
#include "app/overlays/overlays.h"

// Allegro's own update of a rectangle of its X window from the screen's image (shared
// memory when the server has it); the screen is written directly below.
extern "C" void _xwin_update_screen(int x, int y, int w, int h);

namespace {

struct Chosen {
    int scale = 1;
    bool fullscreen = false;
} chosen;
bool fullscreen = false;
Placement placed = WindowPlacement(1);
BITMAP* frame = nullptr; // 16-bit like every picture of the game; kept across switches
std::vector<unsigned char*> own_rows; // the frame's own memory, row by row
bool on_screen = false; // the frame's rows are the screen's own, see ComposeOnScreen

// The screen takes the desktop's own depth when Allegro's picture then goes to X as it is:
// 16 bits on a 16-bit desktop, 32 on a 24- or 32-bit one. The 16-bit frame is turned into
// 32-bit pixels here (app/window/deep_colours.h), in one pass that also scales it; Allegro's own
// conversion would take a second pass over the scaled picture. Other desktops get a 16-bit
// screen and Allegro's conversion.
bool deep = false; // the screen is 32-bit

int ScreenDepth() {
    const int desktop = desktop_color_depth();
    return desktop == 24 || desktop == 32 ? 32 : 16;
}

// The screen row of the picture's row y, written at its place, copied into the scale - 1
// rows under it; `bytes` a pixel.
void RepeatRow(int y, int bytes) {
    const int n = placed.scale;
    const unsigned char* first = screen->line[placed.y + y * n] + placed.x * bytes;
    for (int k = 1; k < n; k++)
        std::memcpy(screen->line[placed.y + y * n + k] + placed.x * bytes, first, 640 * n * bytes);
}

// A picture into the 32-bit screen at its place, each pixel a scale x scale block, then
// that rectangle sent to X.
void PresentDeep(BITMAP* picture) {
    const int n = placed.scale;
    std::uint32_t wide[kDeepRow];
    for (int y = 0; y < 480; y++) {
        const auto* in = reinterpret_cast<const std::uint16_t*>(picture->line[y]);
        auto* out = reinterpret_cast<std::uint32_t*>(screen->line[placed.y + y * n]) + placed.x;
        if (n == 1) {
            DeepRow(in, out);
        } else {
            DeepRow(in, wide);
            if (n == 2) { // the common case (fullscreen on 1920x1080): both pixels in one store
                for (int x = 0; x < 640; x++) {
                    const std::uint64_t pair = wide[x] | std::uint64_t{wide[x]} << 32;
                    std::memcpy(out + 2 * x, &pair, sizeof pair); // one store, aligned or not
                }
            } else {
                for (int x = 0; x < 640; x++)
                    for (int k = 0; k < n; k++) *out++ = wide[x];
            }
        }
        RepeatRow(y, 4);
    }
    _xwin_update_screen(placed.x, placed.y, 640 * n, 480 * n);
}

// A 16-bit screen whose rows are the very image Allegro hands to X (no converted copy).
bool ScreenIsTheImage() {
    return !deep && bitmap_color_depth(screen) == 16 && is_linear_bitmap(screen) && _xwin.matching_formats &&
           !_xwin.screen_to_buffer;
}

// On a 16-bit screen at scale 1 whose pixels go to X as they stand (Allegro keeps no
// converted copy), Draw composes straight into the screen's rows: the frame stays a memory
// bitmap, so drawing into it makes no X calls, but its row pointers are the screen's, and
// Present has nothing to copy, it only asks X to show them. Anywhere else the frame keeps
// its own memory and Present copies it over.
bool CanComposeOnScreen() {
    return ScreenIsTheImage() && placed.scale == 1 && screen->w == placed.window_w && screen->h == placed.window_h;
}

// A picture N times as large into such a screen's rows, then that rectangle sent to X in
// one update; Allegro's stretch_blit to the screen sends every row of it apart.
void PresentScaled(BITMAP* picture) {
    const int n = placed.scale;
    for (int y = 0; y < 480; y++) {
        const auto* in = reinterpret_cast<const std::uint16_t*>(picture->line[y]);
        auto* out = reinterpret_cast<std::uint16_t*>(screen->line[placed.y + y * n]) + placed.x;
        for (int x = 0; x < 640; x++)
            for (int k = 0; k < n; k++) *out++ = in[x];
        RepeatRow(y, 2);
    }
    _xwin_update_screen(placed.x, placed.y, 640 * n, 480 * n);
}

// The last picture goes along either way, so that it can be shown again after a switch.
void ComposeOnScreen() {
    for (int y = 0; y < 480; y++) {
        unsigned char* row = screen->line[placed.y + y] + placed.x * 2;
        std::memcpy(row, own_rows[y], 640 * 2);
        frame->line[y] = row;
    }
    on_screen = true;
}

// Before the screen goes (set_gfx_mode destroys it): the frame back into its own memory.
void ComposeOffScreen() {
    if (!on_screen) return;
    for (int y = 0; y < 480; y++) {
        std::memcpy(own_rows[y], frame->line[y], 640 * 2);
        frame->line[y] = own_rows[y];
    }
    on_screen = false;
}

// The window the window manager handles: Allegro's frame window around the drawn one,
// when it made one.
Window TopWindow() { return _xwin.wm_window ? _xwin.wm_window : _xwin.window; }

// A window manager is asked to show a desktop-sized window as fullscreen (no title bar,
// above the panels) and to put it at the desktop's corner; without one it stays where
// Allegro made it, which is that corner.
void AskForFullscreen() {
    XLOCK();
    Display* d = _xwin.display;
    const Window w = TopWindow();
    if (d && w) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1; // add
        e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
        e.xclient.data.l[3] = 1; // a normal application asks
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XMoveWindow(d, w, 0, 0);
        XFlush(d);
    }
    XUNLOCK();
}

// After a switch the keys go on reaching the game: without a window manager nobody
// else would give the new window the focus that the old one had. The focus changes of
// the switch are then handled at once (Allegro lets go of every key when the focus goes),
// so that the caller can put the keys held back after them.
void TakeFocus() {
    XLOCK();
    Display* d = _xwin.display;
    const Window w = TopWindow();
    XWindowAttributes a;
    if (d && w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
    if (d) XSync(d, False);
    XUNLOCK();
    _xwin_handle_input();
}

// A window larger than the desktop would hang off it: the scale is lowered to fit, and the
// player told so, each time such a window opens (at start, or as F11 leaves fullscreen).
Placement WindowThatFits(int w, int h) {
    const int scale = FittingScale(chosen.scale, w, h);
    if (scale != chosen.scale)
        std::fprintf(stderr, "football: --scale %d does not fit the %dx%d desktop; playing at scale %d\n",
                     chosen.scale, w, h, scale);
    return WindowPlacement(scale);
}

bool Open(bool full) {
    Placement p = WindowPlacement(chosen.scale);
    int w = 0, h = 0;
    if (get_desktop_resolution(&w, &h) == 0) p = full ? FullscreenPlacement(w, h) : WindowThatFits(w, h);
    const int depth = ScreenDepth();
    ComposeOffScreen();
    set_color_depth(depth);
    const bool opened = set_gfx_mode(GFX_AUTODETECT_WINDOWED, p.window_w, p.window_h, 0, 0) == 0;
    set_color_depth(16); // every picture of the game stays 16-bit
    if (!opened) return false;
    deep = depth == 32 && bitmap_color_depth(screen) == 32;
    if (deep) MakeDeepColours();
    placed = p;
    fullscreen = full;
    ShowWindowIcon(TopWindow());
    if (full) AskForFullscreen();
    clear_to_color(screen, makecol(0, 0, 0));
    if (!frame) {
        frame = create_bitmap(640, 480);
        if (!frame) return false;
        clear_to_color(frame, makecol(0, 0, 0));
        own_rows.assign(frame->line, frame->line + 480);
    }
    if (CanComposeOnScreen()) ComposeOnScreen();
    return true;
}

} // namespace

Placement WindowPlacement(int scale) { return {640 * scale, 480 * scale, scale, 0, 0}; }

int FittingScale(int scale, int desktop_w, int desktop_h) {
    while (scale > 1 && (640 * scale > desktop_w || 480 * scale > desktop_h)) scale--;
    return scale;
}

Placement FullscreenPlacement(int desktop_w, int desktop_h) {
    int scale = 1;
    while (640 * (scale + 1) <= desktop_w && 480 * (scale + 1) <= desktop_h) scale++;
    if (desktop_w < 640 || desktop_h < 480) return WindowPlacement(1); // a desktop too small
    return {desktop_w, desktop_h, scale, (desktop_w - 640 * scale) / 2, (desktop_h - 480 * scale) / 2};
}

void ChooseWindow(int scale, bool full) { chosen = {scale, full}; }

bool OpenWindow() { return Open(chosen.fullscreen); }

bool SwitchFullscreen() {
    const bool opened = Open(!fullscreen) || Open(fullscreen); // failing that, back as it was
    if (opened) TakeFocus();
    return opened;
}

void CloseWindow() {
    ComposeOffScreen(); // the frame's rows must not point into a screen that is gone
    set_gfx_mode(GFX_TEXT, 80, 25, 0, 0);
}

BITMAP* FrameBitmap() { return frame; }

// With an overlay showing, the frame keeps its own memory and the screen gets a copy with
// the overlays on (app/overlays/overlays.h), so that the renderer's picture stays as it was drawn.
// The picture goes to the X server whole and at once, when it is finished: under Allegro's
// X lock, so that the background thread's round cannot send half of it, and flushed, so that
// it does not wait for that round (up to 10 ms, which made the gaps between pictures 30 and
// 40 ms instead of 35).
void Present() {
    if (!frame || !screen) return;
    XLOCK();
    BITMAP* shown = frame;
    if (OverlaysShowing()) {
        ComposeOffScreen();
        shown = ComposeOverlays(frame);
    } else if (!on_screen && CanComposeOnScreen()) {
        ComposeOnScreen();
    }
    if (on_screen)
        _xwin_update_screen(placed.x, placed.y, 640, 480);
    else if (deep)
        PresentDeep(shown);
    else if (placed.scale == 1)
        blit(shown, screen, 0, 0, placed.x, placed.y, 640, 480);
    else if (ScreenIsTheImage())
        PresentScaled(shown);
    else
        stretch_blit(shown, screen, 0, 0, 640, 480, placed.x, placed.y, 640 * placed.scale, 480 * placed.scale);
    if (_xwin.display) XFlush(_xwin.display);
    XUNLOCK();
}
