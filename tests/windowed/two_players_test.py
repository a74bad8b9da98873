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


is_cyan = harness.Colour((0, 60), (230, 255), (230, 255))


def centroid(pic, colour, ring):
    found = pic.where(colour)
    check(len(found) >= 20, "only %d pixels of %s on the picture" % (len(found), ring))
    return sum(x for x, _ in found) / len(found), sum(y for _, y in found) / len(found)


def rings_shown(pic):
    """Both rings are on the picture."""
    return pic.count(harness.is_yellow, 0, 0, pic.width, pic.height) >= 20 and \
        pic.count(is_cyan, 0, 0, pic.width, pic.height) >= 20


def ring_offset(pic):
    """Where player 2's cyan ring stands from player 1's yellow one, in window pixels (the
    same as on the field, whichever way the view has scrolled)."""
    yx, yy = centroid(pic, harness.is_yellow, "player 1's yellow ring")
    cx, cy = centroid(pic, is_cyan, "player 2's cyan ring")
    return cx - yx, cy - yy


def both_players_keys_seen(a):
    """At the kick-off player 1 taps S: his man 9 takes the ball. Player 2 holds U: he takes
    over the away player nearest it, who gets a cyan ring. Then LEFT (player 1) and I (player
    2, up) are held together at once: 9 runs west, away from the away players, who run
    slower, and player 2's man north. Both runs show in how the offset between the two rings
    changes from the first picture with both rings to a later one, whichever way the view
    scrolls meanwhile: player 1's run makes it wider, player 2's higher.

    The match runs on its own clock while the test looks: the keys go down before any
    picture is read, and the pictures are saved only after they are checked, so that the
    test's own slowness on a busy machine leaves 9 standing for no longer than it takes to
    send the keys. Should the away team reach 9 and take the ball all the same (then 9 sits
    out and cannot run), the match is played again, three times at most; a key that is not
    seen fails every one of them."""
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
        g.key_down("Left", "i")
        try:
            # Both men run while the keys are held; the offset is read until both runs show.
            # The last picture with both rings is the one checked: a man whose key is not
            # seen is named, even when the other has run his ring off the picture since.
            before = harness.settle(g.screenshot, rings_shown, timeout=5)
            bx, by = ring_offset(before)
            both_ran = lambda off: off[0] - bx > 15 and off[1] - by < -15
            ringed = [before]

            def both_rings_seen():
                pic = g.screenshot()
                if rings_shown(pic):
                    ringed.append(pic)
                return ringed[-1]
            after = harness.settle(both_rings_seen, lambda pic: both_ran(ring_offset(pic)), timeout=5)
        finally:
            g.key_up("Left", "i")
        harness.save_png(before, os.path.join(a.shots, "two-players-before.png"))
        harness.save_png(after, os.path.join(a.shots, "two-players-left-and-up.png"))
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
