"""The layers run one way: every #include of the game's own code points down the table
below, and <allegro.h> stands only where Allegro is met (the process, the view, the tools).
The rooms of app/ run one way too, by the table ROOMS. And the match's layers (core/,
control/, match/) reach the view only through the seam: nothing that view/ defines is
declared for them, but what the seam's headers declare. That is the rule as the sources
show it; the linker holds it too, since the match's layers are the library football_rules,
which the test rules_alone links whole without the view (a call beyond the seam that this
check misses, say through a declaration of its own, does not link). And no source file
is longer than MAX_LINES: a longer one holds more than one thing, split by what it holds.
Run by ctest (test 'layers'); prints every include or definition that breaks a rule.

    python3 check_layers.py SOURCE_DIR
"""

import os
import re
import sys

# The layers below the process, and what each may include besides its own folder.
MATCH_LAYERS_BELOW = ("core", "control", "match")
BELOW_APP = {"session", "net", "figures", "replay", "match", "control", "view", "core"}
# The rooms of app/ and the rooms each may use; the root app/ uses every room, and no room
# uses the root (the title menu, app/menu, and the online match, app/online, sit above it,
# the menu above the online match: see MAY_USE). A new room is one line here.
ROOMS = {
    "app/system": set(),                # background thread, timer, hard stops, paths
    "app/overlays": set(),              # what is drawn over the renderer's picture
    "app/keys": {"app/system"},         # the keys, keys.conf, the pad, the latching
    "app/window": {"app/overlays"},     # opening, switching, presenting the window
    "app/clip": {"app/system"},         # a recording played offscreen for an export
    "app/gif": {"app/clip"},            # the GIF export
    "app/video": {"app/clip", "app/system"},  # the video export
    "app/command_line": {"app/keys", "app/window"},  # the game's options, read and written as --help
    # the match in the window: the platform, window requests, pause, prompts, help card,
    # instant replay, full time
    "app/screen": {"app/keys", "app/overlays", "app/system", "app/window"},
    # the recordings: writing them, their files
    "app/recordings": {"app/system"},
    # watching a recording in the window
    "app/watch": {"app/screen", "app/gif", "app/keys", "app/overlays", "app/system", "app/window"},
}
MAY_USE = {
    "core": set(),
    "control": {"core"},
    "match": {"control", "core"},
    "view": {"core"},
    "replay": {"match", "control", "core"},  # recordings: plain C++ above the match
    "figures": {"replay", "match", "control", "core"},  # the match's figures, counted at the seam
    "net": {"replay", "match", "control", "core"},  # online play: the wire, lockstep at the seam
    "session": {"figures", "replay", "match", "control", "core"},  # a match's platforms stacked and played
    "app": BELOW_APP | set(ROOMS),
    # The title menu sits above the root of app/ and above the online match, and uses both
    # (its Host online and Join rows play the online match, Watch online watches one); only
    # main enters it.
    "app/menu": {"app", "app/online"} | BELOW_APP | set(ROOMS),
    # The online match sits above the root too; main (the command line's --host, --join and
    # --spectate) and the title menu enter it, and it uses nothing of the menu.
    "app/online": {"app"} | BELOW_APP | set(ROOMS),
    "tools/sim": set(BELOW_APP),
    "tests": set(BELOW_APP),  # the tests link the match without app/
    "tests/rules": set(MATCH_LAYERS_BELOW),  # the rules alone, linked without the view
    "tests/app": {"app/menu", "app", "tests"} | BELOW_APP | set(ROOMS),  # but these drive app/
}
for room, rooms in ROOMS.items():
    MAY_USE[room] = BELOW_APP | rooms
# The piece of app/ that the unit tests compile on their own: the game's sleeps.
# main starts the title menu, which sits above the rest of app/.
MAY_INCLUDE = {"tests": {"app/system/timer.h"},
               "app": {"app/menu/run_menu.h", "app/online/online_match.h", "app/online/watch_online.h"}}
ALLEGRO = {"view", "app", "app/menu", "app/online", "tools/sim", "tests", "tests/app"} | set(ROOMS)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The match's layers, and the seam through which they reach the view.
MATCH_LAYERS = MATCH_LAYERS_BELOW
SEAM = {"core/draw.h", "core/sounds.h"}
DECLARED_CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\s*[:{]")
CALLED = re.compile(r"\b(\w+)\s*\(")
# A definition at the top of a file: a line at column 0 naming a function, with its body
# or with no semicolon (the body on the lines below).
DEFINED = re.compile(r"^(?!static\b|template\b|namespace\b|return\b|using\b)[A-Za-z_][^;(=]*?\b((?:\w+::)?~?\w+)\s*\(")


def folder_of(path):
    for layer in sorted(MAY_USE, key=len, reverse=True):
        if path.startswith(layer + "/"):
            return layer
    return None


def included_layer(name):
    for layer in sorted(MAY_USE, key=len, reverse=True):
        if name.startswith(layer + "/"):
            return layer
    return name.split("/")[0] if "/" in name else name


def sources(root, folder, ends=(".cpp", ".h")):
    for dirpath, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if name.endswith(ends):
                yield os.path.relpath(os.path.join(dirpath, name), root)


def code_lines(root, path):
    with open(os.path.join(root, path)) as f:
        for n, line in enumerate(f, 1):
            yield n, line.split("//", 1)[0].rstrip()


def include_faults(root):
    faults, files, seen = [], 0, set()
    for layer in MAY_USE:
        for path in sources(root, layer):
            own = folder_of(path)
            if path in seen:
                continue
            seen.add(path)
            files += 1
            with open(os.path.join(root, path)) as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = m.groups()
                    if kind == "<":
                        if target == "allegro.h" and own not in ALLEGRO:
                            faults.append("%s:%d: <allegro.h> below the view" % (path, n))
                        continue
                    used = included_layer(target)
                    if used != own and used not in MAY_USE[own] and target not in MAY_INCLUDE.get(own, ()):
                        faults.append("%s:%d: %s/ includes %s" % (path, n, own, target))
    return faults, files


def seam_faults(root):
    """What view/ defines that the match's layers declare, the seam apart: a call from
    below into the view that no include shows."""
    classes, functions = set(), set()
    for layer in MATCH_LAYERS:
        for path in sources(root, layer, (".h",)):
            if path in SEAM:
                continue
            for _, line in code_lines(root, path):
                m = DECLARED_CLASS.match(line)
                if m:
                    classes.add(m.group(1))
                functions.update(CALLED.findall(line))
    faults = []
    for path in sources(root, "view", (".cpp",)):
        for n, line in code_lines(root, path):
            m = DEFINED.match(line)
            if not m or (line.endswith(";") and "{" not in line):
                continue
            name = m.group(1)
            owner, _, member = name.rpartition("::")
            if (owner and owner in classes) or (not owner and member in functions):
                faults.append("%s:%d: view/ defines %s, declared for the match's layers beyond the seam"
                              % (path, n, name))
    return faults


# The longest a source file may be, and what counts as source: the game's code, the
# scripts and the tests, wherever they stand (build trees and the repository's own
# folder apart).
MAX_LINES = 400
SOURCE_ENDS = (".cpp", ".h", ".py", ".sh")
NOT_SOURCE = re.compile(r"^(\.git|build.*)$")


def long_files(root):
    faults = []
    for dirpath, dirs, names in os.walk(root):
        if dirpath == root:
            dirs[:] = [d for d in dirs if not NOT_SOURCE.match(d)]
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDS):
                continue
            path = os.path.join(dirpath, name)
            with open(path, errors="replace") as f:
                lines = sum(1 for _ in f)
            if lines > MAX_LINES:
                faults.append("%s: %d lines, more than %d: split it by what it holds"
                              % (os.path.relpath(path, root), lines, MAX_LINES))
    return faults


def main():
    root = sys.argv[1]
    faults, files = include_faults(root)
    faults += seam_faults(root)
    faults += long_files(root)
    for f in faults:
        print("layers: " + f)
    if files == 0:
        print("layers: no source files found under %s" % root)
        return 1
    print("layers: %d files, %d faults against the layers, the rooms and the files' length" % (files, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
