"""Whole matches through football-sim: long scripts from a seeded generator, mixing runs in
every direction with S, D and A, each played with its own seed. Every line of every trace is
checked as it streams in (its exact form, the time model, the state's ranges and
count-downs, each restart and out-of-play frame); in every match both teams score, and
across the matches every kind of restart occurs.

    python3 long_matches.py --sim PATH --data DIR --seeds 1 2 3 [--ticks 100000]
"""

import tempfile
import time

import simcheck
from simcheck import require


def options(p):
    p.add_argument("--seeds", type=int, nargs="+", required=True)
    p.add_argument("--ticks", type=int, default=100000)


def main():
    a = simcheck.arguments(options)
    kinds = {}
    with tempfile.TemporaryDirectory(prefix="sim-long-") as work:
        for seed in a.seeds:
            began = time.time()
            c = simcheck.streamed_run(a.sim, a.data, seed, simcheck.varied_script(seed, a.ticks), work)
            print("seed %d: %d frames, score %d-%d, restarts %s, %d won tackles, %.1f s"
                  % (seed, c.frames, c.score[0], c.score[1], dict(sorted(c.kinds.items())), c.readkeys,
                     time.time() - began))
            require(c.score[0] >= 1 and c.score[1] >= 1, "seed %d: not both teams scored: %r" % (seed, c.score))
            require(c.blocked_frames > 0 and c.readkeys > 0, "seed %d: no contest for the ball" % seed)
            for k, n in c.kinds.items():
                kinds[k] = kinds.get(k, 0) + n
    require(sorted(kinds) == list(range(8)), "restart kinds met across the matches: %s" % sorted(kinds))


if __name__ == "__main__":
    simcheck.main_wrapper(main)
