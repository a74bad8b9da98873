#!/usr/bin/env python3
"""The words over the picture: the prompt at a restart that waits for S, the pause banner,
the help card and the goal banner, each compared with the renderer's own picture of that
frame (football-sim) and with --classic, which shows the renderer's picture alone. An
overlay covers only its own rows, and once play goes on the frames are the renderer's.

    overlays_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim SIM [--screen S]
"""

import os
import sys
import time

import harness
import screens
from harness import Game, Picture, check, log

# Rows of the 640x480 picture that each overlay covers (app/overlays/overlays.cpp): its band, whose
# top and bottom rows are a grey rule.
PROMPT_ROWS = (424, 456)   # a line of large text in a band ending above row 456
GOAL_ROWS = (64, 120)      # a line of large text on the teams' chips and who scored, under the clock box
PAUSE_ROWS = (218, 262)    # "PAUSED" and a line under it, across the middle
EQUAL = 0.99               # the share of pixels that must equal the renderer's


def rows(pic, top, bottom, scale=1):
    """The picture's rows top to bottom - 1 (of the 640x480 frame, at the given scale)."""
    w = pic.width * 3
    return Picture(pic.width, (bottom - top) * scale, pic.rgb[top * scale * w:bottom * scale * w])


def outside_and_inside(pic, ref, band, scale=1):
    """The shares of pixels equal to the renderer's above and below the band, and in it."""
    top, bottom = band
    above = screens.share_equal(rows(pic, 0, top, scale), rows(ref, 0, top), scale)
    below = screens.share_equal(rows(pic, bottom, 480, scale), rows(ref, bottom, 480), scale)
    inside = screens.share_equal(rows(pic, top, bottom, scale), rows(ref, top, bottom), scale)
    return min(above, below), inside


def rule_shown(pic, row, scale=1):
    """The band's grey rule across the picture at that row."""
    grey = harness.grey_near(160, 20)
    return pic.count(grey, 0, row * scale, pic.width, row * scale + 1) >= pic.width * 0.9


def started(a, name, args=(), players=None):
    g = Game(a.game, a.data, name, args=args)
    if players:
        with open(os.path.join(g.data, "players.txt"), "w") as f:
            f.write(players)
    g.start()
    g.find_window()
    return g


def kickoff(g, scale=1):
    """Waits for the kick-off's ring around player 9, then focuses the window."""
    cx, cy, r = 360 * scale, 280 * scale, 15 * scale
    g.wait_for_picture(lambda p: p.width > cx + r and harness.is_yellow(*p.at(cx + r, cy)) or
                       any(harness.is_yellow(*p.at(cx + r + d, cy)) for d in (-2, -1, 1, 2)),
                       "the kick-off's ring")
    time.sleep(0.3)
    g.focus()


def prompt_at_kickoff(a):
    """The kick-off waits for S: the renderer's picture with 'Kick-off - press S' in a band
    at the bottom and nothing else changed; --classic shows the picture alone; S starts play
    and the band goes. At scale 2 on a 1920x1080 desktop, where the frame is scaled."""
    scale = 2 if a.screen.startswith("1920x1080") else 1
    ref = screens.renderer_picture(a.sim, a.data)
    depth = a.screen.rsplit("x", 1)[1]
    for args, name in (([], "prompt"), (["--classic"], "classic")):
        g = started(a, name, args + ["--scale", str(scale)])
        try:
            kickoff(g, scale)
            pic = g.screenshot(os.path.join(a.shots, "kickoff-%s-%s.png" % (name, depth)))
            outside, inside = outside_and_inside(pic, ref, PROMPT_ROWS, scale)
            log("%s: %.2f%% equal outside the prompt's rows, %.2f%% in them" % (name, 100 * outside, 100 * inside))
            check(outside >= EQUAL, "%s: the picture outside the prompt is not the renderer's" % name)
            if args:
                check(inside >= EQUAL, "--classic: something is drawn over the renderer's picture")
                check(g.quit_with_esc() == 0, "Esc did not end the game")
                continue
            check(inside < 0.5, "no prompt: %.2f%% of its rows are the renderer's" % (100 * inside))
            check(rule_shown(pic, PROMPT_ROWS[0], scale) and rule_shown(pic, PROMPT_ROWS[1] - 1, scale),
                  "the prompt's band has no rule at its edges")
            g.press("s")
            time.sleep(0.6)
            play = g.screenshot(os.path.join(a.shots, "kickoff-then-play-%s.png" % depth))
            check(not rule_shown(play, PROMPT_ROWS[0], scale) and not rule_shown(play, PROMPT_ROWS[1] - 1, scale),
                  "the prompt stays in play")
            grass = play.count(harness.is_grass, 0, PROMPT_ROWS[0] * scale, play.width, PROMPT_ROWS[1] * scale)
            check(grass > play.width * (PROMPT_ROWS[1] - PROMPT_ROWS[0]) * scale * 0.5,
                  "in play the prompt's rows are not the pitch")
            check(g.quit_with_esc() == 0, "Esc did not end the game")
        finally:
            g.cleanup()


def pause_banner(a):
    """P in play: the picture dimmed and 'PAUSED' across its middle, the title says paused;
    the focus going away says something else there; playing on takes the banner away."""
    g = started(a, "pausebanner")
    try:
        kickoff(g)
        g.press("s")
        time.sleep(0.5)
        banners = []
        for how, stop, go in (("P", lambda: g.press("p"), lambda: g.press("p")),
                              ("focus", lambda: harness.x("xdotool", "windowfocus", "--sync", harness.x(
                                  "xdotool", "search", "--maxdepth", "0", "--name", "").split()[0]),
                               lambda: g.focus())):
            stop()
            time.sleep(0.5)
            pic = g.screenshot(os.path.join(a.shots, "paused-%s.png" % how.lower()))
            check(screens.title(g.window) == "football - paused", "%s: the title is %r" % (how, screens.title(g.window)))
            check(rule_shown(pic, PAUSE_ROWS[0]) and rule_shown(pic, PAUSE_ROWS[1] - 1), "%s: no banner" % how)
            banners.append(rows(pic, PAUSE_ROWS[0] + 1, PAUSE_ROWS[1] - 1).rgb)
            go()
            time.sleep(0.5)
            pic = g.screenshot()
            check(not rule_shown(pic, PAUSE_ROWS[0]) or not rule_shown(pic, PAUSE_ROWS[1] - 1),
                  "%s: the banner stays after playing on" % how)
        check(banners[0] != banners[1], "the focus's banner says what P's says")
        check(g.quit_with_esc() == 0, "Esc did not end the game")
    finally:
        g.cleanup()


def help_card(a):
    """F1 at the kick-off shows the card over the dimmed picture and pauses; Esc puts it
    away without ending the game, and the picture is the kick-off's again; H shows and hides
    it too. With --classic, F1 does nothing."""
    for args, name in (([], "help"), (["--classic"], "help-classic")):
        g = started(a, name, args)
        try:
            kickoff(g)
            before = g.screenshot()
            for show, hide in (("F1", "Escape"), ("h", "h")):
                g.press(show)
                time.sleep(0.5)
                pic = g.screenshot(os.path.join(a.shots, "%s-%s.png" % (name, show)))
                changed = pic.differing_pixels(before) / (640 * 480)
                log("%s %s: %.1f%% of the picture changed" % (name, show, 100 * changed))
                if args:
                    check(changed == 0, "--classic: %s changed the picture" % show)
                    check(screens.title(g.window) == "football", "--classic: %s paused" % show)
                    continue
                check(changed > 0.9, "%s: no card over the dimmed picture" % show)
                check(screens.title(g.window) == "football - paused", "%s: the match is not paused" % show)
                g.press(hide)
                time.sleep(0.5)
                check(g.running(), "%s put the card away and ended the game" % hide)
                check(g.screenshot().differing_pixels(before) == 0, "%s: the kick-off's picture is not back" % hide)
            check(g.quit_with_esc() == 0, "Esc did not end the game")
        finally:
            g.cleanup()


# A formation whose away team stands back on the left wing, out of the way of a shot from
# the centre spot, so that the kick-off, then D, scores for the home team.
def far_away_formation(data):
    with open(os.path.join(data, "players.txt")) as f:
        home = f.read().split("\n")[:11]
    away = ["%d %d" % (60 + (i % 3) * 30, 560 + (i // 3) * 15) for i in range(11)]
    return "\n".join(home + away) + "\n"


def goal_banner(a):
    """A home goal: the away kick-off's picture that follows is the renderer's, with 'GOAL!
    Home 1 - 0 Away' under the score panel; the next frames of play are without it."""
    players = far_away_formation(a.data)
    g = started(a, "goal", players=players)
    try:
        # The renderer's picture of that kick-off: the 17th drawing of the same goal in
        # football-sim, on the same formation.
        ref = screens.renderer_picture(a.sim, g.data, 17, "1 S\n1\n1 D\n20\n")
        kickoff(g)
        g.press("s")
        time.sleep(0.3)
        g.press("d")
        pic = g.wait_for_picture(lambda p: rule_shown(p, GOAL_ROWS[0]) and rule_shown(p, GOAL_ROWS[1] - 1),
                                 "the goal banner", timeout=6)
        pic = harness.settle(g.screenshot, lambda p: outside_and_inside(p, ref, GOAL_ROWS)[0] >= EQUAL, timeout=3)
        g.screenshot(os.path.join(a.shots, "goal.png"))
        outside, inside = outside_and_inside(pic, ref, GOAL_ROWS)
        log("goal: %.2f%% equal outside the banner's rows, %.2f%% in them" % (100 * outside, 100 * inside))
        check(outside >= EQUAL, "the away kick-off's picture outside the banner is not the renderer's")
        check(inside < 0.6, "the banner's rows are the renderer's")
        home_red = pic.count(lambda r, g_, b: r > 150 and g_ < 60 and b < 60, 0, GOAL_ROWS[0], 640, GOAL_ROWS[1])
        away_blue = pic.count(lambda r, g_, b: b > 150 and r < 60, 0, GOAL_ROWS[0], 640, GOAL_ROWS[1])
        check(home_red > 200 and away_blue > 200, "no teams' colours on the banner (%d red, %d blue)"
              % (home_red, away_blue))
        g.wait_for_picture(lambda p: not rule_shown(p, GOAL_ROWS[0]), "play without the banner", timeout=5)
        check(g.quit_with_esc() == 0, "Esc did not end the game")
    finally:
        g.cleanup()


CASES = {f.__name__: f for f in (prompt_at_kickoff, pause_banner, help_card, goal_banner)}

if __name__ == "__main__":
    sys.exit(harness.main(CASES))
