#!/usr/bin/env python3
"""An online match in two real windows on one display: one game hosts (--host 0, a free
port it names), the other joins on 127.0.0.1. The host's S takes the kick-off and its
Right runs his man; the guest's own S and Left steer an away player; each window shows the
corner with the connection. Each focus change takes the focus from the other window, which
must not pause that side. Esc in the guest's window ends both games with status 0, and
their recordings play back to one and the same match.

    online_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim BUILD/football-sim
"""

import os
import subprocess
import sys
import time

import harness
from harness import Game, check, log

KICKOFF_PLAYER = (360, 280)  # player 9 on the centre spot, ringed in yellow


def hosting_port(g, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for line in g.stderr().decode("utf-8", "replace").splitlines():
            if "hosting on port" in line:
                return int(line.split("hosting on port ")[1].split(",")[0])
        check(g.running(), "the host ended (status %s): %r" % (g.proc.returncode, g.stderr()))
        time.sleep(0.1)
    raise harness.TestFailure("the host named no port within %g s" % timeout)


def waiting_window(timeout=30):
    """The host's window, titled so while it waits for the other player."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^football - waiting for the other player$"],
                           capture_output=True, text=True, timeout=20)
        if r.stdout.split():
            return int(r.stdout.split()[0])
        time.sleep(0.1)
    raise harness.TestFailure("no window waiting for the other player within %g s" % timeout)


def second_window(first, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        others = [w for w in harness.visible_game_windows() if w != first]
        if others:
            return others[0]
        time.sleep(0.1)
    raise harness.TestFailure("no second game window within %g s" % timeout)


def corner_shown(pic):
    """The corner's box, top left: dark, with white text in it."""
    return pic.count(harness.is_white, 4, 4, 170, 48) >= 60


def replayed(sim, data, rec):
    p = subprocess.run([sim, "--replay", rec, "--data", data], capture_output=True, timeout=120)
    check(p.returncode == 0, "the recording %s plays back with status %d: %r" % (rec, p.returncode, p.stderr))
    return p.stdout


def recordings_agree(a):
    work = os.path.join(a.shots, "online")
    os.makedirs(work, exist_ok=True)
    recs = [os.path.join(work, side + ".replay") for side in ("host", "guest")]
    for r in recs:
        if os.path.exists(r):
            os.remove(r)
    host = Game(a.game, a.data, "online-host", args=["--host", "0", "--record", recs[0]]).start()
    guest = None
    try:
        port = hosting_port(host)
        host.window = waiting_window()
        log("the host waits on port %d" % port)
        guest = Game(a.game, a.data, "online-guest", args=["--join", "127.0.0.1:%d" % port, "--record", recs[1]])
        guest.start()
        guest.window = second_window(host.window)
        harness.x("xdotool", "windowmove", str(guest.window), "700", "0")
        for g in (host, guest):
            g.wait_for_picture(lambda pic: pic.count(harness.is_yellow, 340, 260, 381, 301) >= 30 and corner_shown(pic),
                               "the kick-off with the online corner")
        host.focus()
        host.press("s")
        host.key_down("Right")
        time.sleep(0.4)
        host.key_up("Right")
        guest.focus()
        guest.press("s")
        guest.key_down("Left")
        time.sleep(0.4)
        guest.key_up("Left")
        for g, name in ((host, "host"), (guest, "guest")):
            g.screenshot(os.path.join(a.shots, "online-%s.png" % name))
        guest.press("Escape", hold=0.2)
        for g, name in ((guest, "guest"), (host, "host")):
            status = g.wait(30)
            check(status == 0, "the %s ended with status %d: %r" % (name, status, g.stderr()))
        traces = [replayed(a.sim, a.data, r) for r in recs]
        check(traces[0] == traces[1], "the two recordings play back to different matches")
        frames = traces[0].count(b'"ev":"frame"')
        check(frames > 10, "the recorded match has %d frames" % frames)
        ringed = [l for l in traces[0].splitlines() if b'"controlled_away":' in l and b'"controlled_away":11,' not in l]
        check(ringed, "the guest's S took over no away player: his keys were not player 2's")
        log("both recordings play back to the same match of %d frames" % frames)
    finally:
        host.cleanup()
        if guest:
            guest.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({f.__name__: f for f in (recordings_agree,)}))
