"""A recording written as a GIF by the game itself, without a display: `football --replay
FILE --gif OUT [--goals]`. The whole match and its goals come out 640x480, looping, with
delays that add up to the match's own time (35 ms a tick); the goals' clip to the 8 s before
each goal and the 2 s after, the goals' ticks read from football-sim's trace of the same
recording. A match without a goal, a GIF that cannot be written and --gif without --replay
each get one line and their status.

    python3 check_gif.py --sim PATH --data DIR --game PATH --script FILE --seed N
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

import simcheck
from check_replay import build, chunks
from simcheck import require

BEFORE, AFTER = 229, 57  # 8 s and 2 s in ticks of 35 ms, rounded up


def run_game(exe, argv, data, work):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env["FOOTBALL_DATA"] = data
    p = subprocess.run([exe] + argv, capture_output=True, timeout=120, env=env, cwd=work)
    return p.returncode, p.stderr.decode()


def gif_frames(path):
    """Each frame's delay in hundredths and page size, and whether the GIF loops for ever."""
    out = subprocess.run(["identify", "-format", "%T %W %H\n", path], capture_output=True, text=True,
                         check=True, timeout=60).stdout.split("\n")
    frames = [tuple(int(v) for v in line.split()) for line in out if line.strip()]
    with open(path, "rb") as f:
        loops = b"NETSCAPE2.0\x03\x01\x00\x00" in f.read(4096)
    return frames, loops


def main():
    args = simcheck.arguments(lambda p: (p.add_argument("--game", required=True),
                                         p.add_argument("--script", required=True),
                                         p.add_argument("--seed", required=True)))
    work = tempfile.mkdtemp(prefix="football-gif-")
    try:
        rec = os.path.join(work, "match.replay")
        status, _, err = simcheck.run(args.sim, ["--seed", args.seed, "--data", args.data, "--script", args.script,
                                                 "--record", rec, "--trace", os.devnull])
        require(status == 0, "football-sim --record: status %d, %s" % (status, err))
        status, out, err = simcheck.run(args.sim, ["--replay", rec, "--data", args.data])
        require(status == 0, "football-sim --replay: status %d, %s" % (status, err))
        lines = [json.loads(l) for l in out.decode().splitlines()]
        end = lines[-1]["tick"]
        goals, score = [], (0, 0)
        for l in lines:
            if l["ev"] == "frame" and l["out"]:
                s = (l["state"]["goals_home"], l["state"]["goals_away"])
                if s != score:
                    goals.append(l["tick"])
                score = s
        require(len(goals) >= 2, "the script scores %d goals, not two or more" % len(goals))

        # The whole match: its time from the first picture (tick 0) to its end.
        whole = os.path.join(work, "whole.gif")
        status, err = run_game(args.game, ["--replay", rec, "--gif", whole], args.data, work)
        require(status == 0 and err == "", "--gif: status %d, %r" % (status, err))
        frames, loops = gif_frames(whole)
        require(loops, "the whole match's GIF does not loop")
        require(all(f[1:] == (640, 480) for f in frames), "a frame's page is not 640x480")
        require(len(frames) > 100, "only %d frames" % len(frames))
        total = sum(f[0] for f in frames)
        require(35 * end // 10 <= total <= 35 * (end + 1) // 10,
                "the whole match's delays add up to %d hundredths, the match lasted %d ticks" % (total, end))
        require({f[0] for f in frames[1:10]} <= {3, 4}, "the first frames of play are not 3 and 4 hundredths")
        print("whole match: %d frames, %d hundredths for %d ticks, %d bytes"
              % (len(frames), total, end, os.path.getsize(whole)))

        # The goals: 8 s before each, 2 s after, never twice.
        clips = os.path.join(work, "goals.gif")
        status, err = run_game(args.game, ["--replay", rec, "--gif", clips, "--goals"], args.data, work)
        require(status == 0 and err == "", "--goals: status %d, %r" % (status, err))
        frames, loops = gif_frames(clips)
        want, done = 0, 0
        for g in goals:
            start = max(g - BEFORE, done, 0)
            done = min(g + AFTER, end + 1)
            want += done - start
        total = sum(f[0] for f in frames)
        require(loops and all(f[1:] == (640, 480) for f in frames), "the goals' GIF: loop or size")
        require(total == 35 * want // 10,
                "the goals' delays add up to %d hundredths, not %d (%d ticks, goals at %s)"
                % (total, 35 * want // 10, want, goals))
        print("goals at ticks %s: %d frames, %d hundredths" % (goals, len(frames), total))

        # Failures: one line each, no file left.
        quiet = os.path.join(work, "quiet.replay")
        script = simcheck.write_temp("40 S\n", folder=work)
        simcheck.run(args.sim, ["--seed", "3", "--data", args.data, "--script", script, "--record", quiet,
                                "--trace", os.devnull])
        pipe = os.path.join(work, "pipe.replay")  # no writer: an open that waited would hang
        os.mkfifo(pipe)
        cases = [
            ("a pipe as the recording", ["--replay", pipe, "--gif", "pipe.gif"], 1,
             "not a football recording: it is a pipe, not a file"),
            ("a match without a goal", ["--replay", quiet, "--gif", "none.gif", "--goals"], 1, "no goal"),
            ("a folder that is not there", ["--replay", rec, "--gif", "no/such/x.gif"], 1, "cannot write"),
            ("--gif without --replay", ["--gif", "x.gif"], 2, "--replay"),
            ("--goals without --gif", ["--replay", rec, "--goals"], 2, "--gif"),
        ]
        for why, argv, want_status, words in cases:
            status, err = run_game(args.game, argv, args.data, work)
            print("%-28s status %d  %s" % (why, status, err.strip()))
            require(status == want_status, "%s: status %d, not %d" % (why, status, want_status))
            require(err.count("\n") == 1 and words in err, "%s: the message is %r" % (why, err))
        require(not os.path.exists(os.path.join(work, "none.gif")), "a GIF was left without a goal")

        # A recording made by another version of the game, its version holding an escape
        # sequence: the GIF is written, with one line naming both versions, the escape shown
        # as text, by the game and by football-sim alike.
        with open(quiet, "rb") as f:
            head, parts = chunks(f.read())
        other_version = b"0.9\x1b[2J"

        def other(tag, payload):
            if tag != b"HEAD":
                return tag, payload
            n, pos = payload[0], 1  # the version is short: its length is one byte
            return tag, bytes([len(other_version)]) + other_version + payload[pos + n:]
        older = os.path.join(work, "older.replay")
        with open(older, "wb") as f:
            f.write(build(head, [other(t, p) for t, p in parts]))
        said = "recorded by version 0.9\\x1b[2J, played by "
        status, err = run_game(args.game, ["--replay", older, "--gif", "older.gif"], args.data, work)
        require(status == 0 and err.count("\n") == 1 and said in err and "\x1b" not in err,
                "another version's recording as a GIF: status %d, %r" % (status, err))
        require(os.path.getsize(os.path.join(work, "older.gif")) > 0, "another version's recording made no GIF")
        status, _, err = simcheck.run(args.sim, ["--replay", older, "--data", args.data, "--trace", os.devnull])
        require(status == 0 and said in err and "\x1b" not in err,
                "football-sim on another version's recording: status %d, %r" % (status, err))
    except simcheck.Failure as e:
        print("FAIL:", e)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("gif: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
