"""football-sim's trace: the exact form of every kind of line, a replay that gives the same
bytes, a seed that changes them, the trace file, and one saved picture per drawing.

    python3 check_trace.py --sim PATH --data DIR
"""

import os
import struct
import tempfile

import simcheck
from simcheck import require


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-trace-") as work:
        check(a.sim, a.data, work)


def check(sim, data, work):
    text = simcheck.varied_script(11, 3000)  # meets every kind of line, a won tackle too
    script = simcheck.write_temp(text, folder=work)
    args = ["--seed", "11", "--data", data, "--script", script]

    # Every line in its exact form, the whole run by the time model, and every kind of line
    # met at least once.
    status, out, err = simcheck.run(sim, args)
    require(status == 0 and err == "", "status %d, stderr %r" % (status, err))
    trace = os.path.join(work, "trace.jsonl")
    with open(trace, "wb") as f:
        f.write(out)
    kinds = set()
    c = simcheck.Checker(simcheck.expand(text))
    for e in simcheck.events(trace):
        kinds.add(e["ev"])
        c.feed(e)
    require(c.ended is not None, "no end line")
    require(kinds == {"restart", "frame", "sound", "readkey", "end"}, "kinds of line met: %s" % sorted(kinds))
    require(out.count(b'"ev":"end"') == 1 and out.endswith(b"}\n") and b'"ev":"end"' in out.splitlines()[-1],
            "the end line is not the last")

    # Replays: byte for byte the same, through standard output or a trace file.
    again = simcheck.run(sim, args)
    require(again[1] == out, "the same seed and script gave another trace")
    to_file = os.path.join(work, "again.jsonl")
    status, out2, _ = simcheck.run(sim, args + ["--trace", to_file])
    require(status == 0 and out2 == b"", "a trace file run printed on standard output")
    with open(to_file, "rb") as f:
        require(f.read() == out, "the trace file differs from standard output")
    other = simcheck.run(sim, ["--seed", "12"] + args[2:])
    require(other[0] == 0 and other[1] != out, "another seed gave the same trace")
    from_stdin = simcheck.run(sim, args[:4] + ["--script", "-"], stdin=text.encode())
    require(from_stdin[1] == out, "the script read from standard input played otherwise")

    # --pictures: one picture per drawing (each restart's set-up and each drawn frame),
    # numbered from 000001, each a 640 x 480 bitmap.
    short = simcheck.write_temp("1 S\n20 RIGHT\n1 D\n30\n", folder=work)
    pictures = os.path.join(work, "pictures")
    os.mkdir(pictures)
    status, out, err = simcheck.run(sim, ["--seed", "3", "--data", data, "--script", short, "--pictures", pictures])
    require(status == 0 and err == "", "pictures run: status %d, stderr %r" % (status, err))
    drawn = out.count(b'"ev":"restart"') + out.count(b'"out":false')
    names = sorted(os.listdir(pictures))
    require(names == ["%06d.bmp" % i for i in range(1, drawn + 1)],
            "pictures %s... for %d drawings" % (names[:3], drawn))
    with open(os.path.join(pictures, names[0]), "rb") as f:
        head = f.read(26)
    width, height = struct.unpack("<ii", head[18:26])
    require(head[:2] == b"BM" and width == 640 and abs(height) == 480, "picture not a 640 x 480 bitmap")


if __name__ == "__main__":
    simcheck.main_wrapper(main)
