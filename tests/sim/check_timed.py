"""Timed matches and levels through football-sim: `--minutes 1` ends with the final whistle
and "full time" after exactly 1714 frames of play (35 ms each), the restarts' waits and
pauses not counted; before its end a timed match is the untimed one, line for line; its
recording plays back to the same trace, full time included; and `--level normal` is the
match without `--level`, byte for byte.

    python3 check_timed.py --sim PATH --data DIR
"""

import os
import tempfile

import check_pause
import simcheck
from simcheck import require

FRAMES_IN_A_MINUTE = 60000 // 35


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-timed-") as work:
        seed = 4
        text = simcheck.varied_script(seed, 4000)
        timed = simcheck.script_trace(a.sim, a.data, work, text, seed, ["--minutes", "1"])
        evs = [simcheck.check_form(l) for l in timed.decode().splitlines()]
        c = simcheck.Checker(simcheck.expand(text))
        for e in evs:
            c.feed(e)
        require(evs[-1]["reason"] == "full time", "a one-minute match ended by %r" % evs[-1]["reason"])
        frames = [e for e in evs if e["ev"] == "frame"]
        require(len(frames) == FRAMES_IN_A_MINUTE, "%d frames of play, expected %d" % (len(frames), FRAMES_IN_A_MINUTE))
        waits = sum(1 for e in evs if e["ev"] == "restart") - 1
        require(waits > 2 and evs[-1]["tick"] > len(frames) + 50,
                "the minute should hold restarts whose waits take ticks (%d restarts, tick %d)" % (waits, evs[-1]["tick"]))

        # Pauses stop the clock of play: the same trace, whatever the pause meets.
        ticks = simcheck.expand(text)
        paused = simcheck.compress(check_pause.with_pauses(ticks, {1, 200, 1200, evs[-1]["tick"] - 3}))
        require(simcheck.script_trace(a.sim, a.data, work, paused, seed, ["--minutes", "1"]) == timed,
                "pauses changed the timed match")

        # Recorded, a timed match at a level plays back to the same trace.
        record = os.path.join(work, "timed.rec")
        beginner = simcheck.script_trace(a.sim, a.data, work, text, seed,
                                         ["--minutes", "1", "--level", "beginner", "--record", record])
        require(simcheck.replayed(a.sim, a.data, record) == beginner,
                "the timed match's recording played back to another trace")

        # Up to its whistle the timed match is the untimed one.
        untimed = simcheck.script_trace(a.sim, a.data, work, text, seed).splitlines()
        lines = timed.splitlines()
        require(untimed[:len(lines) - 2] == lines[:-2], "the clock changed the match before full time")

        # The normal level is the game without a level.
        plain = simcheck.script_trace(a.sim, a.data, work, text, seed)
        require(simcheck.script_trace(a.sim, a.data, work, text, seed, ["--level", "normal"]) == plain,
                "--level normal differs from no --level")
        require(simcheck.script_trace(a.sim, a.data, work, text, seed, ["--level", "beginner"]) != plain,
                "--level beginner changed nothing")


if __name__ == "__main__":
    simcheck.main_wrapper(main)
