#!/usr/bin/env python3
"""Hard ways of stopping the real game, while the kick-off waits for S and during play:
SIGINT (also when the game was started with SIGINT ignored, as a script's '&' leaves it),
SIGTERM, and the window destroyed under it (xdotool windowclose). The game ends at once,
without a crash: killed by the same signal once it has shut down, or with status 1 and
one line for the lost window. The window is watched at any size: at --scale 2, and after
F11 has switched it to fullscreen (run this case on a 1920x1080 screen). And with no sound
card at all, a good start prints nothing.

    hard_stops_test.py CASE --game BUILD/football --data BUILD/data --shots DIR [--screen S]
"""

import os
import signal
import sys
import time

import harness
from harness import Game, check, log

LOST_WINDOW = b"football: the window was destroyed\n"

# (why, started with SIGINT ignored, how it is stopped, the status expected, stderr expected)
STOPS = [
    ("SIGINT", False, signal.SIGINT, -signal.SIGINT, b""),
    ("SIGINT to a game started with SIGINT ignored", True, signal.SIGINT, -signal.SIGINT, b""),
    ("SIGTERM", False, signal.SIGTERM, -signal.SIGTERM, b""),
    ("the window destroyed", False, "windowclose", 1, LOST_WINDOW),
]


def ignore_sigint():
    signal.signal(signal.SIGINT, signal.SIG_IGN)


def stop(a, playing):
    for why, ignored, how, expected, err in STOPS:
        log("%s, %s" % (why, "playing" if playing else "at the kick-off"))
        g = Game(a.game, a.data, "stop")
        try:
            g.start(preexec_fn=ignore_sigint if ignored else None)
            g.find_window()
            time.sleep(0.5)
            if playing:  # S takes the kick-off; RIGHT keeps the frame loop drawing
                g.focus()
                g.press("s")
                g.key_down("Right")
                time.sleep(0.5)
            if how == "windowclose":
                harness.x("xdotool", "windowclose", str(g.window))
            else:
                g.proc.send_signal(how)
            status = g.wait(5)
            if playing:
                g.key_up("Right")
            log("%s, %s: status %d, stderr %r" % (why, "playing" if playing else "at the kick-off", status, g.stderr()))
            check(status == expected, "%s: status %d, not %d" % (why, status, expected))
            check(g.stderr() == err, "%s: stderr %r, not %r" % (why, g.stderr(), err))
            check(harness.visible_game_windows() == [], "%s: a game window is still shown" % why)
        finally:
            g.cleanup()


def at_kickoff(a):
    stop(a, playing=False)


def during_play(a):
    stop(a, playing=True)


def window_lost_at_scale_two(a):
    """xdotool windowclose at --scale 2, at the kick-off and after F11 to fullscreen: the
    switch itself is no loss, the destruction afterwards is."""
    for switched in (False, True):
        what = "--scale 2%s" % (", after F11" if switched else "")
        log("the window destroyed, %s" % what)
        g = Game(a.game, a.data, "scale2", args=["--scale", "2"])
        try:
            g.start()
            g.find_window()
            time.sleep(0.5)
            check(g.geometry() == (1280, 960), "%s: the window is %dx%d" % ((what,) + g.geometry()))
            if switched:
                g.focus()
                g.press("F11")
                time.sleep(1)
                check(g.running(), "%s: the game ended at the switch: %r" % (what, g.stderr()))
                g.find_window()
                check(g.geometry() == (1920, 1080), "%s: the window is %dx%d" % ((what,) + g.geometry()))
            harness.x("xdotool", "windowclose", str(g.window))
            status = g.wait(5)
            log("%s: status %d, stderr %r" % (what, status, g.stderr()))
            check(status == 1, "%s: status %d, not 1" % (what, status))
            check(g.stderr() == LOST_WINDOW, "%s: stderr %r" % (what, g.stderr()))
            check(harness.visible_game_windows() == [], "%s: a game window is still shown" % what)
        finally:
            g.cleanup()


def no_sound_card_says_nothing(a):
    """No .asoundrc and no sound card: ALSA finds nothing, the game plays on silently."""
    g = Game(a.game, a.data, "nocard")
    try:
        g.env.pop("ALSA_CONFIG_PATH", None)
        os.remove(os.path.join(g.home, ".asoundrc"))
        g.start()
        g.find_window()
        time.sleep(1)
        status = g.quit_with_esc()
        check(status == 0, "Esc ended the game with status %d" % status)
        check(g.stderr() == b"", "printed on standard error: %r" % g.stderr())
        check(g.stdout() == b"", "printed on standard output: %r" % g.stdout())
    finally:
        g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({f.__name__: f for f in (at_kickoff, during_play, window_lost_at_scale_two,
                                                   no_sound_card_says_nothing)}))
