"""The match's figures (football-sim --stats) and a recording's info (--info).

The figures of the golden scripts' matches, counted by hand from their stored traces (the
frames where the ball went free with a fresh cooldown, the holders, the restarts), are
what --stats writes, for the script and for its recording played back. A bot's timed
match gives figures that agree with its trace and its recording's info; --info tells a
whole recording's header and end, and a damaged one's problem, as JSON.

    python3 check_figures.py --sim PATH --data DIR
"""

import json
import os
import tempfile

import simcheck
from simcheck import require

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden")
FIELDS = ("goals", "shots", "passes", "passes_completed", "tackles_won", "corners", "throw_ins", "possession")

# Counted by hand from tests/golden/*.trace; the frame numbers are the trace's "n".
HAND_COUNTED = [
    # varied_play, seed 1. Home: goals n15; shots n2, n40, n411; passes n24 (after the
    # won tackle of n23), the goal kick n252 (reached player 6 at n260), n263, n362, the
    # corner's n437; the pass of n24 reached the keeper at n37. Away: goal n38 (the home
    # keeper carried it in); the shot n246; passes n108 (reached 21 at n124), n196 and n215
    # (picked up by their passer, 21), n318, the keeper's clearance n435 that went out for
    # a corner, the goal kick n439. Throw-ins: away n284, home n343; corners: away n400,
    # home n435. Possession: 157 of 439 frames end with the home team the last to hold it.
    ("varied_play", 1,
     {"goals": 1, "shots": 3, "passes": 5, "passes_completed": 2, "tackles_won": 1, "corners": 1,
      "throw_ins": 1, "possession": 36},
     {"goals": 1, "shots": 1, "passes": 6, "passes_completed": 1, "tackles_won": 0, "corners": 1,
      "throw_ins": 1, "possession": 64},
     [{"side": "home", "minute": 1, "frame": 15}, {"side": "away", "minute": 1, "frame": 38}]),
    # corner_below_goal, seed 7: the home player carries the ball over his own goal line
    # (n164, an away corner, which the computer kicks in the restart itself: no pass); the
    # challenge of n21 is held off (the challenger sits out, nobody wins the ball). The
    # home team is the last to hold the ball at the end of all 192 frames.
    ("corner_below_goal", 7,
     {"goals": 0, "shots": 0, "passes": 0, "passes_completed": 0, "tackles_won": 0, "corners": 0,
      "throw_ins": 0, "possession": 100},
     {"goals": 0, "shots": 0, "passes": 0, "passes_completed": 0, "tackles_won": 0, "corners": 1,
      "throw_ins": 0, "possession": 0},
     []),
]


def stats(path):
    with open(path) as f:
        text = f.read()
    require(text.endswith("\n") and text.count("\n") == 1, "the figures are not one line: %r" % text)
    return json.loads(text)


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-figures-") as work:
        check(a.sim, a.data, work)


def check(sim, data, work):
    for name, seed, home, away, goals in HAND_COUNTED:
        script = os.path.join(GOLDEN, name + ".script")
        out, rec = os.path.join(work, name + ".json"), os.path.join(work, name + ".replay")
        status, _, err = simcheck.run(sim, ["--seed", seed, "--data", data, "--script", script, "--trace", os.devnull,
                                            "--stats", out, "--record", rec])
        require(status == 0 and err == "", "%s: status %d, %r" % (name, status, err))
        got = stats(out)
        for side, want in (("home", home), ("away", away)):
            require(list(got[side]) == list(FIELDS), "%s: the %s fields are %s" % (name, side, list(got[side])))
            require(got[side] == want, "%s %s: %s, counted by hand %s" % (name, side, got[side], want))
        require(got["goals"] == goals, "%s: the goals %s, counted by hand %s" % (name, got["goals"], goals))
        replayed = os.path.join(work, name + ".replayed.json")
        status, _, err = simcheck.run(sim, ["--replay", rec, "--data", data, "--trace", os.devnull,
                                            "--stats", replayed])
        require(status == 0 and stats(replayed) == got, "%s: the recording's figures differ: %r" % (name, err))
        print("figures: %s as counted by hand, from the script and from its recording" % name)

    # A bot's timed match: the figures agree with the trace, the recording's info with both.
    rec, out, trace = (os.path.join(work, n) for n in ("bot.replay", "bot.json", "bot.jsonl"))
    status, _, err = simcheck.run(sim, ["--seed", 3, "--data", data, "--bot", "chaser", "--minutes", 1,
                                        "--level", "easy", "--record", rec, "--stats", out, "--trace", trace])
    require(status == 0, "the bot's match: status %d, %r" % (status, err))
    got = stats(out)
    frames = [e for e in simcheck.events(trace) if e["ev"] == "frame"]
    last = frames[-1]["state"]
    require((got["home"]["goals"], got["away"]["goals"]) == (last["goals_home"], last["goals_away"]),
            "the bot's match: goals %s, the trace ends %d - %d" % (got, last["goals_home"], last["goals_away"]))
    require(got["frames"] == len(frames) == 60000 // 35, "the bot's match: %d frames" % got["frames"])
    require(got["home"]["possession"] + got["away"]["possession"] == 100, "possession: %s" % got)
    for side in ("home", "away"):
        require(got[side]["passes_completed"] <= got[side]["passes"], "%s: more passes reached than made" % side)
    require(len(got["goals"]) == last["goals_home"] + last["goals_away"] and
            all(g["minute"] == 1 for g in got["goals"]), "the goals of a one-minute match: %s" % got["goals"])

    status, text, err = simcheck.run(sim, ["--info", rec])
    require(status == 0 and err == "" and text.count(b"\n") == 1, "--info: status %d, %r" % (status, err))
    info = json.loads(text)
    want = {"problem": None, "seed": 3, "options": {"level": "easy", "minutes": 1, "players": 1},
            "frames": len(frames), "score": {"home": last["goals_home"], "away": last["goals_away"]},
            "goals": len(got["goals"]), "end": "full time", "format": 2}
    for k, v in want.items():
        require(info.get(k) == v, "--info %s: %r, not %r" % (k, info.get(k), v))
    print("figures: a bot's minute agrees with its trace; --info says %s" % text.decode().strip())

    with open(rec, "rb") as f:
        whole = f.read()
    damaged = [
        ("cut before its end", whole[:-8], "cut short at byte", True),
        ("a byte changed", whole[:30] + bytes([whole[30] ^ 1]) + whole[31:], "damaged: the checksum", False),
        ("not a recording", b"hello", "not a football recording", False),
    ]
    for why, content, problem, header in damaged:
        path = os.path.join(work, "damaged.replay")
        with open(path, "wb") as f:
            f.write(content)
        status, text, err = simcheck.run(sim, ["--info", path])
        info = json.loads(text)
        require(status == 1 and err == "", "--info of %s: status %d, %r" % (why, status, err))
        require(info["problem"].startswith(problem), "--info of %s: the problem %r" % (why, info["problem"]))
        require(("seed" in info) == header and (not header or info["end"] is None), "--info of %s: %s" % (why, info))
    print("figures: --info names the problem of a damaged recording")


if __name__ == "__main__":
    simcheck.main_wrapper(main)
