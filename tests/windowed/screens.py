"""What the windowed tests need beyond the harness for the window itself: the renderer's
own picture of a frame (from football-sim), comparing a window's picture with it at any scale and place, the window's
close button and its title.
"""

import ctypes
import ctypes.util
import os
import subprocess
import tempfile

from harness import Picture, check, x


def renderer_picture(sim, data, draw=1, script="1\n"):
    """The picture that Draw composed on its `draw`-th call in football-sim (seed 1)."""
    with tempfile.TemporaryDirectory(prefix="football-ref-") as work:
        path = os.path.join(work, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        pics = os.path.join(work, "pics")
        subprocess.run([sim, "--seed", "1", "--data", data, "--script", path, "--trace", os.devnull,
                        "--pictures", pics], check=True, timeout=60)
        ppm = x("convert", os.path.join(pics, "%06d.bmp" % draw), "-depth", "8", "ppm:-")
    return Picture.from_ppm(ppm)


# 16-bit colour keeps 5 bits of red and blue: a channel may come back up to 7 off.
ROUNDING = 8


def share_equal(window, frame, scale=1, left=0, top=0, tolerance=ROUNDING):
    """The share of the window's pixels in the frame's place (each frame pixel a scale x scale
    block at (left, top)) that equal the frame's pixel within 16-bit rounding."""
    check(left + frame.width * scale <= window.width and top + frame.height * scale <= window.height,
          "the window (%dx%d) cannot hold the frame at scale %d at (%d, %d)"
          % (window.width, window.height, scale, left, top))
    equal = total = 0
    w, f = window.rgb, frame.rgb
    for fy in range(frame.height):
        frow = fy * frame.width * 3
        for dy in range(scale):
            wrow = ((top + fy * scale + dy) * window.width + left) * 3
            for fx in range(frame.width):
                a = frow + fx * 3
                r, g, b = f[a], f[a + 1], f[a + 2]
                for dx in range(scale):
                    c = wrow + (fx * scale + dx) * 3
                    total += 1
                    if abs(w[c] - r) < tolerance and abs(w[c + 1] - g) < tolerance and abs(w[c + 2] - b) < tolerance:
                        equal += 1
    return equal / total


def black_outside(window, left, top, width, height):
    """Pixels outside the rectangle that are not black."""
    n = 0
    for py in range(window.height):
        inside_rows = top <= py < top + height
        row = py * window.width * 3
        for px in range(window.width):
            if inside_rows and left <= px < left + width:
                continue
            c = row + px * 3
            if window.rgb[c] or window.rgb[c + 1] or window.rgb[c + 2]:
                n += 1
    return n


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def press_close_button(window):
    """What a window manager sends when the title bar's close button is pressed:
    WM_PROTOCOLS / WM_DELETE_WINDOW."""
    lib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = lib.XOpenDisplay(None)
    check(d, "cannot open the display")
    e = _XEvent()
    e.xclient.type = 33  # ClientMessage
    e.xclient.window = window
    e.xclient.message_type = lib.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.xclient.format = 32
    e.xclient.data[0] = lib.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    lib.XSendEvent(d, window, 0, 0, ctypes.byref(e))
    lib.XFlush(d)
    lib.XCloseDisplay(d)


def title(window):
    return x("xdotool", "getwindowname", str(window)).decode().strip()
