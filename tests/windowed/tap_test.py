#!/usr/bin/env python3
"""A tap is never lost: S pressed and let go at once (both sent to the X server in one go,
so the game reads them in the same round) takes the kick-off, which waits for S, and in
play the next frame sees it held, once: the match's recording says so. The game sees the
keys as they are each time it looks, and a key pressed since the last look that found a
tick counts as held then, so the frame that tick runs sees it.

    tap_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim SIM [--screen S]
"""

import ctypes
import ctypes.util
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402
from harness import Game, check, log  # noqa: E402
from recording_varints import read_varint  # noqa: E402
from window_test import wait_for_ring  # noqa: E402


def tap(keysym):
    """The key's press and release through XTest, flushed together."""
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XStringToKeysym.restype = ctypes.c_ulong
    xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xlib.XFlush.argtypes = xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    check(display, "cannot open the X display")
    code = xlib.XKeysymToKeycode(display, xlib.XStringToKeysym(keysym))
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)


S_BIT = 1 << 5  # GameKey GAME_S


def polls(path):
    """The polls of the match, in order, from a recording (docs/replay-format.md): for each,
    whether it ran in the frame loop and a frame followed (a tick was counted there), and
    the key mask it latched. A STEP of the frame loop is a tick found, and so a frame."""
    with open(path, "rb") as f:
        data = f.read()
    pos, found, mask = 12, [], 0

    def var():
        nonlocal at
        v, at = read_varint(payload, at)
        return v
    while pos + 12 <= len(data):
        tag, n = data[pos:pos + 4], int.from_bytes(data[pos + 4:pos + 8], "little")
        payload, at = data[pos + 8:pos + 8 + n], 0
        pos += 12 + n
        while tag == b"KEYS" and at < len(payload):
            code = payload[at]
            op, in_wait = code & ~1, code & 1
            at += 1
            if op == 0x10:
                found += [(not in_wait, mask)] * var()
            elif op in (0x20, 0x30):
                raw = var()
                ticks = (raw >> 1) ^ -(raw & 1)  # svarint
                mask = var()
                found.append((op == 0x20 and not in_wait and ticks >= 1, mask))
            elif op == 0x40:
                var()
                at += 4
            elif op == 0x50:
                var(), var(), var()
            elif op == 0x60:
                var()
    return found


def tap_takes_the_kickoff(a):
    g = Game(a.game, a.data, "tap")
    rec = os.path.join(g.dir, "tap.replay")
    g.args = ["--record", rec]
    g.start()
    try:
        g.find_window()
        wait_for_ring(g)
        g.focus()
        waiting = g.screenshot()
        time.sleep(0.5)
        check(g.screenshot().rgb == waiting.rgb, "the kick-off's picture changed before S")
        tap(b"s")
        time.sleep(0.8)
        after = g.screenshot(os.path.join(a.shots, "tap-after.png"))
        check(after.rgb != waiting.rgb, "a tap of S did not take the kick-off")
        log("a tap of S took the kick-off")
        time.sleep(0.5)
        tap(b"s")  # in play, between two frames
        time.sleep(0.5)
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")
        seen = polls(rec)
        masks = [0] + [m for _, m in seen]
        presses = sum(1 for before, now in zip(masks, masks[1:]) if now & S_BIT and not before & S_BIT)
        frames = sum(1 for frame, m in seen if frame and m & S_BIT)
        log("the match saw S pressed %d times; %d frames of play ran with it held" % (presses, frames))
        check(presses == 2, "the two taps were seen as %d presses, not 2" % presses)
        check(frames == 1, "the tap in play was seen by %d frames of play, not 1" % frames)
    finally:
        g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({"tap_takes_the_kickoff": tap_takes_the_kickoff}))
