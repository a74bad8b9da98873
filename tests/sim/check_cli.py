"""football-sim's command line: every way to call it wrongly ends with status 2, one line
on standard error and no trace; the right ways end with 0 and nothing on standard error.

    python3 check_cli.py --sim PATH --data DIR
"""

import os
import shutil
import tempfile

import simcheck
from simcheck import require


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-cli-") as work:
        check(a.sim, a.data, work)


def check(sim, data, work):
    good = simcheck.write_temp("1 S\n3 RIGHT\n", folder=work)

    def script(text):
        return simcheck.write_temp(text, folder=work)

    def data_without(*missing):
        d = tempfile.mkdtemp(dir=work)
        for name in os.listdir(data):
            if name not in missing and os.path.isfile(os.path.join(data, name)):
                shutil.copy(os.path.join(data, name), d)
        return d

    base = ["--data", data, "--script", good]
    bad = [
        ("an unknown option", ["--seed", "1", "--speed", "3"] + base),
        ("an option without its value", base + ["--seed"]),
        ("no --seed", base),
        ("no --data", ["--seed", "1", "--script", good]),
        ("no --script", ["--seed", "1", "--data", data]),
        ("a negative seed", ["--seed", "-1"] + base),
        ("a seed past 4294967295", ["--seed", "4294967296"] + base),
        ("a seed that is not a number", ["--seed", "abc"] + base),
        ("an empty seed", ["--seed", ""] + base),
        ("a seed with a fraction", ["--seed", "1.5"] + base),
        ("a missing script", ["--seed", "1", "--data", data, "--script", os.path.join(work, "nothing.txt")]),
        ("a script that is a folder", ["--seed", "1", "--data", data, "--script", work]),
        ("count 0", ["--seed", "1", "--data", data, "--script", script("1 S\n0 RIGHT\n")]),
        ("count 1000001", ["--seed", "1", "--data", data, "--script", script("1000001\n")]),
        ("a negative count", ["--seed", "1", "--data", data, "--script", script("-3 LEFT\n")]),
        ("a count with a fraction", ["--seed", "1", "--data", data, "--script", script("2.5 LEFT\n")]),
        ("a count run into a key", ["--seed", "1", "--data", data, "--script", script("5RIGHT\n")]),
        ("a key line without a count", ["--seed", "1", "--data", data, "--script", script("RIGHT\n")]),
        ("an unknown key", ["--seed", "1", "--data", data, "--script", script("1 S\n4 JUMP\n")]),
        ("a key in lower case", ["--seed", "1", "--data", data, "--script", script("4 s\n")]),
        ("a comment after the keys", ["--seed", "1", "--data", data, "--script", script("4 S # kick off\n")]),
        ("a bad line after many good ones", ["--seed", "1", "--data", data, "--script", script("2 S\n" * 50 + "3 SPACE\n")]),
        ("a data folder that does not exist", ["--seed", "1", "--data", os.path.join(work, "none"), "--script", good]),
        ("a data folder without pictures", ["--seed", "1", "--data", data_without("pitch.pcx", "ball.pcx", "player0.pcx", "player1.pcx"), "--script", good]),
        ("no pitch.pcx", ["--seed", "1", "--data", data_without("pitch.pcx"), "--script", good]),
        ("no ball.pcx", ["--seed", "1", "--data", data_without("ball.pcx"), "--script", good]),
        ("no player0.pcx", ["--seed", "1", "--data", data_without("player0.pcx"), "--script", good]),
        ("no player1.pcx", ["--seed", "1", "--data", data_without("player1.pcx"), "--script", good]),
        ("a bot and a script", base + ["--seed", "1", "--bot", "idle"]),
        ("a bot without a length", ["--seed", "1", "--data", data, "--bot", "chaser"]),
        ("an unknown bot", ["--seed", "1", "--data", data, "--bot", "keeper", "--ticks", "10"]),
        ("--ticks without a bot", base + ["--seed", "1", "--ticks", "10"]),
        ("--ticks 0", ["--seed", "1", "--data", data, "--bot", "idle", "--ticks", "0"]),
        ("--help among other options", base + ["--seed", "1", "--help"]),
        ("--info with another option", ["--info", good, "--data", data]),
        ("--info without its file", ["--info"]),
        ("--stats into a folder that does not exist", base + ["--seed", "1", "--stats", os.path.join(work, "no", "f.json")]),
    ]
    for why, args in bad:
        status, out, err = simcheck.run(sim, args)
        require(status == 2, "%s: status %d, expected 2" % (why, status))
        require(err.endswith("\n") and err.count("\n") == 1 and err.strip(), "%s: stderr not one line: %r" % (why, err))
        require(out == b"", "%s: something on standard output" % why)

    empty = tempfile.mkdtemp(dir=work)
    fine = [
        ("seed 0", ["--seed", "0"] + base, None),
        ("seed 4294967295", ["--seed", "4294967295"] + base, None),
        ("options in another order", ["--script", good, "--seed", "7", "--data", data], None),
        ("the script from standard input", ["--seed", "1", "--data", data, "--script", "-"], b"1 S\n2 LEFT UP\n"),
        ("blank lines and comments", ["--seed", "1", "--data", data, "--script",
                                      script("\n   \n# the kick-off\n  \t# hold S\n1 S\n\n2  RIGHT   UP \n")], None),
        ("keys in any order", ["--seed", "1", "--data", data, "--script", script("1 ESC D S A DOWN UP RIGHT LEFT\n")], None),
        ("count 1000000", ["--seed", "1", "--data", data, "--script", script("1000000\n")], None),
        ("an empty script", ["--seed", "1", "--data", data, "--script", script("")], None),
        ("no players.txt and no trovak.dat", ["--seed", "1", "--data", data_without("players.txt", "trovak.dat"), "--script", good], None),
        ("a trace file", base + ["--seed", "1", "--trace", os.path.join(work, "t.jsonl")], None),
        ("a pictures folder", base + ["--seed", "1", "--pictures", empty], None),
        ("the idle bot for 100 ticks", ["--seed", "1", "--data", data, "--bot", "idle", "--ticks", "100"], None),
        ("the chaser for a timed match", ["--seed", "1", "--data", data, "--bot", "chaser", "--minutes", "1"], None),
    ]
    for why, args, stdin in fine:
        status, out, err = simcheck.run(sim, args, stdin=stdin)
        require(status == 0, "%s: status %d (%s)" % (why, status, err.strip()))
        require(err == "", "%s: standard error %r" % (why, err))
    require(os.path.getsize(os.path.join(work, "t.jsonl")) > 0, "trace file left empty")

    # Asked how it is used, it says so on standard output, every form of call included.
    for ask in (["--help"], ["-h"]):
        status, out, err = simcheck.run(sim, ask)
        text = out.decode()
        require(status == 0 and err == "", "%s: status %d, %r" % (ask, status, err))
        for word in ("--seed", "--script", "--bot", "--replay", "--force", "--info", "--stats", "--record", "--version"):
            require(word in text, "%s leaves out %s" % (ask, word))
    status, out, err = simcheck.run(sim, ["--version"])
    require(status == 0 and err == "" and out.startswith(b"football-sim ") and out.count(b"\n") == 1,
            "--version: status %d, %r %r" % (status, out, err))
    # And the one line of a wrong call names the other forms too.
    status, _, err = simcheck.run(sim, ["--seed", "1"])
    require("--replay" in err and "--force" in err and "--help" in err, "the usage line is %r" % err)


if __name__ == "__main__":
    simcheck.main_wrapper(main)
