#!/usr/bin/env python3
"""Recordings of real matches: a match played in the window with random keys, a pause, F11
and restarts, recorded (--record) and traced (--trace), gives the very same trace when
football-sim plays its recording; the recording is also kept in the replays folder. And
`football --replay` plays it in the window, marked REPLAY, to its end, status 0. A match ended by a signal
or the close button leaves a whole recording too; a replays folder that cannot be written
gets one line, and the game plays on.

    replay_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim SIM [--screen S]
"""

import contextlib
import os
import random
import subprocess
import sys
import time

import harness
import screens
from harness import Game, check, log
from window_test import wait_for_ring

KEYS = ("Left", "Right", "Up", "Down", "s", "d", "a")


def play_randomly(g, seconds, rng):
    """Random keys, held a random while, some of them together; D often, to shoot the ball
    out of play."""
    end = time.time() + seconds
    while time.time() < end:
        keys = rng.sample(KEYS, rng.choice((1, 1, 2)))
        if rng.random() < 0.3:
            keys = ["Right", "d"]
        g.key_down(*keys)
        time.sleep(rng.uniform(0.02, 0.4))
        g.key_up(*keys)
        if rng.random() < 0.2:
            g.press("s", hold=0.01)  # a tap shorter than a tick


def restarts(trace_text):
    return trace_text.count('"ev":"restart"')


@contextlib.contextmanager
def recording_at_kickoff(a, name):
    """The game started with --record and --trace into its folder, its window found, the
    kick-off drawn and the window focused for keys; yields the game and the two paths, and
    cleans up when the case ends, however it ends."""
    g = Game(a.game, a.data, name)
    rec = os.path.join(g.dir, "match.replay")
    trace = os.path.join(g.dir, "live.trace")
    g.args = ["--record", rec, "--trace", trace]
    try:
        g.start()
        g.find_window()
        wait_for_ring(g)
        g.focus()
        yield g, rec, trace
    finally:
        g.cleanup()


def replayed_trace(a, rec, data):
    r = subprocess.run([a.sim, "--replay", rec, "--data", data], capture_output=True, timeout=120)
    check(r.returncode == 0, "football-sim --replay %s: status %d, %r" % (rec, r.returncode, r.stderr))
    return r.stdout.decode()


def recorded_match_replays_exactly(a):
    rng = random.Random(int(time.time()))
    with recording_at_kickoff(a, "record") as (g, rec, trace):
        g.press("s")
        play_randomly(g, 6, rng)
        g.press("p")             # paused for a while: the replay skips it
        time.sleep(0.7)
        g.press("p")
        play_randomly(g, 4, rng)
        g.press("F11")           # to fullscreen and back
        time.sleep(0.6)
        g.press("F11")
        time.sleep(0.3)
        g.focus()
        play_randomly(g, 8, rng)
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")
        check(os.path.exists(rec) and not os.path.exists(rec + ".part"),
              "the recording %s was not made whole" % rec)
        kept = os.path.join(g.home, ".local", "state", "football", "replays")
        names = os.listdir(kept) if os.path.isdir(kept) else []
        check(len(names) == 1 and names[0].endswith(".replay"), "the replays folder holds %s" % names)
        with open(rec, "rb") as f, open(os.path.join(kept, names[0]), "rb") as k:
            check(f.read() == k.read(), "the kept recording differs from --record's")
        with open(trace) as f:
            live = f.read()
        log("the live match: %d lines, %d restarts, recording of %d bytes"
            % (live.count("\n"), restarts(live), os.path.getsize(rec)))
        check(restarts(live) >= 2, "no restart after the kick-off: the ball never went out")

        replayed = replayed_trace(a, rec, g.data)
        if replayed != live:
            lines = zip(live.splitlines(), replayed.splitlines())
            for n, (l, p) in enumerate(lines, 1):
                if l != p:
                    check(False, "line %d differs:\n  live   %s\n  replay %s" % (n, l[:300], p[:300]))
            check(False, "the traces differ in length: %d and %d lines"
                  % (live.count("\n"), replayed.count("\n")))
        log("football-sim --replay gives the live trace line for line")

        # Watched in the window, fast (Right held), it ends by itself with status 0.
        w = Game(a.game, a.data, "watch", args=["--replay", rec])
        try:
            w.start()
            w.find_window()
            w.wait_for_picture(lambda pic: sum(harness.is_yellow(*pic.at(px, py))
                                               for px in range(0, 80) for py in range(0, 30)) >= 20,
                               "the REPLAY mark in the top-left corner")
            w.focus()
            w.key_down("Right")
            status = w.wait(60)
            w.key_up("Right")
            check(status == 0, "--replay ended with status %d: %r" % (status, w.stderr()))
        finally:
            w.cleanup()


def every_way_out_finishes_the_recording(a):
    rng = random.Random(int(time.time()))
    for how in ("signal", "close"):
        with recording_at_kickoff(a, how) as (g, rec, trace):
            g.press("s")
            play_randomly(g, 2, rng)
            if how == "signal":
                g.proc.terminate()
                status = g.wait(10)
                check(status == -15, "SIGTERM: the game ended with %s" % status)
            else:
                screens.press_close_button(g.window)
                check(g.wait(10) == 0, "the close button did not end the game with status 0")
            check(os.path.exists(rec) and not os.path.exists(rec + ".part"), "%s: the recording is not whole" % how)
            with open(trace) as f:
                live = f.read()
            check(live.endswith('"reason":"%s","tick":%s}\n' % (how, live.rsplit(":", 1)[1][:-2])),
                  "%s: the trace ends %r" % (how, live[-60:]))
            check(replayed_trace(a, rec, g.data) == live, "%s: the replay's trace is not the live one" % how)
            log("%s: the recording is whole and replays to the live trace (%d lines)" % (how, live.count("\n")))

    g = Game(a.game, a.data, "unwritable")
    g.env["XDG_STATE_HOME"] = "/proc/football-no-such-folder"
    try:
        g.start()
        g.find_window()
        wait_for_ring(g)
        g.focus()
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")
        err = g.stderr().decode()
        check(err.count("\n") == 1 and "cannot keep the match's recording in /proc/football-no-such-folder" in err,
              "an unwritable replays folder: standard error says %r" % err)
        log("an unwritable replays folder: %s" % err.strip())
    finally:
        g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({"recorded_match_replays_exactly": recorded_match_replays_exactly,
                           "every_way_out_finishes_the_recording": every_way_out_finishes_the_recording}))
