"""Online matches of two headless football-sims on 127.0.0.1: each side plays its own
script (the one-player key names), the host's keys are player 1's and the guest's player
2's. One row a network, from a straight line to a bad one (a relay in this test with
delay, jitter, loss and so reordering): both sides' traces, their end lines included, are
the local two-player match of the merged script, byte for byte, and both recordings play
back to it. Then: junk datagrams at the host's port during a match change nothing; a guest
with other data files is refused on both sides while the host waits on for the next one;
a third that joins during a match is told that a match is running;
a guest that vanishes ends the host's match ("the other player left") with a recording
that plays back; a guest whose match really leaves the host's (football-sim's test hook
FOOTBALL_SIM_ASTRAY_AFTER moves its home keeper a pixel) stops both at the next state
hash (every 100 ticks, waits included), "the match went astray at tick N" on both sides,
with both recordings kept; so does a guest that lies (FOOTBALL_SIM_LIE_AFTER: S held on
the wire in its waits, up in its own match), whose match stands in the away kick-off's wait
while the host's plays on; a guest whose keys stop going out after tick 300 while its
packets go on (the hook FOOTBALL_SIM_STALL_AFTER) stalls the host's match, which says why
after ten seconds.
Rows where one side or both play with --rollback (run ahead on guesses of the other's keys,
run again when a guess was wrong) give the same traces and recordings, and through the
relay's delay and jitter a side that rolls back says it did, at most kMaxAhead (8) ticks deep.

    python3 check_online.py --sim PATH --data DIR
"""

import json
import os
import random
import re
import shutil
import signal
import socket
import tempfile
import threading
import time

import simcheck
from online_astray import lying_guest, went_astray
from online_side import HOME_GOAL, LOOPBACK, Side, online, read
from simcheck import require


def merged(host_text, guest_text):
    """The local two-player script of an online match: the host's keys as player 1's, the
    guest's as player 2's (Esc stays Esc), as long as the shorter script."""
    h, g = simcheck.expand(host_text), simcheck.expand(guest_text)
    n = min(len(h), len(g))
    return simcheck.compress([frozenset()] + [h[i] | frozenset(k if k == "ESC" else "P2" + k for k in g[i])
                                              for i in range(1, n)])


ROLLBACKS = re.compile(r"^football-sim: (\d+) rollbacks, deepest (\d+) ticks$")


def rollbacks(lines):
    """The rollbacks a side said it made, and the deepest: None when it said nothing."""
    said = [ROLLBACKS.match(l) for l in lines if ROLLBACKS.match(l)]
    require(len(said) <= 1, "the rollbacks said more than once: %r" % lines)
    return (int(said[0].group(1)), int(said[0].group(2))) if said else None


def check_agrees(sim, data, work, name, host_text, guest_text, seed, network=None, during=None, rolling=()):
    """`rolling`: the sides ("host", "guest") that play with --rollback."""
    local = simcheck.script_trace(sim, data, work, merged(host_text, guest_text), seed, ["--players", 2])
    extra = {side: ["--rollback"] if side in rolling else [] for side in ("host", "guest")}
    for side, (status, trace, rec, lines) in zip(("host", "guest"), online(
            sim, data, work, host_text, guest_text, seed, name, network, extra["host"], extra["guest"], during)):
        require(status == 0, "%s: the %s ended with status %d: %r" % (name, side, status, lines))
        require(trace == local, "%s: the %s's trace differs from the local two-player match's (%d lines, not %d)"
                % (name, side, trace.count(b"\n"), local.count(b"\n")))
        require(simcheck.replayed(sim, data, rec) == local, "%s: the %s's recording plays back otherwise" % (name, side))
        told = rollbacks(lines)
        if side not in rolling:
            require(told is None, "%s: the %s in lockstep told of rollbacks: %r" % (name, side, lines))
            continue
        require(told is not None, "%s: the %s did not tell its rollbacks: %r" % (name, side, lines))
        count, deepest = told
        print("%s: the %s made %d rollbacks, deepest %d ticks" % (name, side, count, deepest))
        if network and network.get("delay", 0) + network.get("jitter", 0) > 0:
            require(count > 0 and 1 <= deepest <= 8, "%s: the %s's rollbacks: %r" % (name, side, told))
    return local


def varied(seed, total):
    return simcheck.varied_script(seed, total)


ROWS = [
    # name, host's script, guest's script, seed, network (None: straight to the host's port)
    ("scripts of one length, straight", varied(1, 400), varied(2, 400), 5, None),
    ("scripts of one length, a bad network", varied(3, 500), varied(4, 500), 6,
     dict(delay=0.002, jitter=0.012, loss=0.15, seed=3)),
    ("the guest's shorter script ends both, late and lossy", varied(5, 450), varied(6, 300), 7,
     dict(delay=0.004, jitter=0.006, loss=0.2, seed=4)),
    # The away kick-off waits for the guest's S, which never comes: the run ends in that wait.
    ("a wait that the scripts never end", HOME_GOAL + "60 RIGHT\n", "127\n20 LEFT\n40\n", 1,
     dict(delay=0.001, jitter=0.004, loss=0.1, seed=5)),
]

# name, host's script, guest's script, seed, network, the sides that roll back
ROLLBACK_ROWS = [
    ("both sides roll back, a bad network", varied(19, 600), varied(20, 600), 10,
     dict(delay=0.004, jitter=0.012, loss=0.15, seed=8), ("host", "guest")),
    ("the host rolls back, the guest in lockstep", varied(21, 500), varied(22, 500), 11,
     dict(delay=0.004, jitter=0.01, loss=0.1, seed=9), ("host",)),
    ("the guest rolls back, its shorter script ends both", varied(23, 500), varied(24, 350), 12,
     dict(delay=0.004, jitter=0.01, loss=0.1, seed=10), ("guest",)),
    ("both roll back to a wait that the scripts never end", HOME_GOAL + "60 RIGHT\n", "127\n20 LEFT\n40\n", 1,
     dict(delay=0.003, jitter=0.008, loss=0.1, seed=11), ("host", "guest")),
]


def lockstep_rows(a, work):
    for name, host_text, guest_text, seed, network in ROWS:
        local = check_agrees(a.sim, a.data, work, name, host_text, guest_text, seed, network)
        if name.startswith("a wait"):
            require(local.endswith(b'"reason":"script","tick":187}\n'), "%s: the local match ended otherwise: %r"
                    % (name, local[-60:]))


def rollback_rows(a, work):
    for name, host_text, guest_text, seed, network, rolling in ROLLBACK_ROWS:
        check_agrees(a.sim, a.data, work, name, host_text, guest_text, seed, network, rolling=rolling)


def faults(a, work):
    junk_changes_nothing(a.sim, a.data, work)
    other_data_refused_while_the_host_waits_on(a.sim, a.data, work)
    a_third_is_told_a_match_is_running(a.sim, a.data, work)
    vanished_guest(a.sim, a.data, work)
    went_astray(a.sim, a.data, work)
    lying_guest(a.sim, a.data, work)
    stalled(a.sim, a.data, work)


# Three parts, each a test of its own, so that one's waits on the network (the relay's
# delays, a stall's ten seconds) overlap the others' work.
PARTS = {"lockstep": lockstep_rows, "rollback": rollback_rows, "faults": faults}


def main():
    a = simcheck.arguments(lambda p: p.add_argument("--part", choices=sorted(PARTS), required=True))
    with tempfile.TemporaryDirectory(prefix="sim-online-") as work:
        PARTS[a.part](a, work)


def junk_changes_nothing(sim, data, work):
    """Datagrams of noise, and of our own packets' look, at the host's port all through a
    match: the match is the local one all the same."""
    stop = threading.Event()

    def flood(host, guest, port, relay):
        def send():
            rng = random.Random(9)
            s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            ours = b"FBN\x02\x06"
            for n in range(200000):
                if stop.is_set():
                    break
                size = rng.randint(0, 80)
                body = bytes(rng.getrandbits(8) for _ in range(size))
                s.sendto(ours + body if n % 2 else body, (LOOPBACK, port))
                if n % 50 == 0:
                    time.sleep(0.001)
            s.close()
        threading.Thread(target=send, daemon=True).start()

    try:
        check_agrees(sim, data, work, "junk at the host's port", varied(7, 500), varied(8, 500), 8, during=flood)
    finally:
        stop.set()


def other_data_refused_while_the_host_waits_on(sim, data, work):
    """A guest whose players.txt differs is refused: it says what differs and ends with
    status 1, the host says so too and waits on; the next guest plays the match."""
    other = os.path.join(work, "other-data")
    shutil.copytree(data, other)
    with open(os.path.join(other, "players.txt"), "a") as f:
        f.write("1\n")
    host_text, guest_text = varied(9, 200), varied(10, 200)
    h_script = simcheck.write_temp(host_text, folder=work)
    h_trace = os.path.join(work, "refusing-host.trace")
    host = Side(sim, ["--host", 0, "--seed", 2, "--data", data, "--script", h_script, "--trace", h_trace])
    try:
        port = host.port()
        g_script = simcheck.write_temp(guest_text, folder=work)
        status, _, err = simcheck.run(sim, ["--join", "%s:%d" % (LOOPBACK, port), "--data", other, "--script", g_script])
        require(status == 1 and "the data file players.txt differs" in err and err.count("\n") == 1,
                "the guest with another players.txt: status %d, %r" % (status, err))
        line = host.wait_for_line("refused a guest")
        require("the data file players.txt differs" in line, "the host's line: %r" % line)
        require(host.p.poll() is None, "the host did not wait on")
        g_trace = os.path.join(work, "second-guest.trace")
        status, _, err = simcheck.run(sim, ["--join", "%s:%d" % (LOOPBACK, port), "--data", data, "--script", g_script,
                                            "--trace", g_trace])
        require(status == 0, "the second guest: status %d, %r" % (status, err))
        require(host.finish() == 0, "the host: %r" % host.lines)
        local = simcheck.script_trace(sim, data, work, merged(host_text, guest_text), 2, ["--players", 2])
        require(read(h_trace) == local and read(g_trace) == local, "the match after a refusal is not the local one")
    finally:
        if host.p.poll() is None:
            host.p.kill()


def a_third_is_told_a_match_is_running(sim, data, work):
    """A third football-sim joins the host's port in the middle of a match: it is refused at
    once, "a match is already running at the host", status 1; the match goes on as the
    local one."""
    told = []

    def third(host, guest, port, relay):
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and relay.carried < 200:
            require(guest.p.poll() is None, "the guest ended before the match was under way: %r" % guest.lines)
            time.sleep(0.02)
        script = simcheck.write_temp("20 LEFT\n", folder=work)
        status, _, err = simcheck.run(sim, ["--join", "%s:%d" % (LOOPBACK, host.port()), "--data", data,
                                            "--script", script])
        told.append((status, err))
        require(host.p.poll() is None and guest.p.poll() is None, "the match ended as the third came: %r" % told)

    check_agrees(sim, data, work, "a third during a match", varied(15, 1500), varied(16, 1500), 9,
                 network=dict(delay=0.005, jitter=0.0, loss=0.0, seed=7), during=third)
    status, err = told[0]
    require(status == 1 and err == "football-sim: a match is already running at the host\n",
            "the third: status %d, %r" % (status, err))


def vanished_guest(sim, data, work):
    """The guest dies in the middle of a match (through a slow relay, so that there is a
    middle): ten seconds later the host's match stands for him to come back, for two seconds
    (the hook FOOTBALL_SIM_REJOIN_WAIT; check_rejoin.py has him come back), then ends, "the
    other player left", status 0, and its recording plays back to its trace."""
    def kill_the_guest(host, guest, port, relay):
        # Once the match is well under way (a few hundred datagrams relayed, a packet a tick
        # each way, however slow the start under the sanitizers), the guest is gone.
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and relay.carried < 400:
            require(guest.p.poll() is None, "the guest ended before the match was under way: %r" % guest.lines)
            time.sleep(0.02)
        guest.p.send_signal(signal.SIGKILL)

    began = time.monotonic()
    (status, trace, rec, lines), _ = online(
        sim, data, work, varied(11, 5000), varied(12, 5000), 4, "vanished",
        network=dict(delay=0.01, jitter=0.002, loss=0.0, seed=6), during=kill_the_guest,
        host_env={"FOOTBALL_SIM_REJOIN_WAIT": "2"})
    took = time.monotonic() - began
    require(status == 0 and any("the other player left" in l for l in lines) and
            "football-sim: player 2 left - waiting for him to come back (Esc ends)" in lines,
            "the host: %d, %r" % (status, lines))
    last = trace.splitlines()[-1]
    require(b'"reason":"left"' in last, "the host's trace ends %r" % last)
    require(took >= 10, "the host gave up after %.1f s, before ten seconds without a packet" % took)
    ticks = json.loads(last)["tick"]
    require(ticks > 100, "the match had no middle: %d ticks" % ticks)
    status, out, err = simcheck.run(sim, ["--replay", rec, "--data", data])
    require(status == 0 and out == trace, "the host's recording plays back: status %d, %r" % (status, err))


def stalled(sim, data, work):
    """The guest's keys after tick 300 never go out, though its packets do: the host's match
    stands at tick 301 and, ten seconds on, ends with status 5, "the match stalled at tick
    301", what the guest holds of its keys, a trace that ends "stalled" and a recording that
    plays back to it. The guest ends too, within the same bound (stalled itself, or ended
    by the host's goodbye)."""
    paths = [os.path.join(work, "stall-host." + ext) for ext in ("trace", "replay")]
    began = time.monotonic()
    host = Side(sim, ["--host", 0, "--seed", 4, "--data", data, "--script", simcheck.write_temp(varied(17, 3000), folder=work),
                      "--trace", paths[0], "--record", paths[1]])
    try:
        guest = Side(sim, ["--join", "%s:%d" % (LOOPBACK, host.port()), "--data", data,
                           "--script", simcheck.write_temp(varied(18, 3000), folder=work)],
                     env=dict(os.environ, FOOTBALL_SIM_STALL_AFTER="300"))
        h_status, g_status = host.finish(60), guest.finish(60)
    finally:
        if host.p.poll() is None:
            host.p.kill()
    took = time.monotonic() - began
    said = [l for l in host.lines if "stalled" in l]
    held = re.search(r"it holds ours up to tick (\d+) of the (\d+) we sent$", said[0]) if said else None
    require(h_status == 5 and len(said) == 1 and said[0].startswith(
        "football-sim: the match stalled at tick 301: the other side's keys for it have not come in 10 s, though "
        "its packets have;") and held and held.group(1) == held.group(2) and int(held.group(1)) > 301,
            "the host: status %d, %r" % (h_status, host.lines))
    require(g_status in (0, 5), "the guest: status %d, %r" % (g_status, guest.lines))
    require(g_status == 0 or any("the match stalled at tick" in l for l in guest.lines),
            "the guest stalled without a word: %r" % guest.lines)
    require(10 <= took < 60, "the stall was told after %.1f s, not ten seconds of standing" % took)
    trace = read(paths[0])
    require(json.loads(trace.splitlines()[-1]) == {"ev": "end", "reason": "stalled", "tick": 300},
            "the host's trace ends %r" % trace.splitlines()[-1])
    status, out, _ = simcheck.run(sim, ["--info", paths[1]])
    require(status == 0 and json.loads(out)["end"] == "stalled", "the host's recording: %d, %r" % (status, out))
    require(simcheck.replayed(sim, data, paths[1]) == trace, "the host's recording plays back otherwise")


if __name__ == "__main__":
    simcheck.main_wrapper(main)
