#!/usr/bin/env python3
"""The desktop knows the game's window: its class is "football"/"Football", and its icon
is the picture that the asset generator drew, not Allegro's own icon, both as the old
WM_HINTS pixmap (read back from the X server through libX11, ctypes) and as the
_NET_WM_ICON that current desktops read (read back with xprop), also after a switch to
fullscreen.

    desktop_identity_test.py window_class_and_icon --game BUILD/football --data BUILD/data
                             --shots DIR BUILD/generated/football_icon.xpm
"""

import ctypes
import ctypes.util
import os
import re
import subprocess
import sys
import time

import harness
from harness import Game, check, log

ALL_PLANES = ~0 & 0xFFFFFFFFFFFFFFFF
Z_PIXMAP = 2


class Visual(ctypes.Structure):
    _fields_ = [("ext_data", ctypes.c_void_p), ("visualid", ctypes.c_ulong), ("klass", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def xlib():
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x.XDefaultVisual.restype = ctypes.POINTER(Visual)
    x.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
    u = ctypes.POINTER(ctypes.c_uint)
    x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), u, u, u, u]
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XGetPixel.restype = ctypes.c_ulong
    x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


def read_pixmap(x, display, pixmap):
    """(width, height, depth, pixel values row by row) of a pixmap on the display."""
    root, px, py = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    check(x.XGetGeometry(display, pixmap, root, px, py, w, h, border, depth) != 0,
          "pixmap 0x%x cannot be read" % pixmap)
    image = x.XGetImage(display, pixmap, 0, 0, w.value, h.value, ALL_PLANES, Z_PIXMAP)
    check(image, "no image of pixmap 0x%x" % pixmap)
    values = [x.XGetPixel(image, i, j) for j in range(h.value) for i in range(w.value)]
    x.XDestroyImage(image)
    return w.value, h.value, depth.value, values


def channel(value, mask):
    """A channel of a true-colour pixel as 0..255."""
    shift = (mask & -mask).bit_length() - 1
    return ((value & mask) >> shift) * 255 // (mask >> shift)


def read_xpm(path):
    """(width, height, pixels): each pixel None (transparent) or (r, g, b)."""
    with open(path) as f:
        strings = re.findall(r'"([^"]*)"', f.read())
    w, h, ncolours, chars = (int(v) for v in strings[0].split())
    colours = {}
    for line in strings[1:1 + ncolours]:
        value = line[chars:].split()[-1]
        colours[line[:chars]] = None if value == "None" else tuple(bytes.fromhex(value[1:]))
    rows = strings[1 + ncolours:1 + ncolours + h]
    return w, h, [colours[row[i:i + chars]] for row in rows for i in range(0, w * chars, chars)]


NET_WM_ICON_SIZES = [16, 32, 48, 64]


def read_png(path):
    """The RGBA bytes of a PNG, through ImageMagick."""
    return harness.x("convert", path, "-depth", "8", "rgba:-")


def shrink(rgba, size, k):
    """A square RGBA picture of size pixels made k times smaller, each pixel the average of
    a k x k block weighted by its opacity (so clear pixels lend no colour)."""
    out = []
    for y in range(0, size, k):
        for x in range(0, size, k):
            block = [rgba[4 * (j * size + i):4 * (j * size + i) + 4]
                     for j in range(y, y + k) for i in range(x, x + k)]
            alpha = sum(p[3] for p in block)
            out.append(tuple(sum(p[c] * p[3] for p in block) // alpha if alpha else 0 for c in range(3))
                       + (alpha // (k * k),))
    return out


def read_net_wm_icon(window):
    """{size: [(r, g, b, a), ...]} of the window's _NET_WM_ICON, read with xprop."""
    out = harness.x("xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "=$0+",
                    "_NET_WM_ICON").decode()
    check(out.startswith("_NET_WM_ICON="), "the window has no _NET_WM_ICON: %r" % out[:200])
    words = [int(v) for v in out[len("_NET_WM_ICON="):].split(",")]
    icons = {}
    while words:
        w, h = words[0], words[1]
        check(w == h and len(words) >= 2 + w * h, "_NET_WM_ICON holds a broken %dx%d picture" % (w, h))
        icons[w] = [((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24) for p in words[2:2 + w * h]]
        words = words[2 + w * h:]
    return icons


def check_net_wm_icon(window, data):
    """The _NET_WM_ICON holds the icon at 16, 32, 48 and 64 pixels: the 48 and 64 ones are
    the desktop's PNGs of that size pixel for pixel, the 16 and 32 ones the 64 one made
    smaller, within the rounding of drawing at another size."""
    icons = read_net_wm_icon(window)
    log("_NET_WM_ICON sizes: %s" % sorted(icons))
    check(sorted(icons) == NET_WM_ICON_SIZES, "_NET_WM_ICON sizes are %s" % sorted(icons))
    png = {s: read_png(os.path.join(data, "icons", "football-%d.png" % s)) for s in (48, 64)}
    for s in (48, 64):
        want = [tuple(png[s][i:i + 4]) for i in range(0, len(png[s]), 4)]
        wrong = sum(1 for p, q in zip(icons[s], want) if p != q)
        check(wrong == 0, "%d pixels of the %d-pixel _NET_WM_ICON differ from football-%d.png" % (wrong, s, s))
    for s in (16, 32):
        want = shrink(png[64], 64, 64 // s)
        off = [max(abs(u - v) for u, v in zip(p, q)) for p, q in zip(icons[s], want)]
        mean = sum(off) / len(off)
        log("%d-pixel _NET_WM_ICON against the 64-pixel PNG made smaller: mean %.1f, largest %d"
            % (s, mean, max(off)))
        check(mean < 6, "the %d-pixel _NET_WM_ICON is not the icon: mean difference %.1f" % (s, mean))


def window_class_and_icon(a):
    """WM_CLASS is "football", "Football"; the icon pixmap and its mask show the XPM that
    the build compiled into the game, pixel for pixel within the display's rounding."""
    want_w, want_h, want = read_xpm(a.arg)
    g = Game(a.game, a.data, "identity").start()
    x = xlib()
    display = None
    try:
        window = str(g.find_window())
        wm_class = harness.x("xprop", "-id", window, "WM_CLASS").decode().strip()
        log(wm_class)
        check(wm_class == 'WM_CLASS(STRING) = "football", "Football"', "the window's class is %r" % wm_class)

        hints = harness.x("xprop", "-id", window, "WM_HINTS").decode()
        icon = re.search(r"bitmap id # to use for icon: (0x[0-9a-f]+)", hints)
        mask = re.search(r"bitmap id # of mask for icon: (0x[0-9a-f]+)", hints)
        check(icon and mask, "WM_HINTS name no icon pixmap and mask: %r" % hints)

        display = x.XOpenDisplay(None)
        check(display, "cannot open the display through libX11")
        visual = x.XDefaultVisual(display, x.XDefaultScreen(display)).contents
        w, h, depth, pixels = read_pixmap(x, display, int(icon.group(1), 16))
        mw, mh, mdepth, shown = read_pixmap(x, display, int(mask.group(1), 16))
        log("icon pixmap %dx%d depth %d, mask %dx%d depth %d" % (w, h, depth, mw, mh, mdepth))
        check((w, h) == (want_w, want_h), "the icon is %dx%d, not the generator's %dx%d" % (w, h, want_w, want_h))
        check((mw, mh, mdepth) == (w, h, 1), "the mask is %dx%d depth %d" % (mw, mh, mdepth))

        rgb = [tuple(channel(p, m) for m in (visual.red_mask, visual.green_mask, visual.blue_mask))
               for p in pixels]
        ppm = b"P6 %d %d 255\n" % (w, h) + bytes(c for px in rgb for c in px)
        os.makedirs(a.shots, exist_ok=True)
        subprocess.run(["convert", "ppm:-", os.path.join(a.shots, "window-icon.png")], input=ppm,
                       check=True, timeout=20)
        mask_wrong = sum(1 for s, p in zip(shown, want) if bool(s) != (p is not None))
        colour_wrong = sum(1 for s, p, c in zip(shown, want, rgb)
                           if s and p is not None and max(abs(u - v) for u, v in zip(p, c)) > 8)
        log("pixels off the mask: %d, of another colour: %d, of %d" % (mask_wrong, colour_wrong, w * h))
        check(mask_wrong == 0, "%d pixels of the icon's mask differ from the XPM" % mask_wrong)
        check(colour_wrong <= w * h // 100, "%d pixels of the icon differ from the XPM" % colour_wrong)

        check_net_wm_icon(window, a.data)
        # The switch to fullscreen keeps the icon on the window the desktop sees.
        g.focus()
        g.press("F11")
        deadline = time.time() + 10
        while not (g.find_window() and g.geometry()[0] > 640):
            check(time.time() < deadline, "F11 did not switch to fullscreen within 10 s")
            time.sleep(0.2)
        check_net_wm_icon(str(g.window), a.data)

        status = g.quit_with_esc()
        check(status == 0, "Esc ended the game with status %d, not 0" % status)
    finally:
        if display:
            x.XCloseDisplay(display)
        g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({f.__name__: f for f in (window_class_and_icon,)}))
