"""Viewers of an online match between two headless football-sims on 127.0.0.1 (the guest's
packets through a slow relay, so that the match has a middle). Seven viewers come before
the guest and watch from tick 0; an eighth joins around tick 1,000; a ninth is refused in
one line (status 1). Each viewer's trace is the host's from the frame it joined at, byte
for byte (so the viewers' traces agree wherever they overlap), the first seven's the whole
match, and a viewer's recording plays back to the host's trace. The players' traces are
still the local two-player match of the merged script. One of the first seven stops saying
what it holds after tick 1,500 (football-sim's hook FOOTBALL_SIM_STALL_AFTER): the host lets
it go when it falls 2,000 ticks behind, with a line on both sides, and plays on. A viewer
who comes where nothing is hosted is told so in one line (status 1).

    python3 check_viewers.py --sim PATH --data DIR
"""

import json
import os
import socket
import tempfile
import time

import simcheck
from check_online import merged
from online_side import LOOPBACK, Relay, Side, finish_both, read
from simcheck import require

TICKS = 4000
MUTED_AFTER = 1500
EARLY = 7  # viewers before the guest; the eighth joins in the middle


def watching(host, count, seconds=60):
    """Waits until the host says `count` viewers watch."""
    host.wait_for_line("a viewer came (%d watching)" % count, seconds)


def joined_at(viewer):
    return int(viewer.wait_for_line("watching from tick").rsplit(" ", 1)[1])


def nothing_hosted(sim, data):
    """A free port of 127.0.0.1 that nobody listens on, for a viewer to find no match at."""
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((LOOPBACK, 0))
    port = s.getsockname()[1]
    s.close()
    return port, Side(sim, ["--spectate", "%s:%d" % (LOOPBACK, port), "--data", data])


def main():
    a = simcheck.arguments()
    sim, data = a.sim, a.data
    with tempfile.TemporaryDirectory(prefix="sim-spectate-") as work:
        lonely_port, lonely = nothing_hosted(sim, data)
        host_text, guest_text = simcheck.varied_script(31, TICKS), simcheck.varied_script(32, TICKS)
        local = simcheck.script_trace(sim, data, work, merged(host_text, guest_text), 13, ["--players", 2])
        path = lambda name: os.path.join(work, name)
        host = Side(sim, ["--host", 0, "--seed", 13, "--data", data, "--script",
                          simcheck.write_temp(host_text, folder=work), "--trace", path("host.trace")])
        relay, viewers = None, []
        try:
            port = host.port()
            relay = Relay(port, delay=0.004, seed=12)
            relay.start()
            watch = ["--spectate", "%s:%d" % (LOOPBACK, port), "--data", data]
            for i in range(EARLY):
                env = dict(os.environ, FOOTBALL_SIM_STALL_AFTER=str(MUTED_AFTER)) if i == 1 else None
                rec = ["--record", path("viewer0.replay")] if i == 0 else []
                viewers.append(Side(sim, watch + ["--trace", path("viewer%d.trace" % i)] + rec, env=env))
                watching(host, i + 1)
            guest = Side(sim, ["--join", "%s:%d" % (LOOPBACK, relay.port), "--data", data, "--script",
                               simcheck.write_temp(guest_text, folder=work), "--trace", path("guest.trace")])
            deadline = time.monotonic() + 120
            while time.monotonic() < deadline and relay.carried < 2000:  # about tick 1,000
                require(guest.p.poll() is None, "the guest ended before the middle: %r" % guest.lines)
                time.sleep(0.01)
            viewers.append(Side(sim, watch + ["--trace", path("viewer%d.trace" % EARLY)]))
            watching(host, EARLY + 1)
            status, _, err = simcheck.run(sim, watch)
            require(status == 1 and err == "football-sim: the match at the host has all the viewers it takes\n",
                    "the ninth viewer: status %d, %r" % (status, err))
            require(host.p.poll() is None and guest.p.poll() is None, "the match ended before the ninth came")
            for side, who, status in zip((host, guest), ("host", "guest"), finish_both(host, guest)):
                require(status == 0, "the %s ended with status %d: %r" % (who, status, side.lines))
            statuses = [v.finish() for v in viewers]
        finally:
            for p in [host] + viewers:
                if p.p.poll() is None:
                    p.p.kill()
            if relay:
                relay.stop()
        for who in ("host", "guest"):
            require(read(path(who + ".trace")) == local, "the %s's trace is not the local two-player match's" % who)
        require(host.lines.count("football-sim: a viewer fell behind and was let go") == 1,
                "the host did not let the muted viewer go: %r" % host.lines)
        muted = viewers[1]
        require(statuses[1] == 6 and "football-sim: this viewer fell behind the match and was let go" in muted.lines,
                "the muted viewer: status %d, %r" % (statuses[1], muted.lines))
        lines = local.splitlines(keepends=True)
        for i, v in enumerate(viewers):
            if i == 1:
                continue
            require(statuses[i] == 0, "viewer %d ended with status %d: %r" % (i, statuses[i], v.lines))
            tick = joined_at(v)
            trace = read(path("viewer%d.trace" % i))
            first = json.loads(trace.splitlines()[0]) if trace else {}
            if i < EARLY:
                require(tick == 0 and trace == local, "viewer %d (from tick %d) did not write the whole match" % (i, tick))
                continue
            require(500 <= tick <= 1800, "the viewer in the middle joined at tick %d" % tick)
            require(first.get("ev") == "frame" and first["tick"] >= tick, "its trace begins %r" % trace[:80])
            at = lines.index(trace.splitlines(keepends=True)[0])
            require(b"".join(lines[at:]) == trace, "the viewer from tick %d differs from the host's trace" % tick)
            require(json.loads(lines[at - 1]).get("tick", 0) < tick or json.loads(lines[at - 1])["ev"] != "frame",
                    "the viewer from tick %d began late" % tick)
            print("a viewer joined at tick %d, its trace from frame %d" % (tick, first["n"]))
        require(simcheck.replayed(sim, data, path("viewer0.replay")) == local, "the viewer's recording plays otherwise")
        status = lonely.finish()
        require(status == 1 and lonely.lines == ["football-sim: no game is hosting at %s:%d" % (LOOPBACK, lonely_port)],
                "a viewer where nothing is hosted: status %d, %r" % (status, lonely.lines))


if __name__ == "__main__":
    simcheck.main_wrapper(main)
