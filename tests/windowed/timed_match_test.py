#!/usr/bin/env python3
"""A timed match in the real window: `--minutes 1` shows the time left under the score from
the kick-off, plays a minute of play (the restarts' waits on top), blows the final whistle
and shows the FULL TIME banner over the last picture; S, still held from play, does not end
that wait, a fresh key does: the game ends with status 0 and "home H - A away" on standard
output. S is held all the while, so every home restart
goes on at once. One ctest test (CMakeLists.txt beside this file); it lasts about 70 s.

    timed_match_test.py CASE --game BUILD/football --data BUILD/data --shots DIR
"""

import os
import re
import sys
import time

import harness
from harness import Game, check, log

PLAY_SECONDS = 60000 // 35 * 0.035  # 1714 frames of play
CLOCK_BOX = (596, 48, 630, 60)       # inside the box of the time left, under the score: x0, y0, x1, y1
BANNER_ROWS = (190, 290)             # the FULL TIME band across the middle of the picture


def clock_shown(pic):
    """The clock's box: the grass darkened, white figures on it."""
    x0, y0, x1, y1 = CLOCK_BOX
    dark = pic.count(lambda r, g, b: max(r, g, b) < 64, x0, y0, x1, y1)
    return pic.count(harness.is_white, x0, y0, x1, y1) >= 15 and dark >= (x1 - x0) * (y1 - y0) // 2


def full_time_shown(pic):
    """The banner: yellow "FULL TIME" in the middle band over the dimmed picture."""
    top, bottom = BANNER_ROWS
    return pic.count(harness.is_yellow, 0, top, pic.width, bottom) >= 150


def one_minute_ends_with_the_result(a):
    g = Game(a.game, a.data, "timed", args=["--minutes", "1", "--level", "beginner"]).start()
    try:
        g.find_window()
        began = time.time()
        g.wait_for_picture(clock_shown, "the clock under the score")
        g.screenshot(os.path.join(a.shots, "timed-kickoff.png"))
        g.focus()
        g.key_down("s")
        # No screenshots while the minute runs: they cost the machine. On a busy machine
        # frames miss ticks (they never catch up), so the minute of play takes longer.
        time.sleep(PLAY_SECONDS - 3)
        deadline = time.time() + 150
        while not full_time_shown(g.screenshot()):
            check(g.running(), "the game ended before showing the FULL TIME banner: status %s, stdout %r"
                  % (g.proc.returncode, g.stdout()))
            if time.time() > deadline:
                g.screenshot(os.path.join(a.shots, "timed-no-full-time.png"))
                raise harness.TestFailure("no FULL TIME banner %.0f s after the window showed" % (time.time() - began))
            time.sleep(1)
        at = time.time() - began
        g.screenshot(os.path.join(a.shots, "timed-full-time.png"))
        log("full time %.1f s after the window showed" % at)
        check(at >= PLAY_SECONDS - 1, "full time after %.1f s: sooner than a minute of play" % at)
        time.sleep(1.5)
        check(g.running(), "the game did not wait at full time: S, held from play, ended it")
        g.key_up("s")
        g.press("d")
        status = g.wait(5)
        out, err = g.stdout(), g.stderr()
        log("status %d, stdout %r, stderr %r" % (status, out, err))
        check(status == 0, "status %d, not 0" % status)
        check(re.fullmatch(rb"home \d+ - \d+ away\n", out) is not None, "the result line is %r" % out)
        check(err == b"", "standard error: %r" % err)
    finally:
        g.cleanup()


CASES = {f.__name__: f for f in (one_minute_ends_with_the_result,)}

if __name__ == "__main__":
    sys.exit(harness.main(CASES))
