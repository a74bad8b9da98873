#!/usr/bin/env python3
"""The title menu walked as a player would: `football --menu` opens on the menu over the
welcome match, reading settings.conf (its bad line named on standard error); Players,
Level and Length are changed and Play starts the match, writing settings.conf whole with
its comment kept and recording the match; Esc at the kick-off leaves the match for the
menu, the recording finished (football-sim plays it to its Esc; the settings in its
header). A second match, kicked off and played a few seconds after the first and the
welcome match, plays back exactly. In Replays it is listed first above a damaged file: Enter watches it
(marked REPLAY) and its end comes back to the list, K keeps a copy. In Keys, pass is bound
to X after D (shoot's) was refused, keys.conf keeping its comment. Quit ends with status 0.
And a one-minute match from the menu, played to its whistle: after the FULL TIME banner
the full-time screen (a card), its goals watched when there are any (marked REPLAY, then
the card again), Play again starting a second match with the same settings, and Esc there
back to the title menu. And a newcomer's first matches: the keys that matter named at the
kick-off until F1 has shown the help card, over the title menu too.

    menu_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim SIM
"""

import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402
from harness import Game, check, log  # noqa: E402
from menu_game import menu_game  # noqa: E402
from recording_varints import read_varint  # noqa: E402

CARD_ROWS = (100, 400)  # where the menu's cards stand, across the middle of the picture
REPLAY_MARK = (8, 8, 70, 24)  # the REPLAY box in the top-left corner
PROMPT_ROWS = (410, 456)  # the band of the restart's prompt


def card_shown(pic):
    """A card of the menu: yellow words (its title, the chosen row) over the dimmed match,
    and no REPLAY mark."""
    top, bottom = CARD_ROWS
    return pic.count(harness.is_yellow, 0, top, pic.width, bottom) >= 300 and not replay_marked(pic)


def replay_marked(pic):
    return pic.count(harness.is_yellow, *REPLAY_MARK) >= 20


def prompt_shown(pic):
    top, bottom = PROMPT_ROWS
    return pic.count(harness.is_yellow, 0, top, pic.width, bottom) >= 100


def wait_until(what, holds, g, timeout=60):
    """Polls holds() every 0.1 s until it is true; the game ending or the time running out fails."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if holds():
            return
        check(g.running(), "the game ended (status %s) before %s; stderr %r" % (g.proc.returncode, what, g.stderr()))
        time.sleep(0.1)
    raise harness.TestFailure("%s: not within %g s" % (what, timeout))


def read(path):
    with open(path) as f:
        return f.read()


def header_options(path):
    """(level, minutes, players) from a recording's HEAD chunk (docs/replay-format.md)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"FBREPLAY" and data[12:16] == b"HEAD", "%s is no recording" % path)
    pos = 20  # magic, version, tag, length

    def varint():
        nonlocal pos
        v, pos = read_varint(data, pos)
        return v
    length = varint()  # the game's version
    pos += length
    varint()  # the seed
    return varint(), varint(), varint()


def keys(g, *names):
    """Presses and lets go of each key in one go, 0.1 s apart: the menu's screens read what
    was typed, and a key held while a busy machine is slow to let it go would be repeated
    by X (a second Right on a row)."""
    for n in names:
        harness.x("xdotool", "key", n)
        time.sleep(0.1)


def walk_the_menu(a):
    g = Game(a.game, a.data, "menu", args=["--menu"])
    for v in ("XDG_STATE_HOME", "XDG_DATA_HOME"):
        g.env.pop(v, None)
    config = os.path.join(g.home, ".config", "football")
    recent = os.path.join(g.home, ".local", "state", "football", "replays")
    kept = os.path.join(g.home, ".local", "share", "football", "replays")
    os.makedirs(config)
    os.makedirs(recent)
    settings, keys_conf = os.path.join(config, "settings.conf"), os.path.join(config, "keys.conf")
    with open(settings, "w") as f:
        f.write("# chosen in the menu\nlevel = hardest\nminutes = 3\n")
    with open(keys_conf, "w") as f:
        f.write("# my keys\nhold = z\n")
    with open(os.path.join(recent, "2000-01-01_00-00-00.replay"), "wb") as f:
        f.write(b"FOOTBALL-REPLAY but damaged")
    try:
        g.start()
        g.find_window()
        g.focus()
        g.wait_for_picture(card_shown, "the title menu", timeout=60)
        g.screenshot(os.path.join(a.shots, "menu-title.png"))
        check(b"settings.conf:2: level must be beginner, easy or normal, not 'hardest'" in g.stderr(),
              "the bad line of settings.conf is not named: %r" % g.stderr())

        # Players 2, Level easy (from beginner), Length 5 (from 3), back up to Play.
        keys(g, "Down", "Right", "Down", "Right", "Down", "Right", "Up", "Up", "Up", "Return")
        wait_until("settings.conf written", lambda: "players = 2" in read(settings), g)
        check(read(settings) == "# chosen in the menu\nlevel = easy\nminutes = 5\nplayers = 2\n",
              "settings.conf: %r" % read(settings))
        check(sorted(os.listdir(config)) == ["keys.conf", "settings.conf"], "left in the folder: %s" % os.listdir(config))
        wait_until("the match's recording begun", lambda: any(n.endswith(".part") for n in os.listdir(recent)), g)
        g.wait_for_picture(prompt_shown, "the kick-off's prompt", timeout=60)
        g.screenshot(os.path.join(a.shots, "menu-match.png"))

        g.press("Escape")  # the kick-off waits for S, but a match from the menu is left at once
        wait_until("the recording finished", lambda: not any(n.endswith(".part") for n in os.listdir(recent)), g)
        g.wait_for_picture(card_shown, "the title menu again", timeout=60)
        match = [n for n in sorted(os.listdir(recent)) if not n.startswith("2000")]
        check(len(match) == 1, "the recordings: %s" % os.listdir(recent))
        r = subprocess.run([a.sim, "--replay", os.path.join(recent, match[0]), "--data", a.data],
                           capture_output=True, timeout=120)
        check(r.returncode == 0, "football-sim --replay: status %d, %r" % (r.returncode, r.stderr))
        trace = r.stdout.decode().splitlines()
        check(trace[-1].startswith('{"ev":"end","reason":"esc"'), "the trace ends %r" % trace[-1])
        options = header_options(os.path.join(recent, match[0]))
        check(options == (1, 5, 2), "the recording's level, minutes and players: %s, not easy, 5, 2" % (options,))
        log("the match was left by Esc at its kick-off; its recording plays to its end")

        # Play again with the same settings, this time kicking off and playing a few seconds
        # before Esc: after the welcome match and a match before it, the match starts afresh,
        # so its recording plays back without going astray (a state hash every 100 frames,
        # and the frame and tick it ended at).
        keys(g, "Return")
        wait_until("the second match's recording begun", lambda: any(n.endswith(".part") for n in os.listdir(recent)), g)
        g.wait_for_picture(prompt_shown, "the second kick-off's prompt", timeout=60)
        g.press("s")
        g.key_down("Right", "d")
        try:
            # S takes a restart that waits, and is the key a won ball waits for; the match has
            # two players, so a goal (Right and D held may score before 30 pictures on a busy
            # machine) gives player 2 a kick-off that waits for his U.
            g.wait_for_frames(30, "the second match", nudge=lambda: (g.press("s"), g.press("u")))
        finally:
            g.key_up("Right", "d")
        g.press("Escape")
        wait_until("the second recording finished", lambda: not any(n.endswith(".part") for n in os.listdir(recent)), g)
        g.wait_for_picture(card_shown, "the title menu after the second match", timeout=60)
        second = [n for n in sorted(os.listdir(recent)) if not n.startswith("2000") and n not in match]
        check(len(second) == 1, "the recordings: %s" % os.listdir(recent))
        r = subprocess.run([a.sim, "--replay", os.path.join(recent, second[0]), "--data", a.data],
                           capture_output=True, timeout=120)
        check(r.returncode == 0, "football-sim --replay of the second: status %d, %r" % (r.returncode, r.stderr))
        frames = r.stdout.decode().count('"ev":"frame"')
        check(frames >= 30, "the second match played only %d frames" % frames)
        log("the second match, %d frames, plays back exactly" % frames)

        # Replays (the row under Watch online; the menu came back on Play): the newest is the second.
        keys(g, "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return")
        time.sleep(0.5)
        g.screenshot(os.path.join(a.shots, "menu-replays.png"))
        # Down held plays it a quarter as fast: seconds of play long enough to be seen on a
        # busy machine, whose screenshots take a while.
        keys(g, "Return")
        g.key_down("Down")
        try:
            g.wait_for_picture(replay_marked, "the match watched, marked REPLAY", timeout=60)
            g.wait_for_picture(card_shown, "the list again after the recording's end", timeout=90)
        finally:
            g.key_up("Down")
        keys(g, "k")
        wait_until("the kept copy", lambda: os.path.exists(os.path.join(kept, second[0])), g)
        log("watched from the list and kept")

        # Keys (under Replays): pass is the fifth row; D is shoot's, X is free.
        keys(g, "Escape", "Down", "Return", "Down", "Down", "Down", "Down", "Return", "d", "x")
        wait_until("keys.conf written", lambda: "pass" in read(keys_conf), g)
        check(read(keys_conf) == "# my keys\nhold = z\npass = x\n", "keys.conf: %r" % read(keys_conf))
        g.screenshot(os.path.join(a.shots, "menu-keys.png"))

        keys(g, "Escape", "Down", "Return")  # Quit, under Keys
        status = g.wait(20)
        check(status == 0, "Quit ended with status %s" % status)
        log("Quit: status 0")
    finally:
        g.cleanup()


def pictures_in(home):
    """The goals' videos and their parts anywhere in the home folder (the pictures folder,
    or the home folder itself when there is none)."""
    found = []
    for folder, _, names in os.walk(home):
        found += [os.path.join(folder, n) for n in names if n.startswith("football-goals-")]
    return found


def video_of_the_goals(a):
    """G in Replays writes the chosen recording's goals as a video: a card with a bar that
    grows while it is written (the window drawn all along), Esc cancelling it with no file
    left, early or late; G on the next recording writes it whole."""
    g = Game(a.game, a.data, "video", args=["--menu"])
    for v in ("XDG_STATE_HOME", "XDG_DATA_HOME"):
        g.env.pop(v, None)
    recent = os.path.join(g.home, ".local", "state", "football", "replays")
    os.makedirs(recent)
    # The newest a long match of many goals (cancelled), under it a short one of two (written).
    long_match, short_match = os.path.join(recent, "2001-01-01_00-00-00.replay"), os.path.join(recent, "2000-01-01_00-00-00.replay")
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden", "varied_play.script")
    for argv in (["--seed", "7", "--bot", "chaser", "--minutes", "3", "--record", long_match],
                 ["--seed", "1", "--script", script, "--record", short_match]):
        r = subprocess.run([a.sim, "--data", a.data, "--trace", os.devnull] + argv, capture_output=True, timeout=120)
        check(r.returncode == 0, "football-sim %s: %r" % (argv, r.stderr))
    top, bottom = CARD_ROWS

    def yellow(pic):
        return pic.count(harness.is_yellow, 0, top, pic.width, bottom)
    try:
        g.start()
        g.find_window()
        g.focus()
        g.wait_for_picture(card_shown, "the title menu", timeout=60)
        keys(g, "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return")  # Replays
        time.sleep(0.5)
        list_yellow = yellow(g.wait_for_picture(card_shown, "the list of recordings", timeout=60))
        # Esc as soon as the video's card shows: while the recording is still being played.
        keys(g, "g")
        g.wait_for_picture(lambda pic: card_shown(pic) and yellow(pic) != list_yellow, "the video's card", timeout=60)
        keys(g, "Escape")
        g.wait_for_picture(lambda pic: card_shown(pic) and yellow(pic) == list_yellow, "the list after an early Esc",
                           timeout=60)
        check(g.running() and not pictures_in(g.home), "an early Esc: %s left" % pictures_in(g.home))
        # Esc while the video is being written.
        keys(g, "g")
        wait_until("the video begun", lambda: any(p.endswith(".part") for p in pictures_in(g.home)), g)
        first = yellow(g.wait_for_picture(card_shown, "the video's card", timeout=60))
        g.wait_for_picture(lambda pic: yellow(pic) >= first + 50, "the bar grown", timeout=90)
        g.screenshot(os.path.join(a.shots, "menu-video-progress.png"))
        check(any(p.endswith(".part") for p in pictures_in(g.home)), "the long match's video ended before Esc")
        keys(g, "Escape")
        wait_until("the part removed", lambda: not pictures_in(g.home), g)
        g.wait_for_picture(card_shown, "the list after Esc", timeout=60)
        check(g.running(), "Esc at the video ended the game")
        log("the bar grew from %d yellow pixels; Esc cancelled, nothing left" % first)

        keys(g, "Down", "g")
        wait_until("the short match's video written",
                   lambda: [p for p in pictures_in(g.home) if p.endswith(".mp4")], g, timeout=120)
        video = pictures_in(g.home)
        check(len(video) == 1 and video[0].endswith("football-goals-2000-01-01_00-00-00.mp4"), "written: %s" % video)
        r = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v", "-show_entries",
                            "stream=nb_read_frames", "-of", "csv=p=0", video[0]], capture_output=True, text=True, timeout=60)
        check(r.returncode == 0 and int(r.stdout) > 100, "ffprobe: %r %r" % (r.stdout, r.stderr))
        log("the short match's goals written whole: %s frames" % r.stdout.strip())
    finally:
        g.cleanup()


def full_time_screen(a):
    g, _, _ = menu_game(a, "fulltime", "minutes = 1\nlevel = beginner\nplayers = 1\n")
    recent = os.path.join(g.home, ".local", "state", "football", "replays")
    try:
        g.start()
        g.find_window()
        g.focus()
        g.wait_for_picture(card_shown, "the title menu")
        keys(g, "Return")
        g.wait_for_picture(prompt_shown, "the kick-off's prompt")
        # A minute of play, S taking every home restart (the clock stands while one waits)
        # and ending the waits after won tackles; then the whistle: the recording is
        # finished before the banner.
        def finished():
            return os.path.isdir(recent) and os.listdir(recent) and not any(n.endswith(".part") for n in os.listdir(recent))
        deadline = time.time() + 150
        while not finished():
            check(time.time() < deadline, "the match's recording not finished at full time within 150 s")
            check(g.running(), "the game ended during the match; stderr %r" % g.stderr())
            g.press("s", hold=0.05)
            time.sleep(0.5)
        first = sorted(os.listdir(recent))
        check(len(first) == 1, "the recordings: %s" % first)
        g.press("space")  # the banner waits for a key
        wait_until("the result line", lambda: b" away" in g.stdout(), g)
        g.wait_for_picture(card_shown, "the full-time screen")
        g.screenshot(os.path.join(a.shots, "menu-full-time.png"))
        r = subprocess.run([a.sim, "--info", os.path.join(recent, first[0])], capture_output=True, timeout=60)
        info = json.loads(r.stdout)
        check(info["end"] == "full time" and info["options"]["minutes"] == 1, "--info: %s" % info)
        goals = info["score"]["home"] + info["score"]["away"]
        log("full time %s, the full-time screen shows" % info["score"])
        if goals:
            keys(g, "Return")  # Watch the goals, the first choice
            g.wait_for_picture(replay_marked, "the goals watched, marked REPLAY")
            g.wait_for_picture(card_shown, "the full-time screen after the goals", timeout=20 + 12 * goals)
            log("its %d goals watched" % goals)
            keys(g, "Down")
        keys(g, "Return")  # Play again
        g.wait_for_picture(prompt_shown, "the next match's kick-off")
        wait_until("the second match's recording", lambda: len(os.listdir(recent)) == 2, g)
        g.press("Escape")  # the match reads Esc as held, not typed
        g.wait_for_picture(card_shown, "the title menu after Esc")
        second = [n for n in sorted(os.listdir(recent)) if n not in first]
        check(len(second) == 1 and header_options(os.path.join(recent, second[0])) == (0, 1, 1),
              "the second match's settings: %s" % (header_options(os.path.join(recent, second[0])),))
        log("Play again: the same settings; Esc back to the menu")
        keys(g, "Up", "Return")  # Quit
        check(g.wait(20) == 0, "Quit did not end with status 0")
    finally:
        g.cleanup()


def prompt_rows_with_yellow(pic):
    """The rows of the prompt's band with yellow in them: the kick-off's words alone, or
    with the keys that matter in a line under them."""
    top, bottom = PROMPT_ROWS[0] - 30, PROMPT_ROWS[1]
    return sum(1 for y in range(top, bottom) if pic.count(harness.is_yellow, 0, y, pic.width, y + 1) >= 3)


def help_card_shown(pic):
    """The help card over the title: its keys in yellow down its left column, more rows of
    them than the title's own card has."""
    return sum(1 for y in range(60, 420) if pic.count(harness.is_yellow, 20, y, 120, y + 1) >= 2) >= 80


def first_matches_name_the_keys(a):
    """A newcomer's kick-off names the keys that matter under "press S", remembered in
    settings.conf for his first matches; F1 opens the help card over the title menu too,
    and once he has seen it the kick-off says only "press S"."""
    g, settings, _ = menu_game(a, "keystrip", "minutes = 3\n")
    try:
        g.start()
        g.find_window()
        g.focus()
        g.wait_for_picture(card_shown, "the title menu")
        keys(g, "Return")
        pic = g.wait_for_picture(lambda p: prompt_shown(p) and prompt_rows_with_yellow(p) >= 22,
                                 "the kick-off's prompt with the keys under it")
        g.screenshot(os.path.join(a.shots, "menu-key-strip.png"))
        log("a newcomer's kick-off: %d rows of yellow" % prompt_rows_with_yellow(pic))
        g.press("Escape")
        g.wait_for_picture(card_shown, "the title menu again")
        wait_until("one match of the strip's counted", lambda: "key_strip = 2" in read(settings), g)

        keys(g, "F1")
        g.wait_for_picture(help_card_shown, "the help card over the title menu")
        g.screenshot(os.path.join(a.shots, "menu-help-card.png"))
        keys(g, "Escape")  # puts the card away, and quits nothing
        g.wait_for_picture(lambda p: card_shown(p) and not help_card_shown(p), "the title menu without the card")
        check(g.running(), "the Esc that put the card away quit the game")
        keys(g, "Return")
        wait_until("the help card seen, remembered", lambda: "key_strip = 0" in read(settings), g)
        pic = g.wait_for_picture(prompt_shown, "the next kick-off's prompt")
        check(prompt_rows_with_yellow(pic) < 22, "the keys still named at the kick-off: %d rows of yellow"
              % prompt_rows_with_yellow(pic))
        g.screenshot(os.path.join(a.shots, "menu-no-key-strip.png"))
        g.press("Escape")
        g.wait_for_picture(card_shown, "the title menu after Esc")
        keys(g, "Up", "Return")  # Quit
        check(g.wait(20) == 0, "Quit did not end with status 0")
    finally:
        g.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({"walk_the_menu": walk_the_menu, "full_time_screen": full_time_screen,
                           "first_matches_name_the_keys": first_matches_name_the_keys,
                           "video_of_the_goals": video_of_the_goals}))
