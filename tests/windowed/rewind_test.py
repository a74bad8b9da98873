#!/usr/bin/env python3
"""Jumping back while watching a recording: paused, Left shows the picture that the window
showed 5 s (143 ticks) of match time before, Home the kick-off, the pause going on; let go,
the recording plays on to its end, status 0. A match of tests/golden, recorded and played
back by football-sim, gives every picture with its tick.

    rewind_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim SIM [--screen S]
"""

import glob
import json
import os
import subprocess
import sys
import tempfile
import time

import harness
from harness import Game, Picture, check, log

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden", "varied_play.script")
JUMP_BACK = 143  # ticks of 35 ms: 5 s
STEP = 8         # the grid of pixels that tells two pictures apart
TOLERANCE = 8    # 16-bit colour against the window's


def seed_of(script):
    with open(script) as f:
        for line in f:
            if line.startswith("# seed:"):
                return line.split(":")[1].strip()
    return "1"


def recording_and_pictures(a, work):
    """The golden match recorded, and football-sim's playback of it: each picture as PPM,
    with the tick at which it was drawn (a frame's, or for a restart's set-up, the tick of
    the frame before)."""
    rec = os.path.join(work, "match.replay")
    subprocess.run([a.sim, "--seed", seed_of(SCRIPT), "--data", a.data, "--script", SCRIPT, "--trace", os.devnull,
                    "--record", rec], check=True, timeout=60)
    pics, trace = os.path.join(work, "pics"), os.path.join(work, "replay.trace")
    subprocess.run([a.sim, "--replay", rec, "--data", a.data, "--trace", trace, "--pictures", pics],
                   check=True, timeout=60)
    subprocess.run(["mogrify", "-format", "ppm", "-depth", "8"] + sorted(glob.glob(os.path.join(pics, "*.bmp"))),
                   check=True, timeout=120)
    ticks, last = [], 0
    with open(trace) as f:
        for line in f:
            ev = json.loads(line)
            if ev["ev"] == "frame":
                last = ev["tick"]
                if not ev["out"]:
                    ticks.append(("frame", last))
            elif ev["ev"] == "restart":
                ticks.append(("set-up", last))
    files = sorted(glob.glob(os.path.join(pics, "*.ppm")))
    check(len(files) == len(ticks), "%d pictures, but the trace draws %d" % (len(files), len(ticks)))
    refs = []
    for path in files:
        with open(path, "rb") as f:
            refs.append(Picture.from_ppm(f.read()))
    return rec, refs, ticks


def grid(pic, step=STEP):
    return [pic.at(x, y) for y in range(0, pic.height, step) for x in range(0, pic.width, step)]


def share_alike(g1, g2):
    same = sum(1 for p, q in zip(g1, g2) if all(abs(u - v) < TOLERANCE for u, v in zip(p, q)))
    return same / len(g1)


def identify(pic, grids, coarse):
    """The index of the reference picture that the window shows, or None: the five likeliest
    on a coarse grid, then the best of them on the fine one."""
    c = grid(pic, STEP * 4)
    likely = sorted(range(len(coarse)), key=lambda i: -share_alike(c, coarse[i]))[:5]
    g = grid(pic)
    best = max(likely, key=lambda i: share_alike(g, grids[i]))
    return best if share_alike(g, grids[best]) >= 0.995 else None


def steady(w, unlike=None, timeout=20):
    """The window's picture once two screenshots in a row agree (and differ from `unlike`)."""
    deadline = time.time() + timeout
    last = w.screenshot()
    while time.time() < deadline:
        pic = w.screenshot()
        if pic.rgb == last.rgb and (unlike is None or pic.rgb != unlike.rgb):
            return pic
        check(w.running(), "the game ended: %r" % w.stderr())
        last = pic
    raise harness.TestFailure("the picture did not settle within %g s" % timeout)


def left_and_home_while_paused(a):
    with tempfile.TemporaryDirectory(prefix="football-rewind-") as work:
        rec, refs, ticks = recording_and_pictures(a, work)
        grids = [grid(r) for r in refs]
        coarse = [grid(r, STEP * 4) for r in refs]
        log("the recording: %d pictures up to tick %d" % (len(refs), ticks[-1][1]))
        w = Game(a.game, a.data, "rewind", args=["--replay", rec, "--classic"])
        try:
            w.start()
            w.find_window()
            w.focus()
            # Paused where play runs, at least 200 ticks in: P again and again until so.
            for _ in range(40):
                w.press("p")
                shown = steady(w)
                at = identify(shown, grids, coarse)
                check(at is not None, "the paused window shows none of the recording's pictures")
                if ticks[at][0] == "frame" and ticks[at][1] >= 200:
                    break
                w.press("p")
                w.wait_for_picture(lambda pic: pic.rgb != shown.rgb, "the match going on")
            else:
                raise harness.TestFailure("never paused in play after tick 200")
            w.screenshot(os.path.join(a.shots, "rewind-paused.png"))
            tick = ticks[at][1]
            want = max(i for i, (_, t) in enumerate(ticks) if t <= tick - JUMP_BACK)
            log("paused at picture %d, tick %d; 5 s before: picture %d, tick %d" % (at, tick, want, ticks[want][1]))

            w.press("Left")
            back = steady(w, unlike=shown)
            w.screenshot(os.path.join(a.shots, "rewind-left.png"))
            got = identify(back, grids, coarse)
            check(got == want, "after Left the window shows picture %s (tick %s), not %d (tick %d)"
                  % (got, ticks[got][1] if got is not None else None, want, ticks[want][1]))
            check(w.running(), "the game ended")

            w.press("Home")
            start = steady(w, unlike=back)
            got = identify(start, grids, coarse)
            check(got == 0, "after Home the window shows picture %s, not the kick-off's" % got)
            log("Left showed the picture of tick %d, Home the kick-off, both paused" % ticks[want][1])

            # Let go, fast: the recording plays on from the start to its end, not astray.
            w.press("p")
            w.key_down("Right")
            status = w.wait(60)
            w.key_up("Right")
            check(status == 0, "--replay ended with status %d after the jumps: %r" % (status, w.stderr()))
        finally:
            w.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({"left_and_home_while_paused": left_and_home_while_paused}))
