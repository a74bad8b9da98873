#!/usr/bin/env python3
"""The switch between window and fullscreen, many times and at awkward moments: after any
number of F11 and Alt+Enter the game holds the threads and X connections it held before;
a key let go just after a switch is up afterwards; Pause toggles on every press, and P
pressed right after F11 pauses.

    switches_test.py CASE --game BUILD/football --data BUILD/data --shots DIR [--screen S]
"""

import os
import re
import subprocess
import sys
import time

import harness
import screens
from harness import check, log, x
from instant_replay_test import wait_for_title
from window_test import focused_at_kickoff, halfway_line_x


def threads(pid):
    return len(os.listdir("/proc/%d/task" % pid))


def x_connections(pid):
    """The game's sockets whose other end the X server holds: its X connections."""
    mine = set()
    for fd in os.listdir("/proc/%d/fd" % pid):
        try:
            m = re.match(r"socket:\[(\d+)\]", os.readlink("/proc/%d/fd/%s" % (pid, fd)))
        except OSError:
            continue
        if m:
            mine.add(m.group(1))
    out = subprocess.run(["ss", "-xpn"], capture_output=True, text=True, timeout=20).stdout
    count = 0
    for line in out.splitlines():
        if '"Xvfb"' not in line:
            continue
        fields = line.split()
        # Netid State Recv-Q Send-Q Local-Address Port Peer-Address Port users
        if len(fields) >= 8 and fields[7] in mine:
            count += 1
    return count


def switches_leave_nothing_behind(a):
    """Thirty switches, F11 and Alt+Enter by turns: the same threads and X connections."""
    with focused_at_kickoff(a, "switches") as g:
        pid = g.proc.pid
        before = threads(pid), x_connections(pid)
        log("before the switches: %d threads, %d X connections" % before)
        check(before[1] >= 1, "no X connection of the game found")
        for i in range(30):
            x("xdotool", "key", "F11" if i % 2 == 0 else "alt+Return")
            time.sleep(0.25)
        time.sleep(1)
        check(g.running(), "the game ended during the switches: %r" % g.stderr())
        check(g.geometry() == (640, 480), "after 30 switches the window is %dx%d" % g.geometry())
        after = threads(pid), x_connections(pid)
        log("after 30 switches: %d threads, %d X connections" % after)
        check(after == before, "threads and X connections went from %s to %s" % (before, after))
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")


def key_let_go_after_switch_is_up(a):
    """LEFT held, F11, LEFT let go 0 to 30 ms later (in one xdotool run, so the gaps are
    xdotool's own): back in the window, S at the kick-off passes north to player 10, not
    west as it would with LEFT still held, and the halfway line stays in view."""
    for gap in ("0", "0.01", "0.03"):
        with focused_at_kickoff(a, "keyup") as g:
            x("xdotool", "keydown", "Left", "key", "F11", "sleep", gap, "keyup", "Left")
            time.sleep(1)
            x("xdotool", "key", "alt+Return")
            time.sleep(1)
            check(g.geometry() == (640, 480), "back from fullscreen the window is %dx%d" % g.geometry())
            g.press("s")
            time.sleep(1)
            line = halfway_line_x(g.screenshot(os.path.join(a.shots, "keyup-%s.png" % gap)))
            log("LEFT let go %s s after F11, then S: the halfway line is at x %s" % (gap, line))
            check(line is not None and line < 420,
                  "LEFT let go %s s after F11 stayed held: S passed west (halfway line at x %s)" % (gap, line))
            check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")


def expect_title(g, want, what):
    wait_for_title(g, want, 2)
    got = screens.title(g.window)
    log("%s: the title is %r" % (what, got))
    check(got == want, "%s: the title is %r, not %r" % (what, got, want))


def pause_on_every_press(a):
    """During play Pause pressed four times pauses, resumes, pauses, resumes; then P right
    after F11 (12 ms, xdotool's gap between keys) pauses and P right after Alt+Enter
    resumes, three times over."""
    with focused_at_kickoff(a, "pausekey") as g:
        g.press("s")
        time.sleep(0.5)
        for n in range(4):
            x("xdotool", "key", "Pause")
            expect_title(g, "football - paused" if n % 2 == 0 else "football", "Pause pressed %d times" % (n + 1))
            time.sleep(0.3)
        for n in range(3):
            x("xdotool", "key", "F11", "p")
            time.sleep(0.3)
            expect_title(g, "football - paused", "P right after F11 (%d)" % (n + 1))
            x("xdotool", "key", "alt+Return", "p")
            time.sleep(0.3)
            expect_title(g, "football", "P right after Alt+Enter (%d)" % (n + 1))
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")


CASES = {f.__name__: f for f in (switches_leave_nothing_behind, key_let_go_after_switch_is_up, pause_on_every_press)}

if __name__ == "__main__":
    sys.exit(harness.main(CASES))
