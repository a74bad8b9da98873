#!/usr/bin/env python3
"""The game built with ThreadSanitizer (scripts/tsan.sh builds it) under a restless player,
for about a minute: play with the arrows, S and D, F11 and Alt+Enter, P and Pause, the focus
going away and coming back; it ends once by Esc, once by the close button and once by
SIGTERM. Any report of ThreadSanitizer on standard error fails the test.

    tsan_test.py restless_minute --game BUILD-TSAN/football --data BUILD/data --shots DIR
"""

import signal
import sys
import time

import harness
import screens
from harness import Game, check, log, x

# ThreadSanitizer's reports go to standard error, where the game itself says nothing.
TSAN_OPTIONS = "halt_on_error=0:exitcode=66:second_deadlock_stack=1"


def focus_elsewhere(g):
    x("xdotool", "windowfocus", "--sync", x("xdotool", "search", "--maxdepth", "0", "--name", "").split()[0])


def restless(g, rounds):
    """Play with every kind of key, switches, pauses and focus changes, `rounds` times."""
    for _ in range(rounds):
        g.key_down("Right")
        time.sleep(0.6)
        x("xdotool", "key", "F11")
        time.sleep(0.4)
        x("xdotool", "keydown", "Up", "key", "s", "keyup", "Right")
        time.sleep(0.5)
        x("xdotool", "key", "alt+Return", "keyup", "Up")
        time.sleep(0.4)
        for key in ("p", "Pause"):
            x("xdotool", "key", key)
            time.sleep(0.4)
            x("xdotool", "key", key)
            time.sleep(0.3)
        focus_elsewhere(g)
        time.sleep(0.4)
        g.focus()
        x("xdotool", "key", "d", "F11", "p", "alt+Return", "p", "s")
        time.sleep(0.6)
        check(g.running(), "the game ended while played: %r" % g.stderr()[-2000:])


def started(a, name):
    g = Game(a.game, a.data, name)
    g.env["TSAN_OPTIONS"] = TSAN_OPTIONS
    g.start()
    g.find_window(timeout=60)
    g.focus()
    time.sleep(1)
    g.press("s")
    return g


def no_report(g, how):
    err = g.stderr()
    check(b"ThreadSanitizer" not in err, "%s: ThreadSanitizer reported:\n%s" % (how, err.decode(errors="replace")[-6000:]))


def restless_minute(a):
    endings = [("Esc", 9), ("the close button", 2), ("SIGTERM", 2)]
    for how, rounds in endings:
        g = started(a, "tsan")
        try:
            began = time.time()
            restless(g, rounds)
            if how == "Esc":
                status, want = g.quit_with_esc(), 0
            elif how == "the close button":
                screens.press_close_button(g.window)
                status, want = g.wait(20), 0
            else:
                g.proc.send_signal(signal.SIGTERM)
                status, want = g.wait(20), -signal.SIGTERM
            log("%s after %.0f s of play: status %d" % (how, time.time() - began, status))
            no_report(g, how)
            check(status == want, "%s: status %d, not %d; stderr %r" % (how, status, want, g.stderr()[-500:]))
        finally:
            g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({"restless_minute": restless_minute}))
