"""A newcomer who keeps running back: a script that holds Left between the restarts, with S
pressed now and then (to take the kick-off, or the man nearest the ball). At normal his
keeper, handed the ball, walks it over his own goal line or passes it in; at beginner and
easy the keeper is spared that, and no goal comes from him.

    python3 check_keeper.py --sim PATH --data DIR [--levels LEVEL ...]
"""

import re
import tempfile

import simcheck
from simcheck import require

HOME_KEEPER = 0
LEVELS = ["beginner", "easy", "normal"]


def left_holding_script(cycles):
    return "1 S\n40 LEFT\n" * cycles


def goals_against(trace):
    """(goals the home team conceded, those whose last holder in play was the home keeper)."""
    against = from_keeper = 0
    scored = last_holder = 0
    for line in trace.splitlines():
        m = re.search(rb'"goals_away":(\d+).*"holder":(-?\d+)', line)
        if not m:
            continue
        goals, holder = int(m.group(1)), int(m.group(2))
        if goals > scored:
            against += 1
            from_keeper += last_holder == HOME_KEEPER
        scored = goals
        if line.startswith(b'{"ev":"restart"'):
            last_holder = -1
        elif holder != -1 and b'"out":false' in line:
            last_holder = holder
    return against, from_keeper


def main():
    a = simcheck.arguments(lambda p: p.add_argument("--levels", nargs="+", choices=LEVELS, default=LEVELS))
    text = left_holding_script(250)  # 10,250 ticks
    with tempfile.TemporaryDirectory(prefix="sim-keeper-") as work:
        kept = {}
        for level in a.levels:
            for seed in (1, 2, 3):
                trace = simcheck.script_trace(a.sim, a.data, work, text, seed, ["--level", level])
                kept[level, seed] = goals_against(trace)
        for (level, seed), (against, from_keeper) in sorted(kept.items()):
            require(against >= 10, "%s seed %d: only %d goals against, the script no longer runs back" % (level, seed, against))
            if level != "normal":
                require(from_keeper == 0, "%s seed %d: the keeper gave away %d of %d goals" % (level, seed, from_keeper, against))
        if "normal" in a.levels:
            normal = sum(kept["normal", seed][1] for seed in (1, 2, 3))
            require(normal >= 10, "normal: the keeper gave away only %d goals; the full game's rule has changed" % normal)

        if "beginner" in a.levels:
            # The whole trace of a spared keeper keeps the time model and the restarts' table,
            # his goal kicks handed to him.
            short = left_holding_script(60)
            trace = simcheck.script_trace(a.sim, a.data, work, short, 2, ["--level", "beginner"])
            c = simcheck.Checker(simcheck.expand(short), keeper_spared=True)
            for line in trace.decode().splitlines():
                c.feed(simcheck.check_form(line))
            require(c.kinds.get(2), "no home goal kick in the checked run")


if __name__ == "__main__":
    simcheck.main_wrapper(main)
