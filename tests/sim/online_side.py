"""One football-sim of the online tests, its standard error read as it comes."""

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


def read(path):
    with open(path, "rb") as f:
        return f.read()
