"""A home goal from the kick-off, played through football-sim on the game's own data: S takes
the ball, the human runs right with it and shoots along the middle; the ball crosses the
right goal line inside the goal, the first goal's cheer plays, the score is 1-0 and the away
team kicks off after its pause.

    python3 check_goal.py --sim PATH --data DIR
"""

import tempfile

import simcheck
from simcheck import require

SCRIPT = "1 S\n15 RIGHT\n1 D\n110\n"


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-goal-") as work:
        for seed in (1, 2, 3):
            check(a.sim, a.data, work, seed)


def check(sim, data, work, seed):
    evs = simcheck.played(sim, data, work, SCRIPT, seed)
    frames = [e for e in evs if e["ev"] == "frame"]

    # Tick 1: S ends the wait and player 9, on the ball, takes it and is the human's.
    f1 = frames[0]["state"]
    require(f1["ball"]["holder"] == 9 and f1["controlled"] == 9, "seed %d: player 9 did not take the ball" % seed)
    # Ticks 2 to 16: he runs east with it, 4 or 5 pixels a tick.
    x = f1["players"][9][0]
    for f in frames[1:16]:
        p = f["state"]["players"][9]
        require(f["state"]["ball"]["holder"] == 9, "seed %d: lost the ball on the run" % seed)
        require(p[2] == 0 and p[0] - x in (4, 5), "seed %d: not running east at tick %d" % (seed, f["tick"]))
        x = p[0]
    # Tick 17: the shot, free ball, shooting_team 0, cooldown 3 counted down to 2.
    shot = frames[16]["state"]
    require(shot["ball"]["holder"] == -1 and shot["shooting_team"] == 0 and shot["cooldown"] == 2,
            "seed %d: no shot on tick 17" % seed)
    require(shot["ball"]["vx"] > 50, "seed %d: the shot is not at shot speed toward the right" % seed)

    # The goal: the frame that finds the ball out is the first with the score 1-0.
    i = next(k for k, e in enumerate(evs) if e["ev"] == "frame" and e["out"])
    goal = evs[i]["state"]
    require(goal["goals_home"] == 1 and goal["goals_away"] == 0 and goal["restart"] == 1,
            "seed %d: the out frame is not a home goal" % seed)
    require(int(goal["ball"]["x"]) > 1280 and 241 <= int(goal["ball"]["y"]) <= 399, "seed %d: ball not in the goal" % seed)
    require(evs[i - 1] == {"ev": "sound", "obj": 0, "vol": 1000}, "seed %d: no first-goal cheer" % seed)
    kickoff = evs[i + 1]
    require(kickoff["ev"] == "restart" and kickoff["kind"] == 1, "seed %d: no away kick-off after the goal" % seed)
    require(kickoff["tick"] == evs[i]["tick"] + 50, "seed %d: the pause did not take 50 ticks" % seed)
    k = kickoff["state"]
    require((k["goals_home"], k["goals_away"]) == (1, 0), "seed %d: score at the kick-off" % seed)
    require(k["players"][20] == [640, 320, 2] and k["players"][21][:2] == [640, 280], "seed %d: kick-off set-up" % seed)
    require(evs[i + 2]["ev"] == "frame" and evs[i + 2]["tick"] == kickoff["tick"], "seed %d: play did not resume" % seed)


if __name__ == "__main__":
    simcheck.main_wrapper(main)
