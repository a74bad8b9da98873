"""Shared helpers for the football-sim tests: running the runner, expanding key scripts
into ticks, reading traces line by line and checking the exact form of each line; the
whole trace is checked by trace_checker.Checker (the time model, the match's invariants).
Imported by every test in this folder.

Standard library only.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

KEYS = ("LEFT", "RIGHT", "UP", "DOWN", "A", "S", "D", "ESC",
        "P2LEFT", "P2RIGHT", "P2UP", "P2DOWN", "P2A", "P2S", "P2D")


class Failure(Exception):
    pass


def require(cond, msg):
    if not cond:
        raise Failure(msg)


def arguments(extra=None):
    p = argparse.ArgumentParser()
    p.add_argument("--sim", required=True)
    p.add_argument("--data", required=True)
    if extra:
        extra(p)
    return p.parse_args()


def run(sim, args, stdin=None, timeout=120):
    """Runs football-sim; returns (status, stdout bytes, stderr text)."""
    p = subprocess.run([sim] + [str(a) for a in args], input=stdin, capture_output=True, timeout=timeout)
    return p.returncode, p.stdout, p.stderr.decode("utf-8", "replace")


def write_temp(text, suffix=".txt", folder=None):
    fd, path = tempfile.mkstemp(suffix=suffix, dir=folder)
    with os.fdopen(fd, "w") as f:
        f.write(text)
    return path


def expand(script_text):
    """The key set of every tick: index 0 is 'before the first tick' (no key held)."""
    ticks = [frozenset()]
    for line in script_text.splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        keys = frozenset(words[1:])
        ticks.extend([keys] * int(words[0]))
    return ticks


def varied_script(seed, total):
    """A key script of at least `total` ticks, from a seeded generator: stretches of 1 to 40
    ticks, each with a run to the right (mostly) or left, up or down, and S, D and A held
    now and then. No Esc: the run ends when the script does."""
    import random

    rng = random.Random(seed)
    lines, n = [], 0
    while n < total:
        count = rng.randint(1, 40)
        keys = []
        h, v = rng.random(), rng.random()
        if h < 0.45:
            keys.append("RIGHT")
        elif h < 0.6:
            keys.append("LEFT")
        if v < 0.25:
            keys.append("UP")
        elif v < 0.5:
            keys.append("DOWN")
        for key, p in (("S", 0.2), ("D", 0.3), ("A", 0.4)):
            if rng.random() < p:
                keys.append(key)
        lines.append(" ".join([str(count)] + keys))
        n += count
    return "\n".join(lines) + "\n"


def compress(ticks):
    """Key sets per tick (from index 1) back into script lines."""
    lines, i = [], 1
    while i < len(ticks):
        j = i
        while j + 1 < len(ticks) and ticks[j + 1] == ticks[i]:
            j += 1
        lines.append(" ".join([str(j - i + 1)] + sorted(ticks[i])))
        i = j + 1
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------
# The exact form of the lines

INT = r"-?(?:0|[1-9][0-9]*)"
REAL = r"([-+0-9.eEinfa]+)"
STATE = (
    r'\{"restart":INT,"goals_home":INT,"goals_away":INT,"controlled":INT,(?:"controlled_away":INT,)?"blocked":INT,'
    r'"last_team":INT,"cooldown":INT,"shooting_team":INT,"out_pos":INT,"out_line":INT,'
    r'"ball":\{"x":REAL,"y":REAL,"vx":REAL,"vy":REAL,"frame":INT,"holder":INT\},'
    r'"players":\[(?:\[INT,INT,INT\],){21}\[INT,INT,INT\]\]\}'
).replace("INT", INT).replace("REAL", REAL)
FORMS = {
    "restart": re.compile(r'\{"ev":"restart","kind":INT,"tick":INT,"state":STATE\}'.replace("INT", INT).replace("STATE", STATE)),
    "frame": re.compile(
        r'\{"ev":"frame","n":INT,"tick":INT,"out":(?:true|false),"state":STATE\}'.replace("INT", INT).replace("STATE", STATE)
    ),
    "sound": re.compile(r'\{"ev":"sound","obj":INT,"vol":INT\}'.replace("INT", INT)),
    "readkey": re.compile(r'\{"ev":"readkey","tick":INT\}'.replace("INT", INT)),
    "end": re.compile(r'\{"ev":"end","reason":"(?:esc|script|full time)","tick":INT\}'.replace("INT", INT)),
}
KIND = re.compile(r'^\{"ev":"([a-z]+)"')


def check_form(line):
    """One trace line, without its newline: exact keys, order, no blanks, %.17g reals."""
    m = KIND.match(line)
    require(m and m.group(1) in FORMS, "unknown event line: %.120s" % line)
    form = FORMS[m.group(1)].fullmatch(line)
    require(form is not None, "%s line not in its exact form: %.300s" % (m.group(1), line))
    for real in form.groups():
        require("%.17g" % float(real) == real, "real %r is not printed with %%.17g" % real)
    return json.loads(line)


def events(path):
    """Reads a trace file line by line, checking each line's form; yields the events."""
    with open(path, "rb") as f:
        yield from lines_to_events(f)


def lines_to_events(lines):
    for raw in lines:
        require(raw.endswith(b"\n"), "trace line without its newline")
        yield check_form(raw[:-1].decode("ascii"))


def streamed_run(sim, data, seed, script_text, work):
    """Runs football-sim on a script with the trace streamed through a pipe, checking every
    line as it comes; returns the checker."""
    path = write_temp(script_text, folder=work)
    p = subprocess.Popen([sim, "--seed", str(seed), "--data", data, "--script", path],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    c = Checker(expand(script_text))
    try:
        for e in lines_to_events(p.stdout):
            c.feed(e)
    finally:
        p.stdout.close()
        err = p.stderr.read().decode("utf-8", "replace")
        status = p.wait()
    require(status == 0 and err == "", "seed %s: status %d, stderr %r" % (seed, status, err))
    require(c.ended is not None, "no end line")
    return c


def script_trace(sim, data, work, text, seed, extra=()):
    """Runs a script to its end with the options `extra`, which must go without a word on
    standard error; returns the trace's bytes."""
    path = write_temp(text, folder=work)
    status, out, err = run(sim, ["--seed", seed, "--data", data, "--script", path] + list(extra))
    require(status == 0 and err == "", "seed %d %s: status %d, stderr %r" % (seed, list(extra), status, err))
    return out


def replayed(sim, data, rec):
    """The trace's bytes of football-sim --replay REC, which must play to its end without a word."""
    status, out, err = run(sim, ["--replay", rec, "--data", data])
    require(status == 0 and err == "", "replay of %s: status %d, stderr %r" % (rec, status, err))
    return out


def played(sim, data, work, text, seed, players=None):
    """Runs a script to its end (with --players N when given); returns its events, after
    checking each form and the whole run by the time model."""
    out = script_trace(sim, data, work, text, seed, ["--players", players] if players else [])
    evs = [check_form(l) for l in out.decode().splitlines()]
    c = Checker(expand(text), players or 1)
    for e in evs:
        c.feed(e)
    return evs


def check_run(path, script_text):
    """Checks a whole trace file; returns the checker with what it counted."""
    c = Checker(expand(script_text))
    for e in events(path):
        c.feed(e)
    require(c.ended is not None, "no end line")
    return c


def main_wrapper(fn):
    try:
        fn()
    except Failure as f:
        print("FAIL:", f, file=sys.stderr)
        sys.exit(1)
    print("ok")


# The checker of a whole trace lives in its own file; it uses require from here.
from trace_checker import Checker, HUMAN_KINDS  # noqa: E402,F401
