#!/usr/bin/env python3
"""The real game in its window: start-up and its failures, the kick-off picture, Esc,
and half a minute of play driven by xdotool. Each case is one ctest test (CMakeLists.txt
beside this file); the screenshots are kept in the --shots folder to be looked at.

    game_window_test.py CASE --game BUILD/football --data BUILD/data --shots DIR [ARG]
"""

import os
import random
import sys
import time
import wave

import harness
from harness import Game, check, log

# At the home kick-off the ball lies on the centre spot (640, 320), so the view is
# (320, 80) and a field point (fx, fy) is shown at (fx - 280, fy - 40): player 9, who
# takes the kick-off, stands at window (360, 280), and the halfway line runs down x 360.
KICKOFF_PLAYER = (360, 280)
RING_RADIUS = 15
SHIRT_NUMBER_9 = (320, 260)      # 40 left of and 20 above him
SCORE_AWAY = (570, 10)           # Allegro's 8 x 8 font, white
SCORE_HOME = (620, 10)
PANEL_X = 548                    # a column of the striped panel left of both numbers
PANEL_GRASS_XS = (PANEL_X, 600, 636)  # columns of the panel clear of both numbers


def ring_pixels(pic, centre, radius, pred):
    """Pixels on the ring radius-2 .. radius+2 around centre for which pred holds."""
    cx, cy = centre
    n = 0
    for py in range(cy - radius - 2, cy + radius + 3):
        for px in range(cx - radius - 2, cx + radius + 3):
            d2 = (px - cx) ** 2 + (py - cy) ** 2
            if (radius - 2) ** 2 <= d2 <= (radius + 2) ** 2 and pred(*pic.at(px, py)):
                n += 1
    return n


def digit_mask(pic, corner):
    x0, y0 = corner
    return tuple(harness.is_white(*pic.at(x0 + dx, y0 + dy)) for dy in range(8) for dx in range(8))


def check_score_panel(pic, what):
    """The striped panel in the top-right corner: even rows grey 250 - 6y, the pitch
    between them; the two scores white on it. Returns the two digit masks."""
    for y in range(0, 40, 2):
        grey = 250 - 6 * y
        check(harness.grey_near(grey)(*pic.at(PANEL_X, y)),
              "%s: panel row %d at x %d is %s, not grey %d" % (what, y, PANEL_X, pic.at(PANEL_X, y), grey))
    # The odd rows are not drawn: the pitch shows through, grass but for a line or two
    # of the pitch's markings when the view is near the top touchline. A marking or a
    # player may stand under one column, so a row counts when grass shows in any of three
    # columns apart (none of them under the digits).
    grass_rows = [y for y in range(1, 40, 2)
                  if any(harness.is_grass(*pic.at(x, y)) for x in PANEL_GRASS_XS)]
    check(len(grass_rows) >= 16, "%s: the pitch shows through only on panel rows %s"
          % (what, grass_rows))
    away, home = digit_mask(pic, SCORE_AWAY), digit_mask(pic, SCORE_HOME)
    check(any(away) and any(home), "%s: no white score digits at (570, 10) and (620, 10)" % what)
    return away, home


def opening_whistle_seconds(data):
    """The length of object 8, the opening whistle, from the WAV that the asset generator
    packed into trovak.dat (it keeps them in data/wav/, named s8_*.wav)."""
    folder = os.path.join(data, "wav")
    names = sorted(n for n in os.listdir(folder) if n.startswith("s8_")) if os.path.isdir(folder) else []
    check(len(names) == 1, "no single s8_*.wav of the opening whistle in %s" % folder)
    with wave.open(os.path.join(folder, names[0])) as w:
        return w.getnframes() / w.getframerate()


def wait_for_kickoff_picture(game):
    """Screenshots until player 9 is circled on the centre spot (the first restart drawn)."""
    return game.wait_for_picture(lambda pic: ring_pixels(pic, KICKOFF_PLAYER, RING_RADIUS, harness.is_yellow) >= 30,
                                 "yellow circle around window (360, 280)")


# ---------------------------------------------------------------------------------------

def window_opens_whistle_sounds_esc_quits(a):
    """A 640 x 480 window, the opening whistle heard once, Esc: status 0, nothing printed."""
    g = Game(a.game, a.data, "open").start()
    try:
        g.find_window()
        size = g.geometry()
        check(size == (640, 480), "the window is %dx%d, not 640x480" % size)
        # The home kick-off waits for S and plays nothing more, so the capture holds
        # the opening whistle alone.
        time.sleep(2.5)
        g.screenshot(os.path.join(a.shots, "opening.png"))
        g.focus()
        g.press("s")
        status = g.quit_with_esc()
        check(status == 0, "Esc ended the game with status %d, not 0" % status)
        check(g.stdout() == b"", "the game printed on standard output: %r" % g.stdout())
        check(g.stderr() == b"", "the game printed on standard error: %r" % g.stderr())

        sound = g.sound()
        blocks = harness.loud_blocks(sound)
        runs = harness.bursts(blocks, gap_blocks=20)
        log("capture: %.1f s of sound, loud 50 ms blocks: %d, bursts: %s"
            % (len(sound) / harness.RATE / harness.CHANNELS, sum(blocks), runs))
        check(sum(blocks) >= 4, "the opening whistle was not heard: the capture is silent")
        check(len(runs) == 1, "expected the opening whistle once, heard %d bursts: %s"
              % (len(runs), runs))
        # One whistle lasts as long as object 8's sound as the generator wrote it.
        heard = (runs[0][1] - runs[0][0] + 1) * 0.05
        whistle = opening_whistle_seconds(a.data)
        log("heard %.2f s of whistle; the opening sound lasts %.2f s" % (heard, whistle))
        check(abs(heard - whistle) <= 0.3, "heard %.2f s of sound, the opening whistle lasts %.2f s"
              % (heard, whistle))
    finally:
        g.cleanup()


def no_datafile_no_window_one_line(a):
    """Without trovak.dat in any folder: status 1, no window ever mapped, no sound, nothing on
    standard output, one line on standard error naming the datafile and the folders tried."""
    g = Game(a.game, a.data, "nodat", remove=["trovak.dat"], apart=True)
    try:
        status, maps = g.run_to_end(20)
        check(status == 1, "status %d, not 1" % status)
        check(maps == [], "a window was mapped: %s" % maps)
        check(g.stdout() == b"", "printed on standard output: %r" % g.stdout())
        err = g.stderr().decode(errors="replace")
        log("stderr: %r" % err)
        check(err.startswith("football: cannot find trovak.dat (looked in .") and err.endswith(")\n")
              and err.count("\n") == 1, "not the one line naming the datafile and the folders: %r" % err)
        check("; FOOTBALL_DATA=DIR reads the game's files from DIR)" in err, "FOOTBALL_DATA is not named: %r" % err)
        check(sum(harness.loud_blocks(g.sound())) == 0, "sound was played")
    finally:
        g.cleanup()


def built_data_found_from_anywhere(a):
    """A game run from its build folder's place from another working folder, without
    FOOTBALL_DATA: it plays the data its build put beside it (build/data)."""
    g = Game(a.game, a.data, "anywhere")
    try:
        g.env.pop("FOOTBALL_DATA", None)
        g.data = os.path.join(g.dir, "elsewhere")  # the working folder: no game files in it
        os.mkdir(g.data)
        check(os.path.isfile(os.path.join(os.path.dirname(a.game), "data", "trovak.dat")),
              "no data folder beside %s to find" % a.game)
        g.start()
        g.find_window()
        check(g.quit_with_esc() == 0, "Esc did not end the game")
        check(g.stderr() == b"", "printed on standard error: %r" % g.stderr())
    finally:
        g.cleanup()


def missing_picture_named(a):
    """Without one picture: status 1 and one line on standard error naming the file."""
    picture = a.arg
    check(picture in ("pitch.pcx", "ball.pcx", "player0.pcx", "player1.pcx"),
          "unknown picture %r" % picture)
    g = Game(a.game, a.data, "no-" + picture.split(".")[0], remove=[picture])
    try:
        status, maps = g.run_to_end(20)
        check(status == 1, "status %d, not 1" % status)
        err = g.stderr().decode(errors="replace")
        log("stderr: %r" % err)
        check(err.endswith("\n") and err.count("\n") == 1, "not one line on standard error: %r" % err)
        check(picture in err, "the message does not name %s: %r" % (picture, err))
        check(g.stdout() == b"", "printed on standard output: %r" % g.stdout())
        check(harness.visible_game_windows() == [], "a game window is still shown")
        if picture == "pitch.pcx":
            # The pitch is loaded before the window is opened.
            check(maps == [], "a window was mapped although the pitch failed first: %s" % maps)
    finally:
        g.cleanup()


def no_display_one_line(a):
    """Without DISPLAY: status 1 and one line on standard error about the display."""
    g = Game(a.game, a.data, "nodisplay", display=False)
    try:
        status, maps = g.run_to_end(20)  # maps on the test's own display: the game must not find it
        check(status >= 0, "the game was killed by signal %d" % -status)
        check(status == 1, "status %d, not 1" % status)
        err = g.stderr().decode(errors="replace")
        log("stderr: %r" % err)
        check(err.endswith("\n") and err.count("\n") == 1, "not one line on standard error: %r" % err)
        check("display" in err.lower(), "the message does not mention the display: %r" % err)
        check(g.stdout() == b"", "printed on standard output: %r" % g.stdout())
        check(maps == [], "a window was mapped: %s" % maps)
    finally:
        g.cleanup()


def kickoff_picture_then_play(a):
    """The home kick-off as drawn: pitch, player 9 circled on the centre spot, his
    number, the score panel with 0 and 0; S starts play; Esc ends with status 0. With
    --classic: the renderer's picture alone, no prompt over it."""
    g = Game(a.game, a.data, "kickoff", args=["--classic"]).start()
    try:
        g.find_window()
        pic = wait_for_kickoff_picture(g)
        time.sleep(0.5)
        pic = g.screenshot(os.path.join(a.shots, "kickoff.png"))

        pixels = pic.width * pic.height
        grass = pic.count(harness.is_grass, 0, 0, pic.width, pic.height)
        check(grass > pixels * 0.6, "only %d of %d pixels are grass" % (grass, pixels))
        for y in (100, 420):
            check(pic.count(harness.is_white, 356, y, 365, y + 1) > 0,
                  "no halfway line near x 360 at y %d" % y)

        cx, cy = KICKOFF_PLAYER
        ring = ring_pixels(pic, KICKOFF_PLAYER, RING_RADIUS, harness.is_yellow)
        box = (cx - RING_RADIUS - 2, cy - RING_RADIUS - 2, cx + RING_RADIUS + 3, cy + RING_RADIUS + 3)
        all_yellow = pic.count(harness.is_yellow, 0, 0, pic.width, pic.height)
        in_box = pic.count(harness.is_yellow, *box)
        log("yellow: %d on the ring, %d in its box, %d in the window" % (ring, in_box, all_yellow))
        check(ring >= 40, "only %d yellow pixels on the ring around (360, 280)" % ring)
        check(all_yellow == in_box, "%d yellow pixels away from the circled player"
              % (all_yellow - in_box))
        # Shirt numbers are red; "9" stands 40 left of and 20 above him.
        nx, ny = SHIRT_NUMBER_9
        red = pic.count(lambda r, g_, b: r >= 200 and g_ <= 60 and b <= 60, nx, ny, nx + 8, ny + 8)
        check(red >= 5, "no red shirt number 9 at window (320, 260)")

        away, home = check_score_panel(pic, "kick-off")
        check(away == home, "the two scores are not drawn alike: 0 and 0 expected")

        # S starts play; RIGHT held runs the ringed player and the picture follows.
        g.focus()
        g.press("s")
        g.key_down("Right")
        time.sleep(1.5)
        moved = g.screenshot(os.path.join(a.shots, "kickoff-then-right.png"))
        g.key_up("Right")
        changed = moved.differing_pixels(pic)
        log("pixels changed after S and RIGHT: %d" % changed)
        check(changed > pixels // 50, "the picture hardly changed after S and RIGHT: %d pixels" % changed)
        check_score_panel(moved, "after S")

        status = g.quit_with_esc()
        check(status == 0, "Esc ended the game with status %d, not 0" % status)
    finally:
        g.cleanup()


def half_minute_of_play(a):
    """Half a minute of play by keys: kick-off, runs, passes, shots, challenges, in rounds.
    Whatever the game draws (it seeds from the clock), every round ends with S pressed and
    an arrow held for longer than an away restart's pause: whatever the round left waiting
    (a restart for S, a won tackle for any key, the pause) has then gone on to play, so the
    picture must have changed. The panel stays, sound is heard, Esc ends with status 0."""
    g = Game(a.game, a.data, "minute").start()
    rnd = random.Random(20240611)  # the same key sequence every run
    arrows = [["Right"], ["Right", "Up"], ["Right", "Down"], ["Up"], ["Down"], ["Left"],
              ["Left", "Up"], ["Left", "Down"]]
    rounds = 6
    try:
        g.find_window()
        kickoff = wait_for_kickoff_picture(g)
        zero, _ = check_score_panel(kickoff, "kick-off")
        g.focus()

        # The kick-off, then straight at the goal: S, RIGHT with D pressed on the way.
        g.press("s")
        g.key_down("Right")
        time.sleep(0.6)
        g.press("d")
        time.sleep(0.6)
        g.key_up("Right")

        last = None
        for n in range(1, rounds + 1):
            played = []  # what was typed, for the log
            began = time.time()
            while time.time() - began < 1.5:
                action = rnd.random()
                if action < 0.45:               # a run, sometimes with A held against a challenge
                    keys = rnd.choice(arrows) + (["a"] if rnd.random() < 0.3 else [])
                    held = rnd.uniform(0.3, 1.0)
                    g.key_down(*keys)
                    time.sleep(held)
                    g.key_up(*keys)
                    played.append("%s%.1f" % ("+".join(keys), held))
                elif action < 0.7:              # a pass, a switch of player, or a restart taken
                    g.press("s")
                    played.append("S")
                else:                           # a shot or a tackle, running right
                    held = rnd.uniform(0.2, 0.8)
                    g.key_down("Right")
                    time.sleep(held)
                    g.press("d")
                    g.key_up("Right")
                    played.append("Right%.1f+D" % held)
            check(g.running(), "the game ended during play, status %s" % g.proc.returncode)

            # The probe: an away restart's pause lasts 50 ticks of 35 ms, 1.75 s.
            before = g.screenshot()
            g.press("s", hold=0.3)
            arrow = rnd.choice(arrows)
            g.key_down(*arrow)
            time.sleep(2.5)
            g.key_up(*arrow)
            after = g.screenshot(os.path.join(a.shots, "minute-%02d.png" % n))
            changed = after.differing_pixels(before)
            log("round %d: %s, then S and %s: %d pixels changed"
                % (n, " ".join(played), "+".join(arrow), changed))
            check(g.running(), "the game ended during play, status %s" % g.proc.returncode)
            check(changed > 0, "round %d: the picture stood still through S and %.1f s of %s"
                  % (n, 2.5, "+".join(arrow)))
            check_score_panel(before, "round %d, before S" % n)
            last = check_score_panel(after, "round %d" % n)

        # Whether anybody scored depends on the draws: told, not asserted.
        log("score digits changed from 0-0: away %s, home %s" % (last[0] != zero, last[1] != zero))

        status = g.quit_with_esc()
        check(status == 0, "Esc ended the game with status %d, not 0" % status)
        check(g.stderr() == b"", "the game printed on standard error: %r" % g.stderr())

        blocks = harness.loud_blocks(g.sound())
        runs = harness.bursts(blocks, gap_blocks=20)
        log("sound: %d loud 50 ms blocks in %d bursts" % (sum(blocks), len(runs)))
        check(sum(blocks) >= 4, "the capture is silent")
    finally:
        g.cleanup()


CASES = {f.__name__: f for f in (
    built_data_found_from_anywhere,
    window_opens_whistle_sounds_esc_quits, no_datafile_no_window_one_line,
    missing_picture_named, no_display_one_line, kickoff_picture_then_play, half_minute_of_play)}

if __name__ == "__main__":
    sys.exit(harness.main(CASES))
