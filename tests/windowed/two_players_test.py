#!/usr/bin/env python3
"""Two players at one keyboard, in the real game's window: with --players 2 both persons'
keys held together are both seen. Each case is one ctest test (CMakeLists.txt beside this
file); the screenshots are kept in the --shots folder to be looked at.

    two_players_test.py CASE --game BUILD/football --data BUILD/data --shots DIR
"""

import os
import sys

import harness
from harness import Game, check, log
from tap_test import tap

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


def rings_shown(pic):
    """Both rings are on the picture."""
    return pic.count(harness.is_yellow, 0, 0, pic.width, pic.height) >= 20 and \
        pic.count(is_cyan, 0, 0, pic.width, pic.height) >= 20


def ring_offset(pic):
    """Where player 2's cyan ring stands from player 1's yellow one, in window pixels (the
    same as on the field, whichever way the view has scrolled)."""
    yx, yy = centroid(pic, harness.is_yellow)
    cx, cy = centroid(pic, is_cyan)
    return cx - yx, cy - yy


def both_players_keys_seen(a):
    """At the kick-off player 1 taps S: his man 9 takes the ball. Player 2 holds U: he takes
    over the away player nearest it, who gets a cyan ring. Then LEFT (player 1) and I (player
    2, up) are held together: 9 runs west, away from the away players, who run slower, and
    player 2's man north. Both runs show in how the offset between the two rings changes,
    whichever way the view scrolls meanwhile: player 1's run makes it wider, player 2's
    higher.

    On a busy machine the away team may reach 9 and take the ball before the keys are held
    (then 9 sits out and cannot run): the match is played again, three times at most; a
    key that is not seen fails every one of them."""
    for attempt in range(1, 4):
        try:
            return keys_seen_together(a)
        except harness.TestFailure as e:
            if attempt == 3:
                raise
            log("attempt %d: %s; once more" % (attempt, e))


def keys_seen_together(a):
    g = Game(a.game, a.data, "two-players", args=["--players", "2"]).start()
    try:
        g.find_window()
        g.wait_for_picture(lambda pic: pic.count(harness.is_yellow, 340, 260, 381, 301) >= 30,
                           "yellow ring around window %r" % (KICKOFF_PLAYER,))
        g.focus()
        tap(b"s")  # seen once, by the wait and the first frame: no pass after it
        g.press("u", hold=0.1)
        before = harness.settle(g.screenshot, rings_shown, timeout=5)
        g.screenshot(os.path.join(a.shots, "two-players-before.png"))
        bx, by = ring_offset(before)
        g.key_down("Left", "i")
        # Both men run while the keys are held; the offset is read until both runs show.
        both_ran = lambda off: off[0] - bx > 15 and off[1] - by < -15
        after = harness.settle(g.screenshot, lambda pic: rings_shown(pic) and both_ran(ring_offset(pic)), timeout=5)
        g.key_up("Left", "i")
        g.screenshot(os.path.join(a.shots, "two-players-left-and-up.png"))
        ax, ay = ring_offset(after)
        log("player 2's ring from player 1's: (%.0f, %.0f) before, (%.0f, %.0f) after" % (bx, by, ax, ay))
        check(ax - bx > 15, "player 1's LEFT was not seen: his man did not run west (%.0f)" % (ax - bx))
        check(ay - by < -15, "player 2's I was not seen with it: his man did not run north (%.0f)" % (ay - by))
        status = g.quit_with_esc()
        check(status == 0, "Esc ended the game with status %d, not 0" % status)
    finally:
        g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({f.__name__: f for f in (both_players_keys_seen,)}))
