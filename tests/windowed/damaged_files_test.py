#!/usr/bin/env python3
"""The real game on damaged data files, one table: a datafile cut short ends silently with
status 1 and no window, one replaced by a folder or a pipe is not found (one line naming
the folders tried, status 1, no window); a picture whose header lies, or that is a
pipe, is named on standard error with status 1; a pipe or a folder in place of a text file
is unreadable, and the match plays on. Every fixture is made here from the built data.

    damaged_files_test.py all --game BUILD/football --data BUILD/data --shots DIR
"""

import os
import struct
import sys

import harness
from harness import Game, check, log


def cut(name, length):
    def change(folder):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        n = length if length > 0 else len(data) // 2
        with open(path, "wb") as f:
            f.write(data[:n])
    return change


def craft_header(name, width, height):
    """The picture's header claims width x height; the file keeps 25 KB of its own."""
    def change(folder):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = bytearray(f.read()[:25000])
        data[4:12] = struct.pack("<HHHH", 0, 0, width - 1, height - 1)
        data[66:68] = struct.pack("<H", width)
        with open(path, "wb") as f:
            f.write(data)
    return change


def replace(name, make):
    def change(folder):
        path = os.path.join(folder, name)
        os.remove(path)
        make(path)
    return change


SILENT_EXIT, NAMED_EXIT, PLAYS = "silent exit 1", "exit 1 naming the file", "plays on"
NOT_FOUND = "exit 1: not found in the folders tried"

# (why, change to the game's data folder, outcome, the file named)
CASES = [
    ("datafile cut to 12 bytes", cut("trovak.dat", 12), SILENT_EXIT, None),
    ("datafile cut to 100 bytes", cut("trovak.dat", 100), SILENT_EXIT, None),
    ("datafile cut in half", cut("trovak.dat", 0), SILENT_EXIT, None),
    ("datafile that is a folder", replace("trovak.dat", os.mkdir), NOT_FOUND, None),
    ("datafile that is a pipe", replace("trovak.dat", os.mkfifo), NOT_FOUND, None),
    ("pitch claiming 65000 x 22000 pixels", craft_header("pitch.pcx", 65000, 22000), NAMED_EXIT, "pitch.pcx"),
    ("home figure claiming 65000 x 22000 pixels", craft_header("player0.pcx", 65000, 22000), NAMED_EXIT,
     "player0.pcx"),
    ("ball picture that is a pipe", replace("ball.pcx", os.mkfifo), NAMED_EXIT, "ball.pcx"),
    ("away figure that is a folder", replace("player1.pcx", os.mkdir), NAMED_EXIT, "player1.pcx"),
    ("players.txt that is a pipe", replace("players.txt", os.mkfifo), PLAYS, None),
    ("players.txt that is a folder", replace("players.txt", os.mkdir), PLAYS, None),
]


def run_case(a, why, change, outcome, named):
    g = Game(a.game, a.data, "damaged", apart=outcome == NOT_FOUND)
    try:
        change(g.data)
        if outcome == PLAYS:
            g.start()
            g.find_window(timeout=10)
            status = g.quit_with_esc()
            check(status == 0, "%s: Esc ended the game with status %d" % (why, status))
            check(g.stderr() == b"", "%s: printed on standard error: %r" % (why, g.stderr()))
            return
        status, maps = g.run_to_end(10)
        err = g.stderr().decode(errors="replace")
        check(status == 1, "%s: status %d, not 1; stderr %r" % (why, status, err))
        check(g.stdout() == b"", "%s: printed on standard output" % why)
        check(harness.visible_game_windows() == [], "%s: a game window is still shown" % why)
        if outcome == SILENT_EXIT:
            check(err == "", "%s: printed on standard error: %r" % (why, err))
            check(maps == [], "%s: a window was mapped" % why)
        elif outcome == NOT_FOUND:
            check(err.startswith("football: cannot find trovak.dat (looked in .") and err.count("\n") == 1,
                  "%s: stderr %r" % (why, err))
            check(maps == [], "%s: a window was mapped" % why)
        else:
            check(err == "football: cannot load %s\n" % named, "%s: stderr %r" % (why, err))
    finally:
        g.cleanup()


def all_cases(a):
    for why, change, outcome, named in CASES:
        run_case(a, why, change, outcome, named)
        log("%s: %s" % (why, outcome))


if __name__ == "__main__":
    sys.exit(harness.main({"all": all_cases}))
