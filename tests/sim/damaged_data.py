"""Matches on damaged or hostile data through football-sim: corner files missing, garbage,
pipes or folders, a goalkeeper at home behind his own goal line, and every position at
the 32-bit limits. Each match must play on and end with its script: status 0, an end
line, no long run of restarts without a tick, and frames drawn. Under the sanitizers
(scripts/test.sh) any undefined behaviour or leak ends the runner with an error.

    python3 damaged_data.py --sim PATH --data DIR files|limits [--ticks 3000]
"""

import json
import os
import shutil
import tempfile

import simcheck
from simcheck import require

CORNER_FILES = ("rohdom1.txt", "rohdom2.txt", "rohhost1.txt", "rohhost2.txt")
HOME_CORNER_FILES = CORNER_FILES[:2]


def remove(names):
    def change(folder):
        for n in names:
            os.remove(os.path.join(folder, n))
    return change


def replace_with(names, make):
    def change(folder):
        for n in names:
            path = os.path.join(folder, n)
            os.remove(path)
            make(path)
    return change


def write(names, text):
    return replace_with(names, lambda path: open(path, "w").write(text))


def every_value(value):
    """players.txt and all four corner files holding nothing but value."""
    def change(folder):
        for n, count in [("players.txt", 44)] + [(c, 46) for c in CORNER_FILES]:
            with open(os.path.join(folder, n), "w") as f:
                f.write(" ".join([str(value)] * count) + "\n")
    return change


def keeper_home(x, y):
    def change(folder):
        path = os.path.join(folder, "players.txt")
        values = open(path).read().split()
        values[0:2] = [str(x), str(y)]
        open(path, "w").write(" ".join(values) + "\n")
    return change


# Group: (why, change to the data folder, restart kind that must occur in the match or None).
# The seed's match has a home corner (tick 1480) and home goal kicks in its first 3,000 ticks.
SEED = 66
CASES = {"files": [
    ("no home corner files: the same corner used to follow for ever", remove(HOME_CORNER_FILES), 4),
    ("home corner files of garbage", write(HOME_CORNER_FILES, "corner kick\n"), 4),
    ("home corner files that are pipes: never waited on", replace_with(HOME_CORNER_FILES, os.mkfifo), 4),
    ("home corner files that are folders", replace_with(HOME_CORNER_FILES, os.mkdir), 4),
    ("the home keeper's home behind his goal line at (-100, 100)", keeper_home(-100, 100), 2),
], "limits": [
    ("every position 2147483647", every_value(2147483647), None),
    ("every position -2147483648", every_value(-2147483648), None),
]}


def play(sim, data, work, change, ticks, seed):
    folder = os.path.join(work, "data")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(data, folder, ignore=shutil.ignore_patterns("wav", "trovak.dat"))
    change(folder)
    script = simcheck.write_temp(simcheck.varied_script(seed, ticks), folder=work)
    trace = os.path.join(work, "trace.jsonl")
    status, _, err = simcheck.run(sim, ["--seed", seed, "--data", folder, "--script", script, "--trace", trace],
                                  timeout=600)
    require(status == 0, "status %d, stderr %r" % (status, err))
    require(err == "", "printed on standard error: %r" % err)
    kinds, frames, in_a_row, longest, last, restart_tick = {}, 0, 0, 0, None, None
    with open(trace) as f:
        for line in f:
            e = json.loads(line)
            last = e
            if e["ev"] == "restart":
                kinds[e["kind"]] = kinds.get(e["kind"], 0) + 1
                in_a_row = in_a_row + 1 if e["tick"] == restart_tick else 1
                longest = max(longest, in_a_row)
                restart_tick = e["tick"]
            elif e["ev"] == "frame" and not e["out"]:
                frames += 1
    return kinds, frames, longest, last


def main():
    def options(p):
        p.add_argument("group", choices=sorted(CASES))
        p.add_argument("--ticks", type=int, default=3000)
    a = simcheck.arguments(options)
    with tempfile.TemporaryDirectory(prefix="sim-damaged-") as work:
        for why, change, kind in CASES[a.group]:
            kinds, frames, longest, last = play(a.sim, a.data, work, change, a.ticks, SEED)
            print("%s: restarts %s, %d frames drawn, at most %d restarts without a tick"
                  % (why, dict(sorted(kinds.items())), frames, longest))
            require(last is not None and last["ev"] == "end", "%s: the trace has no end line" % why)
            require(longest < 10, "%s: %d restarts in a row without a tick" % (why, longest))
            require(frames >= a.ticks // 4, "%s: only %d frames drawn in %d ticks" % (why, frames, a.ticks))
            require(kind is None or kinds.get(kind, 0) > 0, "%s: no restart of kind %s met" % (why, kind))


if __name__ == "__main__":
    simcheck.main_wrapper(main)
