#!/usr/bin/env python3
"""Rollbacks a second of play, and how deep, in an online match at round trips of 0, 50, 100
and 150 ms: two football-sims, both with --rollback, each playing a varied key script (the
sim tests' varied_script: runs, turns, S, D and A held for 1 to 40 ticks), the guest joining
through the relay of tests/sim/online_side.py, which holds each datagram for half the round
trip. Each side says at the end "N rollbacks, deepest D ticks"; a second of play is 1000/35
ticks of the match (the trace's last tick).

football-sim runs as fast as it can, not at the game's pace: each side steps its present
match as far ahead of the confirmed one as rollback allows (8 ticks, fewer with an input
delay over 4), so nearly every change of the other side's keys is a wrong guess, rolled
back from as deep as the lead. The figures are the most the varied scripts can cause at
that round trip, not what the window sees at its pace (there the present match is ahead of
the confirmed one only by the part of the way there that the input delay does not cover).
football-sim's host also keeps lockstep's input delay of 2 to 8 ticks, where the window's
host chooses 0 to 2.
Run after a build (build/football-sim, build/data):

    python3 scripts/online_rollbacks.py [RUNS] [TICKS] [RTT_MS ...]   (default 3 runs, 3000 ticks; 0 50 100 150)
"""

import json
import os
import re
import shutil
import statistics
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "sim"))
import simcheck  # noqa: E402
from online_side import Relay, Side  # noqa: E402

SIM = os.path.join(root, "build", "football-sim")
DATA = os.path.join(root, "build", "data")
TICK_S = 0.035
ROLLBACKS = re.compile(r"^football-sim: (\d+) rollbacks, deepest (\d+) ticks$")


def last_tick(trace):
    with open(trace) as f:
        lines = f.read().splitlines()
    return json.loads(lines[-1]).get("tick", 0) if lines else 0


def one_match(work, rtt_ms, seed, ticks):
    """Per side: (rollbacks, deepest, ticks of play); and the wall time of the match."""
    scripts = {side: simcheck.write_temp(simcheck.varied_script(seed * 2 + n, ticks), folder=work)
               for n, side in enumerate(("host", "guest"))}
    traces = {side: os.path.join(work, "%s-%d-%d.trace" % (side, rtt_ms, seed)) for side in scripts}
    started = time.monotonic()
    host = Side(SIM, ["--host", 0, "--seed", seed, "--data", DATA, "--script", scripts["host"], "--trace",
                      traces["host"], "--rollback"])
    relay = Relay(host.port(), delay=rtt_ms / 2000.0, seed=seed)
    relay.start()
    guest = None
    try:
        guest = Side(SIM, ["--join", "127.0.0.1:%d" % relay.port, "--data", DATA, "--script", scripts["guest"],
                           "--trace", traces["guest"], "--rollback"])
        sides = {"host": host, "guest": guest}
        figures = {}
        for name, side in sides.items():
            status = side.finish(300)
            said = [m for m in (ROLLBACKS.match(l) for l in side.lines) if m]
            if status != 0 or not said:
                raise SystemExit("the %s ended with %s and said %r" % (name, status, side.lines))
            figures[name] = (int(said[0].group(1)), int(said[0].group(2)), last_tick(traces[name]))
        return figures, time.monotonic() - started
    finally:
        relay.stop()
        for side in (host, guest):
            if side and side.p.poll() is None:
                side.p.kill()


def spread(values, form="%.2f"):
    return " / ".join(form % v for v in (min(values), statistics.median(values), max(values)))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    ticks = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    rtts = [int(v) for v in sys.argv[3:]] or [0, 50, 100, 150]
    work = tempfile.mkdtemp(prefix="online-rollbacks-")
    try:
        print("load average %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        for rtt in rtts:
            rates, depths, speeds = [], [], []
            for seed in range(1, runs + 1):
                figures, wall = one_match(work, rtt, seed, ticks)
                for count, deepest, played in figures.values():
                    rates.append(count / (played * TICK_S))
                    depths.append(deepest)
                    speeds.append(played * TICK_S / wall)
            print("round trip %3d ms: rollbacks a second of play %s, deepest %s ticks (min / median / max of %d "
                  "sides); the match ran %s times the game's pace" % (rtt, spread(rates), spread(depths, "%d"),
                                                                      len(rates), spread(speeds, "%.1f")))
            sys.stdout.flush()
        print("load average %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
