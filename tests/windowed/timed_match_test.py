#!/usr/bin/env python3
"""A timed match in the real window: `--minutes 1` plays a minute of play (the restarts'
waits on top), blows the final whistle, waits for a key or 10 s, prints
"home H - A away" and ends with status 0. S is held all the while, so every home restart
goes on at once. One ctest test (CMakeLists.txt beside this file); it lasts about 75 s.

    timed_match_test.py CASE --game BUILD/football --data BUILD/data --shots DIR
"""

import os
import re
import sys
import time

import harness
from harness import Game, check, log

PLAY_SECONDS = 60000 // 35 * 0.035  # 1714 frames of play
WAIT_SECONDS = 10


def one_minute_ends_with_the_result(a):
    g = Game(a.game, a.data, "timed", args=["--minutes", "1", "--level", "beginner"]).start()
    try:
        g.find_window()
        began = time.time()
        g.focus()
        g.key_down("s")
        status = g.wait(PLAY_SECONDS + WAIT_SECONDS + 60)
        lasted = time.time() - began
        out, err = g.stdout(), g.stderr()
        log("status %d after %.1f s, stdout %r, stderr %r" % (status, lasted, out, err))
        check(status == 0, "status %d, not 0" % status)
        check(re.fullmatch(rb"home \d+ - \d+ away\n", out) is not None, "the result line is %r" % out)
        check(err == b"", "standard error: %r" % err)
        check(lasted >= PLAY_SECONDS + WAIT_SECONDS - 1,
              "the game ended %.1f s after its window showed: sooner than a minute of play and the wait" % lasted)
    finally:
        g.cleanup()


CASES = {f.__name__: f for f in (one_minute_ends_with_the_result,)}

if __name__ == "__main__":
    sys.exit(harness.main(CASES))
