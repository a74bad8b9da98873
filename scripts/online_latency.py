#!/usr/bin/env python3
"""Key to frame on the host of an online match, at a round trip of 0, 50 and 100 ms: two
games on a private Xvfb, the guest joining through a relay on 127.0.0.1 that holds each
datagram for half the round trip (the relay of tests/sim/check_online.py). At the kick-off
the picture stays still until S, and the first frame of play is drawn as soon as both
sides' keys for the tick of the S are in: tools/key_latency times the host's S to that
drawing, as scripts/latency.sh does for the game alone. Each run starts both games again.
Run after a build (build/football, build/key_latency):

    python3 scripts/online_latency.py [RUNS] [RTT_MS ...]     (default 5 runs; 0 50 100)
"""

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
from check_online import Relay  # noqa: E402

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


def one_run(work, rtt_ms):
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
        for w in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^football$"], capture_output=True,
                                text=True).stdout.split():
            if w != win:  # the guest's window beside the host's, which must show its drawing
                subprocess.run(["xdotool", "windowmove", w, "700", "0"])
        subprocess.run(["xdotool", "windowfocus", "--sync", win], check=True)
        figure = subprocess.run([PROBE, win, "s", "500"], capture_output=True, text=True, timeout=30).stdout.split()
        subprocess.run(["xdotool", "key", "Escape"])
        for p in (host, guest):
            try:
                p.wait(15)
            except subprocess.TimeoutExpired:
                p.kill()
        if not figure or figure[0] in ("none", "still"):
            print("  (no figure: %r)" % figure, file=sys.stderr)
            return None
        return float(figure[0])
    finally:
        for p in (host, guest):
            if p and p.poll() is None:
                p.kill()
                p.wait()
        if relay:
            relay.stop()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    rtts = [int(v) for v in sys.argv[2:]] or [0, 50, 100]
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
        for rtt in rtts:
            figures = [f for f in (one_run(work, rtt) for _ in range(runs)) if f is not None]
            if figures:
                print("round trip %3d ms: kick-off S to frame %.1f / %.1f / %.1f ms (min / median / max, %d runs)"
                      % (rtt, min(figures), statistics.median(figures), max(figures), len(figures)))
            else:
                print("round trip %3d ms: no figure" % rtt)
    finally:
        xvfb.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
