"""A guest who comes back after a drop, on 127.0.0.1 through a slow relay: the guest's
football-sim is killed a few hundred ticks into the match and started again with the same
command; the host's match stands for him ("player 2 left - waiting for him to come back
(Esc ends)"), gives him his seat back once the one who went has been quiet for two seconds,
sends him every key from the kick-off, and the match goes on from the tick he rejoined at.
The host's trace is the local two-player match of the merged script, byte for byte, as if
nobody had gone, and so is its recording played back; the guest who came back rebuilds the
whole match, so his trace and recording are the same; so in lockstep, and with both sides
rolling back (--rollback). Then a host whose guest never comes back ends, after its wait
(shortened by the hook FOOTBALL_SIM_REJOIN_WAIT), "the other player left", with a recording
that plays back to its trace.

    python3 check_rejoin.py --sim PATH --data DIR
"""

import json
import os
import re
import signal
import tempfile
import time

import simcheck
from check_online import ROLLBACKS, merged
from online_side import LOOPBACK, Relay, Side, finish_both, read
from simcheck import require

WAITING = "football-sim: player 2 left - waiting for him to come back (Esc ends)"


def wait_for_ticks(relay, guest, datagrams, seconds=120):
    """Until the relay has carried `datagrams` (a packet a tick each way, so about half as
    many ticks), however slow the start under the sanitizers."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and relay.carried < datagrams:
        require(guest.p.poll() is None, "the guest ended before the match was under way: %r" % guest.lines)
        time.sleep(0.02)
    require(relay.carried >= datagrams, "the match did not get under way: %d datagrams" % relay.carried)


def sides(sim, data, work, name, host_text, guest_text, seed, host_env=None, rolling=False):
    """The host (its scripts, trace and recording in `work`) and a relay to it that follows
    a guest who comes back; returns (host, relay, the guest's command, paths). `rolling`:
    both sides play with --rollback."""
    paths, roll = {}, ["--rollback"] if rolling else []
    for side, text in (("host", host_text), ("guest", guest_text)):
        paths[side] = [simcheck.write_temp(text, folder=work)] + [
            os.path.join(work, "%s-%s.%s" % (name, side, ext)) for ext in ("trace", "replay")]
    h_script, h_trace, h_rec = paths["host"]
    host = Side(sim, ["--host", 0, "--seed", seed, "--data", data, "--script", h_script, "--trace", h_trace,
                      "--record", h_rec] + roll, env=dict(os.environ, **(host_env or {})))
    relay = Relay(host.port(), delay=0.005, follow=True, seed=12)
    relay.start()
    g_script, g_trace, g_rec = paths["guest"]
    guest = ["--join", "%s:%d" % (LOOPBACK, relay.port), "--data", data, "--script", g_script,
             "--trace", g_trace, "--record", g_rec] + roll
    return host, relay, guest, paths


def comes_back(sim, data, work, rolling):
    """`rolling`: both sides roll back, the one who comes back running the rebuilt match as
    his confirmed one and his present match from there."""
    host_text, guest_text, seed = simcheck.varied_script(31, 2000), simcheck.varied_script(32, 2000), 13
    local = simcheck.script_trace(sim, data, work, merged(host_text, guest_text), seed, ["--players", 2])
    name = "rejoin-rolling" if rolling else "rejoin"
    host, relay, command, paths = sides(sim, data, work, name, host_text, guest_text, seed, rolling=rolling)
    again = None
    try:
        first = Side(sim, command)
        wait_for_ticks(relay, first, 500)
        first.p.send_signal(signal.SIGKILL)
        first.p.wait(10)
        again = Side(sim, command)  # the same command, at once
        h_status, g_status = finish_both(host, again, 180)
    finally:
        for side in (host, again):
            if side and side.p.poll() is None:
                side.p.kill()
        relay.stop()
    require(h_status == 0 and g_status == 0, "the host: %d, %r; the guest again: %d, %r"
            % (h_status, host.lines, g_status, again.lines))
    came = [re.match(r"^football-sim: player 2 came back at tick (\d+)$", l) for l in host.lines]
    came = [int(m.group(1)) for m in came if m]
    require(host.lines.count(WAITING) == 1 and len(came) == 1 and 100 < came[0] < 1900,
            "the host did not wait for the guest and take him back once: %r" % host.lines)
    said = [l for l in again.lines if not ROLLBACKS.match(l)]
    require(said == ["football-sim: rejoining the match at tick %d" % came[0]], "the guest again: %r" % again.lines)
    require(any(ROLLBACKS.match(l) for l in again.lines) == rolling, "the guest again: %r" % again.lines)
    for side in ("host", "guest"):
        _, trace, rec = paths[side]
        require(read(trace) == local, "the %s's trace differs from the match nobody left (%d lines, not %d)"
                % (side, read(trace).count(b"\n"), local.count(b"\n")))
        require(simcheck.replayed(sim, data, rec) == local, "the %s's recording plays back otherwise" % side)
    print("the guest came back at tick %d%s" % (came[0], " (both rolling back)" if rolling else ""))


def never_back(sim, data, work):
    host, relay, command, paths = sides(sim, data, work, "gone", simcheck.varied_script(33, 5000),
                                        simcheck.varied_script(34, 5000), 14, {"FOOTBALL_SIM_REJOIN_WAIT": "2"})
    try:
        guest = Side(sim, command)
        wait_for_ticks(relay, guest, 400)
        guest.p.send_signal(signal.SIGKILL)
        status = host.finish(120)
    finally:
        if host.p.poll() is None:
            host.p.kill()
        relay.stop()
    lines = host.lines
    require(status == 0 and WAITING in lines and lines[-1] == "football-sim: the other player left"
            and lines.index(WAITING) < len(lines) - 1, "the host: %d, %r" % (status, lines))
    _, trace, rec = paths["host"]
    last = read(trace).splitlines()[-1]
    require(json.loads(last)["reason"] == "left", "the host's trace ends %r" % last)
    status, out, err = simcheck.run(sim, ["--replay", rec, "--data", data])
    require(status == 0 and out == read(trace), "the host's recording plays back: %d, %r" % (status, err))


def main():
    a = simcheck.arguments()
    with tempfile.TemporaryDirectory(prefix="sim-rejoin-") as work:
        for rolling in (False, True):
            comes_back(a.sim, a.data, work, rolling)
        never_back(a.sim, a.data, work)


if __name__ == "__main__":
    simcheck.main_wrapper(main)
