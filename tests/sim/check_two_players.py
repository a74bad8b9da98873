"""Two players through football-sim: with --players 2 player 2 steers the away team with his
keys (P2LEFT ... P2D), as player 1 the home team. One row a situation: he steers, passes,
takes an away restart with his pass key (which the restart waits for), shoots at the left
goal and scores, holds off a home challenge with his A, tackles a home holder. And
--players 1 plays exactly the match of no option.

    python3 check_two_players.py --sim PATH --data DIR
"""

import os
import tempfile

import simcheck
from simcheck import require

# The home team scores from its kick-off (player 9 runs right and shoots); the away team
# then kicks off, and waits for player 2.
HOME_GOAL = "1 S\n15 RIGHT\n1 D\n110\n"
HOME_GOAL_TICKS = 127  # the goal is scored on tick 28; the rest stand idle


def frames(evs):
    return [e for e in evs if e["ev"] == "frame"]


def restarts(evs):
    return [e for e in evs if e["ev"] == "restart"]


def first(items, what):
    found = next(iter(items), None)
    require(found is not None, "no " + what)
    return found


def at_tick(evs, tick):
    """The frame of play that ran on that tick."""
    return first((e["state"] for e in frames(evs) if e["tick"] == tick), "frame on tick %d" % tick)


def steers(evs):
    # Tick 1: S takes the kick-off for player 1. Tick 2: P2S, the ball a home player's,
    # hands player 2 the away outfield player nearest it. Ticks 3 to 10: P2DOWN runs him south.
    first = at_tick(evs, 1)
    require(first["controlled_away"] == 11, "player 2 does not start on his goalkeeper")
    s = at_tick(evs, 2)
    man = s["controlled_away"]
    require(man in (20, 21), "P2S took over %d, not an away player by the ball" % man)
    require(s["controlled"] == 9, "player 2's key moved player 1's man")
    y = s["players"][man][1]
    for t in range(3, 11):
        p = at_tick(evs, t)["players"][man]
        require(p[2] == 6 and p[1] - y in (4, 5) and p[0] == s["players"][man][0],
                "tick %d: player %d is not running south: %r" % (t, man, p))
        y = p[1]


def away_restart_waits_then_passes(evs):
    rs = restarts(evs)
    require([r["kind"] for r in rs] == [0, 1], "restarts %r" % [r["kind"] for r in rs])
    # S and the arrows do not end the away kick-off's wait; player 2's pass key does, on its tick.
    p2s = HOME_GOAL_TICKS + 20 + 1
    require(rs[1]["tick"] == p2s, "the away kick-off ended its wait at tick %d, not %d" % (rs[1]["tick"], p2s))
    require(rs[1]["state"]["ball"]["vx"] == 0, "the computer kicked off")
    taken = at_tick(evs, p2s)
    require(taken["ball"]["holder"] == 20 and taken["controlled_away"] == 20, "player 20 did not take the kick-off for player 2")
    # The next P2S passes: player 20 faces north, where player 21 stands; control goes with the ball.
    passed = at_tick(evs, p2s + 1)
    b = passed["ball"]
    rx, ry = passed["players"][21][:2]
    require(b["holder"] == -1 and passed["cooldown"] == 7 and passed["controlled_away"] == 21, "no pass to 21: %r" % b)
    require(abs(b["vy"] * 13 - (ry - 320)) < 13 and b["vx"] == 0, "the pass does not go north to 21: %r" % b)


def shoots_and_scores(evs):
    fs = frames(evs)
    # The shot: the frame after one whose holder is player 2's man has shooting_team 1, fast to the left.
    shot = first((i for i, e in enumerate(fs) if e["state"]["shooting_team"] == 1), "shot by the away team")
    before = fs[shot - 1]["state"]
    require(before["ball"]["holder"] == before["controlled_away"], "the shot is not player 2's")
    require(fs[shot]["state"]["ball"]["vx"] < -50, "the shot does not fly to the left")
    out = first((e for e in fs[shot:] if e["out"]), "ball out after the shot")["state"]
    require(int(out["ball"]["x"]) < 0 and 241 <= int(out["ball"]["y"]) <= 399, "the shot missed the left goal")
    require((out["goals_home"], out["goals_away"]) == (1, 1) and out["restart"] == 0, "the away goal is not counted")


def holds_off_a_challenge(evs):
    # A home player touches player 2's holder while P2A is held and the even chance keeps the
    # ball: the holder stays, the home outfield player nearest the ball sits out, cooldown 20.
    fs = frames(evs)
    for prev, e in zip(fs, fs[1:]):
        s, p = e["state"], prev["state"]
        if p["ball"]["holder"] == p["controlled_away"] and s["cooldown"] == 19 and s["ball"]["holder"] == p["ball"]["holder"]:
            require(0 < s["blocked"] <= 10, "the challenger sitting out is %d" % s["blocked"])
            return
    raise simcheck.Failure("no challenge held off")


def tackles_a_home_holder(evs):
    # Player 2 runs player 20 at player 9, who holds the ball, with P2D held: the tackle wins,
    # the game waits for a new press (player 1's A ends it) and 20 has the ball.
    won = first((i for i, e in enumerate(evs) if e["ev"] == "readkey"), "wait after a won tackle")
    require(evs[won]["tick"] == 27, "the wait after the tackle ended at tick %d, not on A's tick 27" % evs[won]["tick"])
    s = evs[won + 1]["state"]
    require(s["ball"]["holder"] == 20 and s["controlled_away"] == 20, "player 20 did not win the ball")
    require(s["blocked"] == 9 and s["last_team"] == 1 and s["cooldown"] == 19, "not a won tackle: %r" % s)


ROWS = [
    # name, seed, script, check
    ("player 2 steers his man", 1, "1 S\n1 P2S\n8 P2DOWN\n", steers),
    ("an away restart waits for player 2's pass key; he kicks off and passes",
     1, HOME_GOAL + "20 S RIGHT\n1 P2S\n1 P2S\n5\n", away_restart_waits_then_passes),
    ("player 2 shoots at the left goal and scores", 1, HOME_GOAL + "3\n1 P2S\n15 P2LEFT P2A\n1 P2D\n110\n",
     shoots_and_scores),
    ("player 2 holds off a home challenge with his A", 1, HOME_GOAL + "3\n1 P2S\n15 P2LEFT P2A\n1 P2D\n110\n",
     holds_off_a_challenge),
    ("player 2 tackles a home holder", 1, "1 S\n1 P2S\n4 P2LEFT P2DOWN\n20 P2LEFT P2D\n3 A\n5\n",
     tackles_a_home_holder),
]


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-two-") as work:
        for name, seed, script, check in ROWS:
            try:
                check(simcheck.played(a.sim, a.data, work, script, seed, players=2))
            except simcheck.Failure as f:
                raise simcheck.Failure("%s: %s" % (name, f))
        one_player_option_changes_nothing(a.sim, a.data, work)
        long_two_player_match(a.sim, a.data, work)


def one_player_option_changes_nothing(sim, data, work):
    """--players 1 and no option: the same trace, byte for byte, without controlled_away,
    player 2's keys in the script or not."""
    text = simcheck.varied_script(7, 3000) + "40 P2LEFT P2S P2D\n"
    runs = [simcheck.script_trace(sim, data, work, text, 7, extra) for extra in ([], ["--players", "1"])]
    require(runs[0] == runs[1], "--players 1 plays another match than no option")
    require(b"controlled_away" not in runs[0], "controlled_away in a one-player trace")


def two_player_script(seed, total):
    """Two persons' varied keys tick by tick: player 1's from one varied script, player 2's
    (P2 names) from another."""
    one = simcheck.expand(simcheck.varied_script(seed, total))[1:total + 1]
    two = simcheck.expand(simcheck.varied_script(seed + 1000, total))[1:total + 1]
    ticks = [frozenset()] + [a | frozenset("P2" + k for k in b) for a, b in zip(one, two)]
    return simcheck.compress(ticks)


def long_two_player_match(sim, data, work):
    """20,000 ticks of both persons' keys: the trace checker's rules hold throughout (the
    away restarts wait for P2S), every away restart comes, and player 2 steers many men.
    Recorded, the match plays back to the same trace: the recording keeps the number of
    players and both persons' keys."""
    text = two_player_script(11, 20000)
    evs = simcheck.played(sim, data, work, text, 11, players=2)
    rec = os.path.join(work, "two.replay")
    live = simcheck.script_trace(sim, data, work, text, 11, ["--players", 2, "--record", rec])
    require(simcheck.replayed(sim, data, rec) == live, "the recorded two-player match plays back otherwise")
    kinds = {e["kind"] for e in restarts(evs)}
    require(kinds >= {1, 3, 5, 7}, "the away restarts met: %r" % sorted(kinds))
    steered = {e["state"]["controlled_away"] for e in frames(evs)}
    require(len(steered) >= 5, "player 2 steered only %r" % sorted(steered))


if __name__ == "__main__":
    simcheck.main_wrapper(main)
