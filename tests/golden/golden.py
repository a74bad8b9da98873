"""The golden traces: football-sim replays whose every line is stored, so that any change
of the match's behaviour fails at once with the first line that differs.

    python3 golden.py --sim PATH --data DIR check       # the ctest test
    python3 golden.py --sim PATH --data DIR regenerate  # scripts/golden.sh

Each NAME.script here names its seed on a line '# seed: N'; NAME.trace is its stored trace.
'check' also proves that the stored traces still show what they are kept for:
  varied_play.trace: all eight restart kinds, a won tackle (the wait for a key) and a lost
    one (the tackler sits out, the holder keeps the ball), a goal for each side, the away
    corner from rohhost1.txt and the home corner from rohdom1.txt;
  corner_below_goal.trace: the away corner from rohhost2.txt and a challenge held off with A.
"""

import argparse
import glob
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# What each trace must show; see classify() for the names.
COVERS = {
    "varied_play": {"restart 0", "restart 1", "restart 2", "restart 3", "restart 4", "restart 5",
                    "restart 6", "restart 7", "won tackle", "lost tackle", "home goal", "away goal",
                    "corner from rohhost1.txt", "corner from rohdom1.txt"},
    "corner_below_goal": {"corner from rohhost2.txt", "held off"},
}


def seed_of(script):
    with open(script) as f:
        for line in f:
            if line.startswith("# seed:"):
                return int(line.split(":")[1])
    sys.exit("golden: %s names no '# seed: N'" % script)


def replay(sim, data, script):
    p = subprocess.run([sim, "--seed", str(seed_of(script)), "--data", data, "--script", script],
                       capture_output=True, timeout=120)
    if p.returncode != 0:
        sys.exit("golden: football-sim failed on %s: %s" % (script, p.stderr.decode()))
    return p.stdout.decode()


def corner_file(data, state):
    """The corner file whose 22 players and ball the restart's state shows, or None."""
    for name in ("rohdom1.txt", "rohdom2.txt", "rohhost1.txt", "rohhost2.txt"):
        with open(os.path.join(data, name)) as f:
            v = [int(w) for w in f.read().split()]
        xy = [p[:2] for p in state["players"]]
        ball = [int(state["ball"]["x"]), int(state["ball"]["y"])]
        if xy == [v[2 * i:2 * i + 2] for i in range(22)] and ball == v[44:46]:
            return name
    return None


def classify(data, text):
    """The events a trace shows, by name."""
    seen, prev = set(), None
    for line in text.splitlines():
        e = json.loads(line)
        if e["ev"] == "restart":
            seen.add("restart %d" % e["kind"])
            if e["kind"] in (4, 5):
                seen.add("corner from %s" % corner_file(data, e["state"]))
            prev = e["state"]
        elif e["ev"] == "readkey":
            seen.add("readkey")
        elif e["ev"] == "frame":
            s = e["state"]
            if prev:
                if s["goals_home"] > prev["goals_home"]:
                    seen.add("home goal")
                if s["goals_away"] > prev["goals_away"]:
                    seen.add("away goal")
                b, h, ph = s["blocked"], s["ball"]["holder"], prev["ball"]["holder"]
                if b != prev["blocked"] and b != -1:
                    if 0 <= b <= 10 and h == ph >= 11:
                        seen.add("lost tackle")
                    if b >= 11 and ph >= 11 and 0 <= h <= 10 and "readkey" in seen:
                        seen.add("won tackle")
                    if b >= 11 and 0 <= h == ph <= 10:
                        seen.add("held off")
            prev = s
    return seen


def first_difference(name, want, got):
    want_lines, got_lines = want.splitlines(), got.splitlines()
    for n in range(max(len(want_lines), len(got_lines))):
        a = want_lines[n] if n < len(want_lines) else "(no line: the stored trace ends here)"
        b = got_lines[n] if n < len(got_lines) else "(no line: the fresh trace ends here)"
        if a != b:
            return "%s line %d differs\n  stored: %s\n  fresh:  %s" % (name, n + 1, a, b)
    return None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--sim", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("action", choices=("check", "regenerate"))
    a = p.parse_args()
    scripts = sorted(glob.glob(os.path.join(HERE, "*.script")))
    failed = False
    for script in scripts:
        name = os.path.basename(script)[: -len(".script")]
        stored = os.path.join(HERE, name + ".trace")
        fresh = replay(a.sim, a.data, script)
        if a.action == "regenerate":
            with open(stored, "w") as f:
                f.write(fresh)
            print("golden: wrote %s (%d lines)" % (os.path.relpath(stored), fresh.count("\n")))
        else:
            with open(stored) as f:
                diff = first_difference(os.path.relpath(stored), f.read(), fresh)
            if diff:
                print("golden: FAIL " + diff)
                failed = True
                continue
            print("golden: %s identical (%d lines)" % (name, fresh.count("\n")))
        missing = COVERS.get(name, set()) - classify(a.data, fresh)
        if missing:
            print("golden: FAIL %s no longer shows: %s" % (name, ", ".join(sorted(missing))))
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
