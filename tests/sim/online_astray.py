"""The online tests' matches that go astray: a guest whose match really leaves the host's
(football-sim's hook FOOTBALL_SIM_ASTRAY_AFTER), and a lying guest (FOOTBALL_SIM_LIE_AFTER)
whose match stands in a wait while the host's plays on. Both sides find it out at the next
state hash, taken every HASH_EVERY ticks, waits included. Part of check_online.py's faults."""

import json
import os

import simcheck
from online_side import HOME_GOAL, LOOPBACK, Side, online, read
from simcheck import require

HASH_EVERY = 100  # ticks between two state hashes of an online side, waits included
# Ticks a side may run past a hash's tick before the other side's hash comes: each runs at
# most the input delay (8 at most) ahead of the other.
ASTRAY_WITHIN = 2 * 8


def ended_astray(name, side, status, lines, trace, rec, tick, sim):
    """A side that found the match astray at `tick`: status 4, one line saying so, a trace
    that ends "astray" at most ASTRAY_WITHIN ticks later, and a recording finished "astray"."""
    said = [l for l in lines if "went astray" in l]
    require(status == 4 and said == ["football-sim: the match went astray at tick %d" % tick],
            "%s: the %s: status %d, %r" % (name, side, status, lines))
    last = json.loads(trace.splitlines()[-1])
    require(last["reason"] == "astray" and tick <= last["tick"] <= tick + ASTRAY_WITHIN,
            "%s: the %s's trace ends %r" % (name, side, last))
    status, out, _ = simcheck.run(sim, ["--info", rec])
    require(status == 0 and json.loads(out)["end"] == "astray", "%s: the %s's recording: %d, %r" % (name, side, status, out))


def went_astray(sim, data, work):
    """The guest's match leaves the host's after frame 150, its home keeper a pixel lower
    (the test hook; the keys are the same on both sides). At the next state hash, tick 500
    (the match's restarts waited many ticks), both stop: each says "the match went astray
    at tick 500", status 4, its trace ends
    "astray", and its recording is finished ("astray") as the evidence: the host's plays back
    to its trace; the guest's plays back the match its keys make, the host's, up to frame 200,
    where playback finds the recorded hash differs."""
    host_text, guest_text = simcheck.varied_script(13, 600), simcheck.varied_script(14, 600)
    paths = {side: [os.path.join(work, "astray-%s.%s" % (side, ext)) for ext in ("trace", "replay")]
             for side in ("host", "guest")}
    h_trace, h_rec = paths["host"]
    g_trace, g_rec = paths["guest"]
    host = Side(sim, ["--host", 0, "--seed", 3, "--data", data, "--script", simcheck.write_temp(host_text, folder=work),
                      "--trace", h_trace, "--record", h_rec])
    try:
        port = host.port()
        guest = Side(sim, ["--join", "%s:%d" % (LOOPBACK, port), "--data", data,
                           "--script", simcheck.write_temp(guest_text, folder=work), "--trace", g_trace,
                           "--record", g_rec], env=dict(os.environ, FOOTBALL_SIM_ASTRAY_AFTER="150"))
        for side, p in (("host", host), ("guest", guest)):
            status = p.finish()
            ended_astray("astray", side, status, p.lines, read(paths[side][0]), paths[side][1], 500, sim)
    finally:
        if host.p.poll() is None:
            host.p.kill()
    h, g = read(h_trace).splitlines(), read(g_trace).splitlines()
    first = next(i for i in range(min(len(h), len(g))) if h[i] != g[i])
    require(json.loads(g[first]).get("n") == 150, "the sides part at %r, not at frame 150" % g[first][:60])
    require(simcheck.replayed(sim, data, h_rec) == read(h_trace), "the host's recording plays back otherwise")
    status, out, err = simcheck.run(sim, ["--replay", g_rec, "--data", data])
    require(status == 4 and "goes astray from the recording at frame 200" in err,
            "the guest's recording played back: %d, %r" % (status, err))
    played = out.splitlines()
    require(json.loads(played[-2]).get("n") == 200 and played[:-1] == h[:len(played) - 1],
            "the guest's recording does not play the host's match up to frame 200")


def lying_guest(sim, data, work):
    """The guest lies from its first tick (the hook FOOTBALL_SIM_LIE_AFTER=1): its keys for
    every tick its own match takes in a wait say S held on the wire, while its match takes
    them with S up. The home team scores at frame 28 and the away kick-off waits for the
    guest's S: the host's match takes the lie and plays on, the guest's stands there, making
    no frame. At the first state hash, tick 100, both stop: each says "the match went astray
    at tick 100" (status 4, within ASTRAY_WITHIN ticks), though the guest made fewer than
    100 frames, so that hashes taken by frames would never have come. Both recordings,
    finished "astray", play back to their traces."""
    name = "a lying guest"
    tick = HASH_EVERY
    results = online(sim, data, work, HOME_GOAL + "300 RIGHT\n", "127\n20 LEFT\n300\n", 1, "lying",
                     guest_env={"FOOTBALL_SIM_LIE_AFTER": "1"})
    traces = {}
    for side, (status, trace, rec, lines) in zip(("host", "guest"), results):
        ended_astray(name, side, status, lines, trace, rec, tick, sim)
        require(simcheck.replayed(sim, data, rec) == trace, "%s: the %s's recording plays back otherwise" % (name, side))
        traces[side] = [json.loads(l) for l in trace.splitlines()]
    frames = {side: [e for e in t if e["ev"] == "frame"] for side, t in traces.items()}
    restarts = {side: [e for e in t if e["ev"] == "restart"] for side, t in traces.items()}
    g_last = frames["guest"][-1]
    require(g_last["state"]["goals_home"] == 1 and g_last["n"] < tick and g_last["tick"] < tick - 50,
            "%s: the guest did not stand after the goal: its last frame %r" % (name, {k: g_last[k] for k in ("n", "tick")}))
    require(len(restarts["host"]) > len(restarts["guest"]) and frames["host"][-1]["n"] > g_last["n"] + 20,
            "%s: the host did not play on: %d restarts, %d frames" % (name, len(restarts["host"]), frames["host"][-1]["n"]))
