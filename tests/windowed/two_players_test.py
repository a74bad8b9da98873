#!/usr/bin/env python3
"""Two players at one keyboard, in the real game's window: with --players 2 both persons'
keys held together are both seen. Each case is one ctest test (CMakeLists.txt beside this
file); the screenshots are kept in the --shots folder to be looked at.

    two_players_test.py CASE --game BUILD/football --data BUILD/data --shots DIR
"""

import os
import sys
import time

import harness
from harness import Game, check, log

KICKOFF_PLAYER = (360, 280)  # player 9 on the centre spot, ringed in yellow


def is_cyan(r, g, b):
    return r <= 60 and g >= 230 and b >= 230


def centroid(pic, predicate):
    xs, ys = [], []
    for py in range(pic.height):
        for px in range(pic.width):
            if predicate(*pic.at(px, py)):
                xs.append(px)
                ys.append(py)
    check(len(xs) >= 20, "only %d ring pixels" % len(xs))
    return sum(xs) / len(xs), sum(ys) / len(ys)


def both_players_keys_seen(a):
    """At the kick-off S (player 1) and U (player 2) go down together: player 1's man 9
    takes the ball, player 2 takes over player 20, the away player nearest it, who gets a
    cyan ring. Then DOWN (player 1) and J (player 2, left) are held together: 9 runs south,
    20 west. From the kick-off's set-up, 20 at (720, 270) and 9 at (640, 320), 20's ring
    stands 80 right of and 50 above 9's; both runs show in how that offset shrinks, whichever
    way the view scrolls meanwhile."""
    g = Game(a.game, a.data, "two-players", args=["--players", "2"]).start()
    try:
        g.find_window()
        g.wait_for_picture(lambda pic: pic.count(harness.is_yellow, 340, 260, 381, 301) >= 30,
                           "yellow ring around window %r" % (KICKOFF_PLAYER,))
        g.focus()
        g.key_down("s", "u")
        time.sleep(0.05)
        g.key_down("Down", "j")
        g.key_up("s", "u")
        time.sleep(0.4)
        pic = g.screenshot(os.path.join(a.shots, "two-players-down-and-left.png"))
        g.key_up("Down", "j")
        yx, yy = centroid(pic, harness.is_yellow)
        cx, cy = centroid(pic, is_cyan)
        dx, dy = cx - yx, cy - yy
        log("player 1's ring at (%.0f, %.0f), player 2's at (%.0f, %.0f): offset (%.0f, %.0f), (80, -50) at the kick-off"
            % (yx, yy, cx, cy, dx, dy))
        check(dx < 80 - 15, "player 2's J was not seen: his man did not run west (offset x %.0f)" % dx)
        check(dy < -50 - 15, "player 1's DOWN was not seen with it: his man did not run south (offset y %.0f)" % dy)
        status = g.quit_with_esc()
        check(status == 0, "Esc ended the game with status %d, not 0" % status)
    finally:
        g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({f.__name__: f for f in (both_players_keys_seen,)}))
