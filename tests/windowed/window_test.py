#!/usr/bin/env python3
"""The window around the match, with --classic (the renderer's picture alone): its picture
equals the renderer's on 16- and 24-bit X servers, at scale 2 and in fullscreen on a
1920x1080 desktop; F11 and Alt+Enter switch
without disturbing the match; the close button ends the kick-off's wait; P and the focus
pause; the command line. Each case runs on the harness's private Xvfb, of the size and
depth that --screen gives.

    window_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim SIM [--screen S]
"""

import contextlib
import os
import sys
import time

import harness
import screens
from harness import Game, check, log

# At the home kick-off player 9 stands ringed at frame (360, 280).
RING = (360, 280)
FRAME_EQUAL = 0.99  # the share of the frame's pixels that must equal the renderer's


def wait_for_ring(g, scale=1, left=0, top=0):
    """Screenshots until the kick-off's yellow ring is seen where the frame puts it."""
    cx, cy = left + RING[0] * scale, top + RING[1] * scale
    r = 15 * scale

    def ringed(pic):
        return pic.width > cx + r and pic.height > cy and \
            sum(harness.is_yellow(*pic.at(cx + dx, cy)) for dx in range(r - 2, r + 3)) >= 1 and \
            sum(harness.is_yellow(*pic.at(cx - dx, cy)) for dx in range(r - 2, r + 3)) >= 1
    g.wait_for_picture(ringed, "kick-off ring around (%d, %d)" % (cx, cy))


@contextlib.contextmanager
def focused_at_kickoff(a, name):
    """The game started, its window found, the kick-off drawn and the window focused for
    keys; cleaned up when the case ends, however it ends."""
    g = Game(a.game, a.data, name, args=["--classic"]).start()
    try:
        g.find_window()
        wait_for_ring(g)
        g.focus()
        yield g
    finally:
        g.cleanup()


def expect_frame(g, ref, scale, left, top, what, shot, within=5):
    """The window shows the renderer's picture at that scale and place, within a few
    seconds (a switch puts it up again once the new window is there)."""
    pic = harness.settle(g.screenshot, lambda p: screens.share_equal(p, ref, scale, left, top) >= FRAME_EQUAL,
                         timeout=within)
    if shot:
        g.screenshot(shot)
    share = screens.share_equal(pic, ref, scale, left, top)
    log("%s: %.2f%% of the frame's pixels equal the renderer's" % (what, 100 * share))
    check(share >= FRAME_EQUAL, "%s: only %.2f%% of the pixels equal the renderer's picture"
          % (what, 100 * share))
    return pic


def picture_equals_renderer(a):
    """On a 16-bit and a 24-bit server (--screen), the kick-off in the window is
    football-sim's picture of that frame."""
    depth = int(a.screen.split("x")[2])
    ref = screens.renderer_picture(a.sim, a.data)
    g = Game(a.game, a.data, "colours%d" % depth, args=["--classic"]).start()
    try:
        g.find_window()
        check(g.geometry() == (640, 480), "the window is %dx%d" % g.geometry())
        wait_for_ring(g)
        time.sleep(0.3)
        expect_frame(g, ref, 1, 0, 0, "%d-bit" % depth, os.path.join(a.shots, "colours-%d.png" % depth))
    finally:
        g.cleanup()


def scale_two_doubles_the_picture(a):
    """--scale 2: a 1280x960 window, every pixel of the frame a 2x2 block."""
    ref = screens.renderer_picture(a.sim, a.data)
    g = Game(a.game, a.data, "scale2", args=["--scale", "2", "--classic"]).start()
    try:
        g.find_window()
        check(g.geometry() == (1280, 960), "the window is %dx%d, not 1280x960" % g.geometry())
        wait_for_ring(g, 2)
        time.sleep(0.3)
        expect_frame(g, ref, 2, 0, 0, "scale 2", os.path.join(a.shots, "scale2.png"))
    finally:
        g.cleanup()


def fullscreen_fills_the_desktop(a):
    """--fullscreen on 1920x1080: the desktop-sized window, the frame at scale 2 at
    (320, 60), black around it; the close button then ends the kick-off's wait, status 0."""
    ref = screens.renderer_picture(a.sim, a.data)
    g = Game(a.game, a.data, "fullscreen", args=["--fullscreen", "--classic"]).start()
    try:
        g.find_window()
        check(g.geometry() == (1920, 1080), "the window is %dx%d, not 1920x1080" % g.geometry())
        wait_for_ring(g, 2, 320, 60)
        time.sleep(0.3)
        pic = expect_frame(g, ref, 2, 320, 60, "fullscreen", os.path.join(a.shots, "fullscreen.png"))
        stray = screens.black_outside(pic, 320, 60, 1280, 960)
        check(stray == 0, "%d pixels around the frame are not black" % stray)
        close_and_expect_status_0(g, "at the kick-off, fullscreen")
    finally:
        g.cleanup()


def close_and_expect_status_0(g, what):
    started = time.time()
    screens.press_close_button(g.window)
    status = g.wait(10)
    log("%s: the close button ended the game in %.2f s" % (what, time.time() - started))
    check(status == 0, "%s: the close button ended the game with status %d" % (what, status))
    check(g.stderr() == b"", "%s: printed on standard error: %r" % (what, g.stderr()))


def close_button_ends_kickoff_wait(a):
    """The kick-off waits for S and ignores Esc; the close button ends it, status 0."""
    with focused_at_kickoff(a, "close") as g:
        g.press("Escape")
        time.sleep(0.3)
        check(g.running(), "Esc ended the kick-off's wait")
        close_and_expect_status_0(g, "at the kick-off")


def halfway_line_x(pic):
    """The x of the halfway line: the first column right of the left goal line that is
    whitish on frame rows 50 to 70 and 400 to 420 (clear of the centre circle, the score
    panel and the penalty areas); None when it is out of view."""
    whitish = lambda r, g, b: min(r, g, b) >= 200
    rows = list(range(50, 71, 4)) + list(range(400, 421, 4))
    xs = [px for px in range(100, 640) if all(whitish(*pic.at(px, y)) for y in rows)]
    return xs[0] if xs else None


# The frame's scale and place on the desktops the switch is tried on: at scale 1 on a
# 16-bit desktop the frame is drawn in the screen's own memory, which the switch replaces.
FULLSCREEN_PLACE = {"1920x1080": (2, 320, 60), "1024x768": (1, 192, 144)}


def switch_keeps_the_match(a):
    """F11 at the kick-off shows the same picture fullscreen, centred, and the match still
    waits for S; Alt+Enter shows it again in the 640x480 window; LEFT held through Alt+Enter
    stays held: S then passes west, with nobody pressing LEFT anew."""
    ref = screens.renderer_picture(a.sim, a.data)
    size = a.screen.rsplit("x", 1)[0]
    scale, left, top = FULLSCREEN_PLACE[size]
    with focused_at_kickoff(a, "switch") as g:
        g.press("F11")
        now = harness.settle(g.geometry, lambda wh: "%dx%d" % wh == size)
        check("%dx%d" % now == size, "after F11 the window is %dx%d" % now)
        expect_frame(g, ref, scale, left, top, "after F11", os.path.join(a.shots, "switch-f11-%s.png" % a.screen))
        time.sleep(0.5)
        expect_frame(g, ref, scale, left, top, "0.5 s later, still waiting for S", None)

        g.key_down("Left")
        time.sleep(0.2)
        x("xdotool", "key", "alt+Return")
        now = harness.settle(g.geometry, lambda wh: wh == (640, 480))
        check(now == (640, 480), "after Alt+Enter the window is %dx%d" % now)
        expect_frame(g, ref, 1, 0, 0, "after Alt+Enter", None)
        # S with LEFT held: player 9 turns west in the first frame and passes west in
        # the next, so the view follows the ball far to the left. Without LEFT he would
        # pass north to player 10 and the halfway line would stay at x 360.
        g.press("s")
        went_west = lambda line: line is None or line > 460
        line = harness.settle(lambda: halfway_line_x(g.screenshot()), went_west, timeout=5)
        g.screenshot(os.path.join(a.shots, "switch-back.png"))
        g.key_up("Left")
        log("LEFT held through the switch, then S: the halfway line is at x %s" % line)
        check(went_west(line), "the pass did not go west: the halfway line is at x %s" % line)
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")


def pause_stops_and_resumes(a):
    """P stops play (the title says so, the picture stands), P again resumes; so does the
    focus going away and coming back."""
    with focused_at_kickoff(a, "pause") as g:
        g.press("s")
        g.key_down("Right")
        time.sleep(0.5)
        for how, stop, go in (("P", lambda: g.press("p"), lambda: g.press("p")),
                              ("focus", lambda: x("xdotool", "windowfocus", "--sync",
                                                  x("xdotool", "search", "--maxdepth", "0", "--name", "").split()[0]),
                               lambda: g.focus())):
            stop()
            time.sleep(0.4)
            check(screens.title(g.window) == "football - paused", "%s: the title is %r"
                  % (how, screens.title(g.window)))
            first = g.screenshot()
            time.sleep(0.8)
            check(g.screenshot().rgb == first.rgb, "%s: the picture changed while paused" % how)
            go()
            time.sleep(0.4)
            check(screens.title(g.window) == "football", "%s: resumed, the title is %r"
                  % (how, screens.title(g.window)))
            check(g.screenshot().rgb != first.rgb, "%s: the picture stands still after resuming" % how)
        g.key_up("Right")
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")


def scale_lowered_to_fit(a):
    """--scale 2 on a 1024x768 desktop: a 640x480 window, never one larger than the desktop,
    and one line on standard error saying so; the same again when F11 leaves fullscreen."""
    said = b"football: --scale 2 does not fit the 1024x768 desktop; playing at scale 1\n"
    g = Game(a.game, a.data, "lowered", args=["--scale", "2", "--classic"]).start()
    try:
        g.find_window()
        check(g.geometry() == (640, 480), "the window is %dx%d, not 640x480" % g.geometry())
        wait_for_ring(g)
        check(g.stderr() == said, "standard error: %r" % g.stderr())
        g.focus()
        g.press("F11")
        time.sleep(1)
        check(g.geometry() == (1024, 768), "after F11 the window is %dx%d" % g.geometry())
        g.press("F11")
        time.sleep(1)
        check(g.geometry() == (640, 480), "back from fullscreen the window is %dx%d" % g.geometry())
        check(g.stderr() == said * 2, "standard error after the switch back: %r" % g.stderr())
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")
    finally:
        g.cleanup()


def rebound_pass_takes_kickoff(a):
    """keys.conf binds pass to the space bar: S no longer takes the kick-off, space does; its
    bad line, and a key this keyboard has not got, are each said on standard error with the
    file and line number, the key as written, and the game plays."""
    g = Game(a.game, a.data, "keysconf", args=["--classic"])
    conf = os.path.join(g.home, ".config", "football", "keys.conf")
    os.makedirs(os.path.dirname(conf))
    with open(conf, "w") as f:
        f.write("# my keys\npass = space\nshoot = Retrun\nhold = Greek_alpha\n")
    try:
        g.start()
        g.find_window()
        wait_for_ring(g)
        err = g.stderr().decode(errors="replace")
        log("stderr: %r" % err)
        lines = err.splitlines()
        check(len(lines) == 2 and lines[0].startswith("football: %s:3: unknown key 'Retrun'" % conf),
              "the bad line is not said as one line naming the file and line 3: %r" % err)
        check(lines[1] == "football: %s:4: no key of this keyboard gives Greek_alpha; hold keeps its default" % conf,
              "the key this keyboard has not got is not said with its line and as written: %r" % err)
        g.focus()
        before = g.screenshot()
        g.press("s")
        time.sleep(0.6)
        check(g.screenshot().rgb == before.rgb, "S took the kick-off, though pass is the space bar now")
        g.press("space")
        time.sleep(0.6)
        check(g.screenshot().rgb != before.rgb, "the space bar did not take the kick-off")
        check(g.quit_with_esc() == 0, "Esc did not end the game with status 0")
    finally:
        g.cleanup()


def command_line(a):
    """--help and --version print and end with 0; a bad option: one line on standard error,
    status 2; none of them opens a window."""
    cases = [(["--help"], 0, b"usage: football", b""), (["--version"], 0, b"football ", b""),
             (["--scale", "5"], 2, b"", b"football: --scale"), (["--scale"], 2, b"", b"football: --scale"),
             (["--bogus"], 2, b"", b"football: unknown option '--bogus'"),
             (["--level", "hard"], 2, b"", b"football: --level"), (["--minutes", "0"], 2, b"", b"football: --minutes")]
    for args, want, out_starts, err_starts in cases:
        g = Game(a.game, a.data, "cli", args=args)
        try:
            status, maps = g.run_to_end(10)
            out, err = g.stdout(), g.stderr()
            log("%s: status %d, stdout %r, stderr %r" % (" ".join(args), status, out[:40], err))
            check(status == want, "%s: status %d, not %d" % (args, status, want))
            check(out.startswith(out_starts) and err.startswith(err_starts), "%s: printed %r / %r" % (args, out, err))
            check(want == 0 or (err.count(b"\n") == 1 and err.endswith(b"\n")), "%s: not one line: %r" % (args, err))
            check(maps == [], "%s: a window was mapped" % args)
        finally:
            g.cleanup()


x = harness.x

CASES = {f.__name__: f for f in (
    picture_equals_renderer, scale_two_doubles_the_picture, fullscreen_fills_the_desktop,
    close_button_ends_kickoff_wait, switch_keeps_the_match, pause_stops_and_resumes, scale_lowered_to_fit,
    rebound_pass_takes_kickoff, command_line)}

if __name__ == "__main__":
    sys.exit(harness.main(CASES))
