#!/usr/bin/env python3
"""A viewer in the window: `football --spectate 127.0.0.1:PORT` watches the online match of two
headless football-sims (--host 0 and --join, each with a script). It comes before the
guest, so it waits for the match and then shows it from the kick-off, a moment behind, at
the game's pace: the pictures change, with the viewer's corner in the top left. Keys
pressed in its window change nothing: the players' traces are still the local
`--players 2` match of the merged script. At the match's end (the scripts' end) the viewer
says so on standard error and on a card, which a key puts away; the game ends with status 0.

    watch_online_test.py watch_a_headless_pair --game BUILD/football --data BUILD/data --shots DIR --sim BUILD/football-sim
"""

import os
import subprocess
import sys
import tempfile
import time

import harness
from harness import Game, check, log

SEED = 13
# Each line: ticks, the host's keys, the guest's keys (player 2's in the merged script).
SCRIPT = [(40, "S", ""), (120, "RIGHT", "LEFT"), (60, "RIGHT UP D", "DOWN"), (150, "LEFT", "RIGHT S"),
          (90, "UP A", "LEFT UP"), (140, "RIGHT DOWN", "D")]


def script(keys_of):
    return "".join("%d %s\n" % (n, keys_of(h, g)) for n, h, g in SCRIPT)


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def said(path, part):
    with open(path, "rb") as f:
        return part in f.read().decode("utf-8", "replace")


def wait_for_line(path, part, proc, what, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if said(path, part):
            return
        check(proc.poll() is None, "%s ended (status %s) before saying %r" % (what, proc.poll(), part))
        time.sleep(0.05)
    raise harness.TestFailure("%s did not say %r within %g s" % (what, part, timeout))


def ended(proc, what, guest, timeout=120):
    """The status `proc` ended with, within `timeout`. A guest that fails on its own meanwhile
    (its handshake, a status above 0) would leave the host waiting for another: that fails
    the test at once."""
    deadline = time.time() + timeout
    while proc.poll() is None and time.time() < deadline:
        check(guest is proc or not guest.poll(), "the guest ended with status %s while the %s waited on"
              % (guest.poll(), what))
        time.sleep(0.05)
    check(proc.poll() is not None, "the %s did not end within %g s" % (what, timeout))
    return proc.returncode


def hosting_port(path, proc, timeout=30):
    wait_for_line(path, "hosting on port", proc, "the host", timeout)
    with open(path) as f:
        line = [l for l in f.read().splitlines() if "hosting on port" in l][0]
    return int(line.rsplit(" ", 1)[1])


def corner_shown(pic):
    """The viewer's corner, top left: dark, with white text in it."""
    return pic.count(harness.is_white, 4, 4, 170, 48) >= 60


def watch_a_headless_pair(a):
    work = tempfile.mkdtemp(prefix="football-watch-")
    host_script = write(work, "host.txt", script(lambda h, g: h))
    guest_script = write(work, "guest.txt", script(lambda h, g: g))
    both = write(work, "both.txt", script(lambda h, g: " ".join([h] + ["P2" + k for k in g.split()])))
    local = subprocess.run([a.sim, "--seed", str(SEED), "--data", a.data, "--script", both, "--players", "2"],
                           capture_output=True, timeout=120)
    check(local.returncode == 0, "the local two-player match: %r" % local.stderr)
    err = {side: os.path.join(work, side + ".err") for side in ("host", "guest")}
    trace = {side: os.path.join(work, side + ".trace") for side in ("host", "guest")}
    sims = []
    viewer = Game(a.game, a.data, "viewer")
    try:
        sims.append(subprocess.Popen([a.sim, "--host", "0", "--seed", str(SEED), "--data", a.data, "--script",
                                      host_script, "--trace", trace["host"]],
                                     stdout=subprocess.DEVNULL, stderr=open(err["host"], "wb")))
        port = hosting_port(err["host"], sims[0])
        viewer.args = ["--spectate", "127.0.0.1:%d" % port]
        viewer.start()
        viewer.find_window()
        wait_for_line(err["host"], "a viewer came (1 watching)", sims[0], "the host")
        sims.append(subprocess.Popen([a.sim, "--join", "127.0.0.1:%d" % port, "--data", a.data, "--script",
                                      guest_script, "--trace", trace["guest"]],
                                     stdout=subprocess.DEVNULL, stderr=open(err["guest"], "wb")))
        wait_for_line(viewer.stderr_path, "watching the match at 127.0.0.1:%d from tick 0" % port, viewer.proc,
                      "the viewer")
        viewer.focus()
        viewer.wait_for_picture(corner_shown, "the viewer's corner")
        # The viewer's keys (its window has the focus) go nowhere.
        for key in ("s", "Left", "Up", "d", "a"):
            viewer.press(key)
        viewer.wait_for_frames(5, "the match watched")
        viewer.screenshot(os.path.join(a.shots, "watch-online.png"))
        for proc, who in zip(sims, ("host", "guest")):
            status = ended(proc, who, sims[1])
            check(status == 0, "the %s ended with status %d" % (who, status))
            with open(trace[who], "rb") as f:
                check(f.read() == local.stdout, "the %s's trace is not the local two-player match's" % who)
        log("the players' match is the local two-player match; the viewer changed nothing")
        wait_for_line(viewer.stderr_path, "the match is over: a player ended the match", viewer.proc, "the viewer")
        viewer.screenshot(os.path.join(a.shots, "watch-online-over.png"))
        viewer.press("space")
        status = viewer.wait(30)
        check(status == 0, "the viewer ended with status %d: %r" % (status, viewer.stderr()))
        log("the viewer watched to the end: %r" % viewer.stderr())
    except harness.TestFailure:
        log("the viewer said: %r" % (viewer.stderr() if viewer.proc else b""))
        for side in ("host", "guest"):
            if os.path.exists(err[side]):
                with open(err[side], "rb") as f:
                    log("the %s said: %r" % (side, f.read()))
        raise
    finally:
        for proc in sims:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        viewer.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({f.__name__: f for f in (watch_a_headless_pair,)}))
