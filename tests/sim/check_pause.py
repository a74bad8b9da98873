"""A pause leaves the match as it was: a script with pauses in it gives, byte for byte, the
trace of the same script without them, whatever keys are held while paused, wherever
the pause falls (the opening wait, play, the computer's 50-tick pause, the wait after a
won tackle, the end of the script).

    python3 check_pause.py --sim PATH --data DIR
"""

import json
import tempfile

import simcheck
from simcheck import require

# What is held while paused: Esc, S and D would each change the match if it saw them.
PAUSED_KEYS = [frozenset({"ESC"}), frozenset({"S", "D"}), frozenset(), frozenset({"LEFT", "A"})]


def trace(sim, data, work, text, seed):
    path = simcheck.write_temp(text, folder=work)
    status, out, err = simcheck.run(sim, ["--seed", seed, "--data", data, "--script", path])
    require(status == 0 and err == "", "status %d, stderr %r" % (status, err))
    return out


def with_pauses(ticks, at, hold=1):
    """The key sets of `ticks` (index 0: before the first tick) with a pause before each tick
    index in `at`: PAUSE pressed (held `hold` ticks), other keys while paused, PAUSE pressed
    again together with the keys of the tick before the pause (the match sees none of it)."""
    out = [ticks[0]]
    for i in range(1, len(ticks)):
        if i in at:
            out += [frozenset({"PAUSE"})] * hold + PAUSED_KEYS + [frozenset({"PAUSE"}) | ticks[i - 1]]
        out.append(ticks[i])
    return out


def events(trace_bytes):
    return [json.loads(line) for line in trace_bytes.decode().splitlines()]


def first_readkey_start(sim, data, work):
    """A seed and a varied script with a won tackle, and the tick during whose wait it falls."""
    for seed in range(1, 40):
        text = simcheck.varied_script(seed, 4000)
        for e in events(trace(sim, data, work, text, seed)):
            if e["ev"] == "readkey":
                return seed, text, e["tick"]
    raise simcheck.Failure("no won tackle in the varied runs")


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-pause-") as work:
        seed, text, readkey_tick = first_readkey_start(a.sim, a.data, work)
        ticks = simcheck.expand(text)
        plain = trace(a.sim, a.data, work, text, seed)
        # A restart of the computer's: its pause runs over the 50 ticks after its set-up.
        computer = [e["tick"] for e in events(plain)
                    if e["ev"] == "restart" and e["kind"] not in simcheck.HUMAN_KINDS]
        require(computer, "the run has no restart of the computer's, so no 50-tick pause")
        in_computer_pause = computer[0] - 20
        cases = [
            ("in the opening wait", {1}, 1),
            ("in play, several times", {300, 301, 900, 1500}, 1),
            ("PAUSE held three ticks at each press", {600}, 3),
            ("in the computer's 50-tick pause", {in_computer_pause}, 1),
            ("in the wait after a won tackle", {readkey_tick}, 1),
            ("the last tick of the script", {len(ticks) - 1}, 1),
        ]
        for why, at, hold in cases:
            paused = simcheck.compress(with_pauses(ticks, at, hold))
            got = trace(a.sim, a.data, work, paused, seed)
            if got != plain:
                g, p = got.splitlines(), plain.splitlines()
                n = next((i for i, (x, y) in enumerate(zip(g, p)) if x != y), min(len(g), len(p)))
                raise simcheck.Failure("%s (ticks %s): the trace differs at line %d:\n got  %.200s\n want %.200s"
                                       % (why, sorted(at), n + 1, g[n] if n < len(g) else b"(end)",
                                          p[n] if n < len(p) else b"(end)"))
        # And a pause that is never ended stops the match where it is: the run ends there.
        never = simcheck.compress(ticks[:301] + [frozenset({"PAUSE"})] + [frozenset({"S"})] * 50)
        head = simcheck.compress(ticks[:301])
        want = trace(a.sim, a.data, work, head, seed)
        require(trace(a.sim, a.data, work, never, seed) == want,
                "a pause that is never ended did not stop the match where it was")


if __name__ == "__main__":
    simcheck.main_wrapper(main)
