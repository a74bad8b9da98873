"""football-sim's built-in home players: the idle one takes every home restart at the
first tick of its wait and nothing else, so a timed match reaches full time; the chaser
tackles, presses a key at once after a won tackle, and scores at the beginner level.

    python3 check_bots.py --sim PATH --data DIR
"""

import json

import simcheck
from simcheck import require


def run_bot(sim, data, seed, args):
    status, out, err = simcheck.run(sim, ["--seed", seed, "--data", data] + args)
    require(status == 0 and err == "", "seed %d %s: status %d, stderr %r" % (seed, args, status, err))
    return [simcheck.check_form(l) for l in out.decode().splitlines()]


def main():
    a = simcheck.arguments()
    for seed in (1, 2):
        evs = run_bot(a.sim, a.data, seed, ["--bot", "idle", "--minutes", "1"])
        require(evs[-1]["reason"] == "full time", "seed %d: the idle bot's match ended by %r" % (seed, evs[-1]["reason"]))
        require(not any(e["ev"] == "readkey" for e in evs), "the idle bot never tackles, yet a tackle was won")
        home = 0
        for i, e in enumerate(evs):
            if e["ev"] != "restart" or e["kind"] not in simcheck.HUMAN_KINDS:
                continue
            before = [p for p in evs[:i] if p["ev"] == "frame"]
            want = before[-1]["tick"] + 1 if before else 1
            require(e["tick"] == want, "seed %d: restart %d taken at tick %d, not %d" % (seed, e["kind"], e["tick"], want))
            home += 1
        require(home >= 2, "seed %d: only %d home restarts in a minute" % (seed, home))
        frames = [e for e in evs if e["ev"] == "frame"]
        for f in frames:
            s = f["state"]
            require(s["goals_home"] == 0, "the idle bot scored")

    evs = run_bot(a.sim, a.data, 1, ["--bot", "chaser", "--level", "beginner", "--ticks", "3000"])
    last = [e for e in evs if "state" in e][-1]["state"]
    require(last["goals_home"] >= 1, "the chaser scored no goal at beginner in 3000 ticks")
    keys = [e for e in evs if e["ev"] == "readkey"]
    require(keys, "the chaser won no tackle in 3000 ticks")
    for k in keys:
        i = evs.index(k)
        # The frame of the tackle took one tick, the wait the next: the chaser pressed at once.
        before = [e for e in evs[:i] if e["ev"] in ("frame", "restart")][-1]
        require(k["tick"] <= before["tick"] + 2, "the chaser did not press a key at the first tick after a won tackle")
        after = [e for e in evs[i + 1:] if e["ev"] != "sound"][0]
        require(after["ev"] in ("frame", "end") and after["tick"] == k["tick"], "play did not go on after the won tackle")


if __name__ == "__main__":
    simcheck.main_wrapper(main)
