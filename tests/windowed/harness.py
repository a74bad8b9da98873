"""Runs the real game in a window and lets a test look at it, type at it and hear it.

Every test gets its own X server: main() starts a private Xvfb for the case it runs, of the
size and depth given by --screen (default 1024x768x16), so windowed tests can run side by
side and a test may ask for the server it needs, for example in CMakeLists.txt beside this
file:

    windowed_test(kickoff_deep_colour kickoff_picture_then_play --screen 1024x768x24)
    windowed_test(kickoff_full_hd kickoff_picture_then_play --screen 1920x1080x24)

The server is started with -noreset: an X server that resets when its last client leaves
refuses, now and then, a client that connects during the reset, and the game then stops
with "cannot start Allegro". Its display number is the first one from 400 up on which Xvfb
itself could start (it says so through -displayfd), so two runs never share a server.

Every run of the game gets a private copy of the game's data folder as its working directory
and a private HOME (where it reads .config/football/keys.conf) whose .asoundrc sends ALSA's default output to a file, so that a test can
check what the game played. Standard library only: the X side goes through xdotool, xprop,
xwininfo, xev and ImageMagick's import and convert.
"""

import os
import select
import shutil
import subprocess
import tempfile
import time

# The tests take these from here: the failures and log (checks.py), the screenshots and the
# colour tests (picture.py), the captured sound (sound.py).
from checks import TestFailure, check, log  # noqa: F401
from picture import Colour, Picture, grey_near, is_grass, is_white, is_yellow  # noqa: F401
from sound import ASOUNDRC, CHANNELS, RATE, bursts, loud_blocks, read_capture  # noqa: F401

WINDOW_NAME = "^football$"  # Allegro titles the window after the program


def _end_with_parent():
    """In the child before exec: the kernel ends it when the test that started it ends,
    even when ctest kills the test at its timeout."""
    import ctypes
    import signal
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class PrivateDisplay:
    """An Xvfb of its own for one test, DISPLAY pointing at it while it runs."""

    FIRST = 400  # far above the numbers people start by hand
    TRIES = 200

    def __init__(self, screen):
        self.screen = screen
        self.proc = None
        self.name = None
        self.log = tempfile.TemporaryFile()

    def start(self, ready_within=30):
        for n in range(self.FIRST, self.FIRST + self.TRIES):
            if os.path.exists("/tmp/.X%d-lock" % n):
                continue
            if self._try(n, ready_within):
                os.environ["DISPLAY"] = self.name
                r = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True, timeout=20)
                check(r.returncode == 0, "cannot reach the private X display %s: %s"
                      % (self.name, r.stderr.strip()))
                return self.name
        self.log.seek(0)
        raise TestFailure("no private Xvfb could start on displays :%d to :%d; the last said: %s"
                          % (self.FIRST, self.FIRST + self.TRIES - 1,
                             self.log.read().decode(errors="replace")[-300:]))

    def _try(self, n, ready_within):
        """Starts Xvfb on :n; True once it has written its number, False if it ended."""
        r, w = os.pipe()
        try:
            self.log.seek(0)
            self.log.truncate()
            self.proc = subprocess.Popen(
                ["Xvfb", ":%d" % n, "-screen", "0", self.screen, "-nolisten", "tcp",
                 "-noreset", "-displayfd", str(w)],
                pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
                preexec_fn=_end_with_parent)
            os.close(w)
            w = None
            said = b""
            deadline = time.time() + ready_within
            while not said.endswith(b"\n") and time.time() < deadline:
                readable, _, _ = select.select([r], [], [], deadline - time.time())
                if not readable:
                    break
                part = os.read(r, 16)
                if not part:  # it ended: the display is taken, or the server failed
                    break
                said += part
            if said.strip() == str(n).encode():
                self.name = ":%d" % n
                return True
            self.stop()
            return False
        finally:
            os.close(r)
            if w is not None:
                os.close(w)

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc = None


def x(*args, timeout=20):
    """Runs an X helper (xdotool, xwininfo, import, ...) and returns its standard output."""
    r = subprocess.run(list(args), capture_output=True, timeout=timeout)
    if r.returncode != 0:
        raise TestFailure("%s failed (%d): %s" % (" ".join(args), r.returncode,
                                                  r.stderr.decode(errors="replace").strip()))
    return r.stdout


def settle(probe, done, timeout=10, pause=0.1):
    """What probe() gives once done(it) holds, or its last value after timeout seconds (at
    most timeout / pause + 1 tries): a test waits for what it checks, then checks it, so a
    busy machine only makes it slower."""
    deadline = time.time() + timeout
    for _ in range(int(timeout / pause) + 1):
        value = probe()
        if done(value) or time.time() >= deadline:
            break
        time.sleep(pause)
    return value


def save_png(pic, path):
    """Keeps a picture to be looked at; a test that races the game's clock saves its pictures
    after it has checked them (ImageMagick's start-up takes a second on a busy machine)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["convert", "ppm:-", path], input=pic.ppm(), check=True, timeout=20)


def visible_game_windows():
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", WINDOW_NAME],
                       capture_output=True, text=True, timeout=20)
    return [int(w) for w in r.stdout.split()]


class Game:
    """One run of the game in a private working directory with a private sound capture."""

    def __init__(self, game, data, name, remove=(), display=True, args=(), apart=False):
        """apart: run a copy of the game from a folder of its own, so that the data folder
        its build put beside it (which the game finds from anywhere) is not found either."""
        self.name = name
        self.args = list(args)
        self.dir = tempfile.mkdtemp(prefix="football-%s-" % name)
        self.data = os.path.join(self.dir, "data")
        shutil.copytree(data, self.data, ignore=shutil.ignore_patterns("wav"))
        for f in remove:
            os.remove(os.path.join(self.data, f))
        self.home = os.path.join(self.dir, "home")
        os.mkdir(self.home)
        self.capture = os.path.join(self.dir, "sound.raw")
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write(ASOUNDRC.format(rate=RATE, capture=self.capture))
        self.env = dict(os.environ, HOME=self.home)
        self.env.pop("XDG_CONFIG_HOME", None)  # keys.conf from the private home alone
        if not display:
            self.env.pop("DISPLAY", None)
        self.stdout_path = os.path.join(self.dir, "stdout")
        self.stderr_path = os.path.join(self.dir, "stderr")
        self.game = game
        if apart:
            own = os.path.join(self.dir, "bin")
            os.mkdir(own)
            self.game = shutil.copy2(game, own)
        self.proc = None
        self.window = None

    # -- the process ------------------------------------------------------------------

    def run_to_end(self, timeout):
        """Starts a game that is expected to end by itself within timeout seconds; returns
        its exit status and the MapNotify lines of every window mapped on the display from
        its start to its end (xev on the root window)."""
        log_path = os.path.join(self.dir, "xev.log")
        with open(log_path, "w") as out:
            watch = subprocess.Popen(["xev", "-root", "-event", "substructure", "-event", "property"],
                                     stdout=out, stderr=subprocess.STDOUT)
        try:
            self._probe_root(log_path)  # xev listens from here on
            self.start()
            status = self.wait(timeout)
            self._probe_root(log_path)  # whatever the game mapped has reached the log
        finally:
            watch.terminate()
            watch.wait()
        with open(log_path) as f:
            return status, [line for line in f if line.startswith("MapNotify")]

    def _probe_root(self, log_path, timeout=10):
        """Changes a property of the root window until xev reports it: the X server sends
        its events in order, so every window mapped before is in the log by then."""
        def probes():
            with open(log_path) as f:
                return f.read().count("(_FOOTBALL_TEST_PROBE)")
        seen = probes()
        deadline = time.time() + timeout
        while time.time() < deadline:
            x("xprop", "-root", "-f", "_FOOTBALL_TEST_PROBE", "32c", "-set", "_FOOTBALL_TEST_PROBE", str(seen))
            for _ in range(10):
                if probes() > seen:
                    return
                time.sleep(0.01)
        raise TestFailure("xev did not report a change of the root window within %g s" % timeout)

    def start(self, preexec_fn=None):
        self.proc = subprocess.Popen([self.game] + self.args, cwd=self.data, env=self.env,
                                     stdin=subprocess.DEVNULL, preexec_fn=preexec_fn,
                                     stdout=open(self.stdout_path, "wb"),
                                     stderr=open(self.stderr_path, "wb"))
        return self

    def running(self):
        return self.proc.poll() is None

    def wait(self, timeout):
        """The exit status; a process still running after timeout seconds fails the test."""
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise TestFailure("the game was still running %g s later" % timeout)

    def kill(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def stdout(self):
        with open(self.stdout_path, "rb") as f:
            return f.read()

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read()

    def cleanup(self):
        self.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    # -- the window -------------------------------------------------------------------

    def find_window(self, timeout=20, starts_left=3):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = visible_game_windows()
            if found:
                check(len(found) == 1, "more than one game window: %s" % found)
                self.window = found[0]
                return self.window
            # On the busy shared machine Allegro's own start-up now and then fails before the
            # game has done anything (allegro_init cannot start its background thread:
            # EAGAIN, no reason given): a few more starts, each said in the log. Anything
            # else ends the test.
            if not self.running() and starts_left > 0 and self.proc.returncode == 1 and \
                    self.stderr().startswith(b"football: cannot start Allegro"):
                log("Allegro did not start (%r); starting the game again in a second" % self.stderr())
                time.sleep(1)
                self.start()
                return self.find_window(timeout, starts_left - 1)
            check(self.running(), "the game ended (status %s) before its window appeared; "
                  "stderr: %r" % (self.proc.returncode, self.stderr()))
            time.sleep(0.1)
        raise TestFailure("no game window within %g s" % timeout)

    def geometry(self):
        info = x("xwininfo", "-id", str(self.window)).decode()
        fields = {}
        for line in info.splitlines():
            if ":" in line:
                k, v = line.split(":", 1)
                fields[k.strip()] = v.strip()
        return int(fields["Width"]), int(fields["Height"])

    def focus(self):
        x("xdotool", "windowfocus", "--sync", str(self.window))

    def key_down(self, *keys):
        x("xdotool", "keydown", *keys)

    def key_up(self, *keys):
        x("xdotool", "keyup", *keys)

    def press(self, key, hold=0.12):
        """Holds a key long enough for the game's polling to see it, then lets it go."""
        self.key_down(key)
        time.sleep(hold)
        self.key_up(key)

    def screenshot(self, save_as=None):
        """The window's picture; saved as PNG when save_as is given."""
        pic = Picture.from_ppm(x("import", "-window", str(self.window), "-depth", "8", "ppm:-"))
        if save_as:
            save_png(pic, save_as)
        return pic

    def wait_for_picture(self, shows, what, timeout=20):
        """Screenshots until shows(picture) holds and returns that picture; the game ending
        first, or timeout seconds passing, fails the test."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            pic = self.screenshot()
            if shows(pic):
                return pic
            check(self.running(), "the game ended (status %s) before showing %s; stderr: %r"
                  % (self.proc.returncode, what, self.stderr()))
            time.sleep(0.2)
        raise TestFailure("no %s within %g s" % (what, timeout))

    def wait_for_frames(self, n, what, timeout=90, nudge=None):
        """Screenshots until n of them, one after another, each differed from the one before:
        at least n frames were drawn, however slowly a busy machine runs the game. A picture
        that stands (a restart, or a won ball, waiting for a key) calls nudge, if given."""
        deadline, last, changes = time.time() + timeout, None, 0
        while changes < n:
            check(time.time() < deadline, "only %d changed pictures of %s within %g s" % (changes, what, timeout))
            check(self.running(), "the game ended during %s" % what)
            pic = self.screenshot()
            if last is not None and pic.rgb == last.rgb and nudge:
                nudge()
            changes += last is not None and pic.rgb != last.rgb
            last = pic

    def quit_with_esc(self, timeout=15):
        """Esc ends the match from the frame loop; a restart waiting for S ignores it, so
        S is pressed between tries to let such a restart go on to play."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.press("Escape")
            for _ in range(20):
                if not self.running():
                    return self.proc.returncode
                time.sleep(0.1)
            self.press("s")
        self.kill()
        raise TestFailure("Esc did not end the game within %g s" % timeout)

    # -- the sound --------------------------------------------------------------------

    def sound(self):
        """The captured output as 16-bit samples (channels interleaved)."""
        return read_capture(self.capture)


def main(cases):
    """Runs the case named on the command line on a private X server:
    NAME --game EXE --data DIR --shots DIR [--screen WxHxDEPTH] [--sim EXE] [ARG]."""
    import argparse
    p = argparse.ArgumentParser()
    p.add_argument("case", choices=sorted(cases))
    p.add_argument("arg", nargs="?")
    p.add_argument("--game", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--shots", required=True)
    p.add_argument("--screen", default="1024x768x16", help="the private Xvfb's screen")
    p.add_argument("--sim", help="football-sim, for the renderer's own pictures")
    a = p.parse_args()
    display = PrivateDisplay(a.screen)

    def run():
        log("private X display %s, screen %s" % (display.start(), a.screen))
        cases[a.case](a)
    try:
        return report(run)
    finally:
        display.stop()


def report(body):
    """Runs body(), says "passed" or "FAILED: why", and returns the exit status."""
    try:
        body()
    except TestFailure as e:
        log("FAILED:", e)
        return 1
    log("passed")
    return 0
