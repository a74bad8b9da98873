#!/usr/bin/env python3
"""The instant replay in the real game: R shows the last moments again (the title says so,
the picture moves while the match waits), Esc ends it without ending the game, and a replay
left to run ends by itself, the match going on afterwards. The match, recorded and traced
meanwhile, is the same match without the replays: football-sim plays its recording (which
holds no R) to the very same trace.

    instant_replay_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim SIM [--screen S]
"""

import os
import random
import subprocess
import sys
import time

import harness
import screens
from harness import Game, check, log
from replay_test import play_randomly

RING = (360, 280)  # the kick-off's ring around player 9


def wait_for_title(g, want, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if screens.title(g.window) == want:
            return True
        time.sleep(0.1)
    return False


def replay_then_esc_then_whole(a):
    g = Game(a.game, a.data, "instant-replay")
    rec, trace = os.path.join(g.dir, "match.replay"), os.path.join(g.dir, "live.trace")
    g.args = ["--record", rec, "--trace", trace]
    rng = random.Random(int(time.time()))
    g.start()
    try:
        g.find_window()
        g.wait_for_picture(lambda pic: harness.is_yellow(*pic.at(RING[0] + 15, RING[1])), "the kick-off ring")
        g.focus()
        g.press("s")
        g.key_down("Right")
        time.sleep(2.0)
        g.key_up("Right")

        g.press("r")
        check(wait_for_title(g, "football - replay", 2), "R: the title is %r" % screens.title(g.window))
        first = g.screenshot("%s/instant_replay_running.png" % a.shots)
        check(sum(harness.is_yellow(*first.at(x, y)) for x in range(8, 120) for y in range(8, 32)) > 50,
              "no REPLAY mark in the top-left corner")
        time.sleep(0.3)
        check(g.screenshot().rgb != first.rgb, "the replay's picture stands still")
        g.press("Escape")
        check(wait_for_title(g, "football", 2), "Esc: the title is %r" % screens.title(g.window))
        time.sleep(0.5)
        check(g.running(), "the Esc that ended the replay ended the game")

        g.press("r")
        check(wait_for_title(g, "football - replay", 2), "R again: the title is %r" % screens.title(g.window))
        started = time.time()
        check(wait_for_title(g, "football", 20), "the replay did not end by itself")
        log("the whole replay took %.1f s" % (time.time() - started))
        check(time.time() - started > 1.5, "the replay ended after %.1f s" % (time.time() - started))
        check(g.running(), "the game ended with the replay")
        play_randomly(g, 4, rng)
        g.press("r")
        check(wait_for_title(g, "football - replay", 2), "R: the title is %r" % screens.title(g.window))
        time.sleep(0.2)
        g.press("r")  # R ends it early too (a replay of a stretch too short to outlast this ends by itself)
        check(wait_for_title(g, "football", 2), "R again: the title is %r" % screens.title(g.window))
        play_randomly(g, 2, rng)
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")

        with open(trace) as f:
            live = f.read()
        r = subprocess.run([a.sim, "--replay", rec, "--data", g.data], capture_output=True, timeout=120)
        check(r.returncode == 0, "football-sim --replay: status %d, %r" % (r.returncode, r.stderr))
        if r.stdout.decode() != live:
            for n, (l, p) in enumerate(zip(live.splitlines(), r.stdout.decode().splitlines()), 1):
                check(l == p, "line %d differs:\n  live   %s\n  replay %s" % (n, l[:300], p[:300]))
            check(False, "the traces differ in length")
        log("three instant replays, and football-sim --replay gives the live trace line for line (%d lines)"
            % live.count("\n"))
    finally:
        g.cleanup()


CASES = {f.__name__: f for f in (replay_then_esc_then_whole,)}

if __name__ == "__main__":
    sys.exit(harness.main(CASES))
