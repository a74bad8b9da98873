#!/usr/bin/env python3
"""Key to frame for both players of an online match, at round trips of 0, 50, 100 and 150 ms:
two games on a private Xvfb, the guest joining through a relay on 127.0.0.1 that holds each
datagram for half the round trip (tests/sim/online_side.py). The window plays online with
rollback: it shows the present match at once on a guess of the other side's keys, a player's
own keys taken after the input delay the host chose from the round trip (0 to 2 ticks).
Each run starts both games again and times, with tools/key_latency as scripts/latency.sh
does for the game alone:
  - the host's S at the kick-off: the picture stays still until S, and the first drawing
    after it is the frame acting on it;
  - the guest's S at his first restart: the host holds Down until the play stops (the
    guest's picture stays still for a second), and key_latency presses S in the guest's
    window; a stop that waits for the host (his throw-in, goal kick) draws nothing within
    3 s, so the host takes it with S and runs on, for at most 90 s.
Run after a build (build/football, build/key_latency):

    python3 scripts/online_latency.py [RUNS] [RTT_MS ...]     (default 5 runs; 0 50 100 150)
"""

import hashlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "sim"))
from online_side import Relay  # noqa: E402

GAME = os.path.join(root, "build", "football")
PROBE = os.path.join(root, "build", "key_latency")
DATA = os.path.join(root, "build", "data")


def free_display():
    for n in range(150, 190):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return ":%d" % n
    raise SystemExit("no free X display from :150")


def window(title, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], capture_output=True, text=True)
        if r.stdout.split():
            return r.stdout.split()[0]
        time.sleep(0.1)
    raise SystemExit("no window %r" % title)


def probe(win, key, quiet_ms):
    """key_latency's figure (key to frame, ms), or None with what it said instead."""
    try:  # the wait for a still picture may never end when the window keeps drawing
        out = subprocess.run([PROBE, win, key, str(quiet_ms)], capture_output=True, text=True, timeout=10).stdout.split()
    except subprocess.TimeoutExpired:
        return None, ["never still"]
    return (float(out[0]), None) if out and out[0] not in ("none", "still") else (None, out)


def picture(win):
    """A digest of the window's picture, or None when it cannot be taken."""
    r = subprocess.run(["import", "-window", win, "-depth", "8", "rgb:-"], capture_output=True, timeout=10)
    return hashlib.md5(r.stdout).hexdigest() if r.returncode == 0 and r.stdout else None


def focus(win):
    subprocess.run(["xdotool", "windowfocus", "--sync", win], check=True, timeout=10)


def guest_restart(host_win, guest_win, seconds=90):
    """The host runs with Down held until the play stops; the guest's S then times his
    restart, or, when the stop waits for the host (nothing drawn), the host takes it.
    The guest's figure, or None when no restart of his came within `seconds`."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        focus(host_win)
        subprocess.run(["xdotool", "keydown", "Down"])
        last, same = None, 0
        while same < 2 and time.time() < deadline:  # the same picture over a second: a wait
            time.sleep(0.5)
            now = picture(guest_win)
            same = same + 1 if now is not None and now == last else 0
            last = now
        subprocess.run(["xdotool", "keyup", "Down"])
        if same < 2:
            break
        focus(guest_win)
        figure, said = probe(guest_win, "s", 500)
        if figure is not None:
            return figure
        focus(host_win)  # the host's restart: he takes it
        subprocess.run(["xdotool", "keydown", "s"])
        time.sleep(0.2)
        subprocess.run(["xdotool", "keyup", "s"])
        time.sleep(0.5)
    print("  (no restart of the guest's within %d s)" % seconds, file=sys.stderr)
    return None


def one_run(work, rtt_ms):
    """(the host's S at the kick-off, the guest's S at his first restart), each None when
    it gave no figure."""
    home_err = os.path.join(work, "host.err")
    host = subprocess.Popen([GAME, "--host", "0"], cwd=DATA, stderr=open(home_err, "w"), stdout=subprocess.DEVNULL)
    guest = relay = None
    try:
        deadline, port = time.time() + 30, None
        while port is None and time.time() < deadline:
            m = re.search(r"hosting on port (\d+)", open(home_err).read())
            port = int(m.group(1)) if m else time.sleep(0.1)
        win = window("^football - waiting for the other player$")
        relay = Relay(port, delay=rtt_ms / 2000.0)
        relay.start()
        guest = subprocess.Popen([GAME, "--join", "127.0.0.1:%d" % relay.port], cwd=DATA,
                                 stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        deadline = time.time() + 30
        while time.time() < deadline and "football - waiting" in subprocess.run(
                ["xdotool", "getwindowname", win], capture_output=True, text=True).stdout:
            time.sleep(0.1)
        guest_win = None
        deadline = time.time() + 30
        while guest_win is None and time.time() < deadline:
            others = [w for w in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^football$"],
                                                capture_output=True, text=True).stdout.split() if w != win]
            guest_win = others[0] if others else time.sleep(0.1)
        if guest_win is None:
            raise SystemExit("no window of the guest's")
        subprocess.run(["xdotool", "windowmove", guest_win, "700", "0"])  # beside the host's: both drawn
        focus(win)
        host_figure, said = probe(win, "s", 500)
        if host_figure is None:
            print("  (the host's S: no figure: %r)" % said, file=sys.stderr)
        guest_figure = guest_restart(win, guest_win) if host_figure is not None else None
        focus(win)
        subprocess.run(["xdotool", "key", "Escape"])
        for p in (host, guest):
            try:
                p.wait(15)
            except subprocess.TimeoutExpired:
                p.kill()
        return host_figure, guest_figure
    finally:
        for p in (host, guest):
            if p and p.poll() is None:
                p.kill()
                p.wait()
        if relay:
            relay.stop()


def summary(figures):
    if not figures:
        return "no figure"
    return "%.1f / %.1f / %.1f ms (%d runs)" % (min(figures), statistics.median(figures), max(figures), len(figures))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    rtts = [int(v) for v in sys.argv[2:]] or [0, 50, 100, 150]
    work = tempfile.mkdtemp(prefix="online-latency-")
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1400x600x16", "-nolisten", "tcp", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ.update(DISPLAY=display, HOME=work)
    with open(os.path.join(work, ".asoundrc"), "w") as f:
        f.write('pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }\n'
                'ctl.!default { type hw; card 31 }\nrawmidi.!default { type hw; card 31 }\n')
    try:
        for _ in range(50):
            if subprocess.run(["xwininfo", "-root"], capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        print("load average %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        for rtt in rtts:
            runs_done = [one_run(work, rtt) for _ in range(runs)]
            print("round trip %3d ms: the host's S at the kick-off to frame %s; the guest's S at his restart to "
                  "frame %s (min / median / max)" % (rtt, summary([h for h, _ in runs_done if h is not None]),
                                                     summary([g for _, g in runs_done if g is not None])))
            sys.stdout.flush()
        print("load average %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
    finally:
        xvfb.terminate()  # let it remove its socket and lock
        xvfb.wait(10)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
