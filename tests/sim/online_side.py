"""The online tests' pieces: one football-sim of an online match, its standard error read as it
comes, a relay that makes a bad network of 127.0.0.1, and a whole match of a host and a guest."""

import heapq
import os
import random
import select
import socket
import subprocess
import threading
import time

import simcheck
from simcheck import require

LOOPBACK = "127.0.0.1"


class Side:
    """One football-sim of an online match, its standard error read as it comes."""

    def __init__(self, sim, args, env=None):
        self.p = subprocess.Popen([sim] + [str(a) for a in args], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  env=env)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.p.stderr:
            self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))

    def wait_for_line(self, part, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = [l for l in list(self.lines) if part in l]
            if found:
                return found[0]
            require(self.p.poll() is None or any(part in l for l in self.lines),
                    "football-sim ended (%s) before saying %r: %r" % (self.p.poll(), part, self.lines))
            time.sleep(0.02)
        raise simcheck.Failure("football-sim did not say %r within %d s: %r" % (part, seconds, self.lines))

    def port(self):
        return int(self.wait_for_line("hosting on port").rsplit(" ", 1)[1])

    def finish(self, seconds=120):
        try:
            status = self.p.wait(seconds)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
            raise simcheck.Failure("football-sim did not end within %d s: %r" % (seconds, self.lines))
        self.reader.join(5)
        return status


def finish_both(host, guest, seconds=120, grace=20):
    """The host's and the guest's statuses once both have ended, within `seconds`. A guest
    that fails on its own (a status above 0) while the host runs on may leave the host
    waiting (for another guest, or for him to come back): unless the host ends too within
    `grace` seconds (both found the match astray, say), it is stopped then and the test
    fails at once, with what both said."""
    deadline = time.monotonic() + seconds
    failed_at = None
    while host.p.poll() is None and time.monotonic() < deadline:
        failed = guest.p.poll()
        if failed is not None and failed > 0:
            failed_at = failed_at or time.monotonic()
            if time.monotonic() - failed_at > grace:
                host.p.kill()
                host.p.wait()
                guest.reader.join(5)
                raise simcheck.Failure("the guest ended with status %d while the host waited on: the guest said %r; "
                                       "the host %r" % (failed, guest.lines, host.lines))
        time.sleep(0.02)
    return host.finish(max(1, deadline - time.monotonic())), guest.finish(max(1, deadline - time.monotonic()))


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Relay(threading.Thread):
    """Carries datagrams between the guest and the host's port, each late by `delay` and a
    random share of `jitter` seconds (so that they overtake one another), a share `loss` of
    them lost. Runs until stopped, at most five minutes. Each guest reaches the host from a
    socket of its own, as a guest started again comes from a new address; with `follow`, a
    guest that comes from a new address (the same player started again) is the guest from
    then on, and what the host still sends the one before goes to him alone."""

    def __init__(self, host_port, delay=0.0, jitter=0.0, loss=0.0, seed=1, follow=False):
        super().__init__(daemon=True)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((LOOPBACK, 0))
        self.port = self.sock.getsockname()[1]
        self.host = (LOOPBACK, host_port)
        self.guest = None
        self.upstream = {}  # a guest's address: its socket to the host
        self.delay, self.jitter, self.loss = delay, jitter, loss
        self.rng = random.Random(seed)
        self.follow = follow
        self.halt = threading.Event()
        self.carried = self.lost = 0

    def _towards_host(self, addr):
        """The socket that carries `addr`'s datagrams to the host, or None: not the guest."""
        if self.guest is None or (self.follow and addr != self.guest and addr not in self.upstream):
            self.guest = addr
        if addr != self.guest:
            return None
        if addr not in self.upstream:
            up = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            up.bind((LOOPBACK, 0))
            self.upstream[addr] = up
        return self.upstream[addr]

    def run(self):
        queue, seq = [], 0
        deadline = time.monotonic() + 300
        while not self.halt.is_set() and time.monotonic() < deadline:
            now = time.monotonic()
            wait = min(0.05, max(0.0, queue[0][0] - now)) if queue else 0.05
            ready, _, _ = select.select([self.sock] + list(self.upstream.values()), [], [], wait)
            for sock in ready:
                data, addr = sock.recvfrom(65536)
                if sock is self.sock:
                    out, dest = self._towards_host(addr), self.host
                else:  # from the host, to the guest whose socket it came on
                    out, dest = self.sock, next(g for g, up in self.upstream.items() if up is sock)
                if out is None:
                    continue
                if self.rng.random() < self.loss:
                    self.lost += 1
                else:
                    due = time.monotonic() + self.delay + self.rng.uniform(0, self.jitter)
                    heapq.heappush(queue, (due, seq, data, out, dest))
                    seq += 1
            now = time.monotonic()
            while queue and queue[0][0] <= now:
                _, _, data, out, dest = heapq.heappop(queue)
                out.sendto(data, dest)
                self.carried += 1
        self.sock.close()
        for up in self.upstream.values():
            up.close()

    def stop(self):
        self.halt.set()
        self.join(10)


HOME_GOAL = "1 S\n15 RIGHT\n1 D\n110\n"  # the home team scores; the away kick-off then waits


def online(sim, data, work, host_text, guest_text, seed, name, network=None, extra_host=(), extra_guest=(),
           during=None, guest_env=None, host_env=None):
    """Plays an online match; returns the host's and the guest's (status, trace, recording,
    stderr lines). `guest_env`, `host_env`: a side's environment variables beside ours (a
    test hook)."""
    paths = {}
    for side, text in (("host", host_text), ("guest", guest_text)):
        paths[side] = [os.path.join(work, "%s-%s.%s" % (name, side, ext)) for ext in ("trace", "replay")]
        paths[side].insert(0, simcheck.write_temp(text, folder=work))
    h_script, h_trace, h_rec = paths["host"]
    host = Side(sim, ["--host", 0, "--seed", seed, "--data", data, "--script", h_script, "--trace", h_trace,
                      "--record", h_rec] + list(extra_host),
                env=dict(os.environ, **host_env) if host_env else None)
    relay = None
    try:
        port = host.port()
        if network is not None:
            relay = Relay(port, **network)
            relay.start()
            port = relay.port
        g_script, g_trace, g_rec = paths["guest"]
        guest = Side(sim, ["--join", "%s:%d" % (LOOPBACK, port), "--data", data, "--script", g_script,
                           "--trace", g_trace, "--record", g_rec] + list(extra_guest),
                     env=dict(os.environ, **guest_env) if guest_env else None)
        if during:
            during(host, guest, port, relay)
        statuses = finish_both(host, guest)
        return [(status, read(trace) if os.path.exists(trace) else b"", rec, side.lines)
                for status, side, (_, trace, rec) in zip(statuses, (host, guest), (paths["host"], paths["guest"]))]
    finally:
        if host.p.poll() is None:
            host.p.kill()
        if relay:
            relay.stop()
