"""football-sim's time model on scripts made for each rule: the first frame after a restart
takes no tick, then one frame per tick; the waits take the ticks they need and ignore Esc;
the pause is 50 ticks; a script that runs out in the frame loop ends with Esc, in a wait
with "script"; the wait after a won tackle ends on the first new press.

    python3 check_time.py --sim PATH --data DIR
"""

import json
import tempfile

import simcheck
from simcheck import require

GOAL = "1 S\n15 RIGHT\n1 D\n"  # from the home kick-off: run, shoot along the middle, score


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-time-") as work:
        Time(a.sim, a.data, work).all()


class Time:
    def __init__(self, sim, data, work):
        self.sim, self.data, self.work = sim, data, work

    def play(self, text, seed=1):
        """Runs a script; returns its events, after checking them all by the time model."""
        return simcheck.played(self.sim, self.data, self.work, text, seed)

    @staticmethod
    def outline(evs):
        """(event, tick) for restarts, frames (with 'out' marked) and the end."""
        o = []
        for e in evs:
            if e["ev"] == "restart":
                o.append(("restart%d" % e["kind"], e["tick"]))
            elif e["ev"] == "frame":
                o.append(("out" if e["out"] else "frame", e["tick"]))
            elif e["ev"] in ("end", "readkey"):
                o.append((e["ev"] + ("" if e["ev"] == "readkey" else ":" + e["reason"]), e["tick"]))
        return o

    def expect(self, why, text, want, seed=1):
        got = self.outline(self.play(text, seed))
        require(got == want, "%s:\n got  %s\n want %s" % (why, got, want))

    def all(self):
        F = lambda *ticks: [("frame", t) for t in ticks]
        self.expect("an empty script: the opening wait needs a tick, there is none", "", [("end:script", 0)])
        self.expect("Esc held through the opening wait is ignored; the wait runs out", "5 ESC\n",
                    [("end:script", 5)])
        self.expect("S and Esc on the tick that ends the wait: set-up, then the match ends, no frame",
                    "2\n1 S ESC\n5\n", [("restart0", 3), ("end:esc", 3)])
        self.expect("Esc pressed and released during the wait: no effect; the first frame takes no tick",
                    "3 ESC\n2\n1 S\n2\n", [("restart0", 6)] + F(6, 7, 8) + [("end:esc", 8)])
        self.expect("S held for good: still one frame per tick", "6 S\n",
                    [("restart0", 1)] + F(1, 2, 3, 4, 5, 6) + [("end:esc", 6)])
        self.expect("Esc in the frame loop ends the match on its tick", "1 S\n4\n1 ESC\n10\n",
                    [("restart0", 1)] + F(1, 2, 3, 4, 5) + [("end:esc", 6)])
        self.pause()
        self.tackle_wait()

    def goal_frame(self, seed):
        evs = self.play(GOAL + "60\n", seed)
        outs = [e for e in evs if e["ev"] == "frame" and e["out"]]
        require(outs and outs[0]["state"]["restart"] == 1, "the goal script did not score (seed %s)" % seed)
        return outs[0]["tick"]

    def pause(self):
        t = self.goal_frame(1)
        frames_to_goal = [("restart0", 1)] + [("frame", u) for u in range(1, t)] + [("out", t)]
        after = t - 17  # ticks after the script's first 17
        # The away kick-off's pause takes 50 ticks, Esc pressed and released in it or not.
        self.expect("the pause ends on the 50th tick; its first frame takes none",
                    GOAL + "%d\n" % (after + 50),
                    frames_to_goal + [("restart1", t + 50), ("frame", t + 50), ("end:esc", t + 50)])
        self.expect("Esc pressed and released in the pause changes nothing",
                    GOAL + "%d\n5 ESC\n%d\n" % (after + 10, 36),
                    frames_to_goal + [("restart1", t + 50), ("frame", t + 50), ("frame", t + 51),
                                      ("end:esc", t + 51)])
        self.expect("one tick short: the pause runs out, reason script",
                    GOAL + "%d\n" % (after + 49), frames_to_goal + [("end:script", t + 49)])
        self.expect("Esc still held when the pause ends: set-up, then the end",
                    GOAL + "%d\n1 ESC\n" % (after + 49),
                    frames_to_goal + [("restart1", t + 50), ("end:esc", t + 50)])

    def tackle_wait(self):
        """Finds a won tackle in a varied run, then replays the run up to that frame with new
        ticks after it: the wait ignores releases and keys already held, and ends on the
        first tick that lists a key the tick before it did not."""
        for seed in range(1, 40):
            text = simcheck.varied_script(seed, 1500)
            evs = self.play(text, seed)
            ticks = simcheck.expand(text)
            for i, e in enumerate(evs):
                if e["ev"] == "readkey":
                    prev = [p for p in evs[:i] if p["ev"] in ("frame", "restart")][-1]
                    start = prev["tick"] if prev["ev"] == "restart" else prev["tick"] + 1
                    return self.replay_tackle(seed, ticks[: start + 1], start)
        raise simcheck.Failure("no won tackle in the varied runs")

    def replay_tackle(self, seed, head, start):
        held = head[start]
        require("D" in held, "a tackle without D")
        released = held - {"D"}
        other = next(k for k in ("LEFT", "RIGHT", "UP", "DOWN", "A", "S") if k not in held)
        cases = [
            ("a new key on the first tick after the frame", [held | {other}] + [frozenset()] * 3, 1),
            ("D released, then pressed again", [released] * 4 + [held] + [frozenset()] * 3, 5),
            ("the same keys, then one released, then a new one", [held, held, released, released | {other}]
             + [frozenset()] * 3, 4),
        ]
        for why, tail, wait in cases:
            text = simcheck.compress(head + tail)
            evs = self.play(text, seed)
            got = [e["tick"] for e in evs if e["ev"] == "readkey"]
            require(got and got[0] == start + wait, "%s: readkey at %s, expected %d" % (why, got[:1], start + wait))
            # The tackle's frame ends on the tick that ended the wait.
            frames = [e for e in evs if e["ev"] == "frame" and e["tick"] == start + wait]
            require(frames, "%s: no frame on the tick the wait ended" % why)
        # A script that ends inside the wait ends it with reason script.
        text = simcheck.compress(head + [released] * 3)
        evs = self.play(text, seed)
        require(evs[-1] == {"ev": "end", "reason": "script", "tick": start + 3}, "wait ran out: %s" % json.dumps(evs[-1]))


if __name__ == "__main__":
    simcheck.main_wrapper(main)
