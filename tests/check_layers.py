"""The layers run one way: every #include of the game's own code points down the table
below, and <allegro.h> stands only where Allegro is met (the process, the view, the tools).
Run by ctest (test 'layers'); prints every include that breaks the rule.

    python3 check_layers.py SOURCE_DIR
"""

import os
import re
import sys

# Each folder and the folders of the game it may include, besides its own.
MAY_USE = {
    "core": set(),
    "control": {"core"},
    "match": {"control", "core"},
    "view": {"core"},
    "replay": {"match", "control", "core"},  # recordings: plain C++ above the match
    "figures": {"replay", "match", "control", "core"},  # the match's figures, counted at the seam
    "net": {"replay", "match", "control", "core"},  # online play: the wire, lockstep at the seam
    "app": {"net", "figures", "replay", "match", "control", "view", "core"},
    "app/menu": {"app", "net", "figures", "replay", "match", "control", "view", "core"},  # the title menu: no room uses it
    "app/online": {"app", "net", "figures", "replay", "match", "control", "view", "core"},  # the online match: no room uses it
    "tools/sim": {"net", "figures", "replay", "match", "control", "view", "core"},
    "tests": {"net", "figures", "replay", "match", "control", "view", "core"},  # the tests link the match without app/
    "tests/app": {"app/menu", "app", "net", "figures", "replay", "match", "control", "view", "core", "tests"},  # but these drive app/
}
# The pieces of app/ that the unit tests compile on their own: the game's sleeps and its
# choice of data folder.
# main starts the title menu, which sits above the rest of app/.
MAY_INCLUDE = {"tests": {"app/timer.h", "app/data_dir.h"}, "app": {"app/menu/run_menu.h", "app/online/online_match.h"}}
ALLEGRO = {"view", "app", "app/menu", "app/online", "tools/sim", "tests", "tests/app"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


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


def main():
    root = sys.argv[1]
    faults, files = [], 0
    for layer in MAY_USE:
        for dirpath, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                own = folder_of(path)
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
    for f in faults:
        print("layers: " + f)
    if files == 0:
        print("layers: no source files found under %s" % root)
        return 1
    print("layers: %d files, %d includes against the layers" % (files, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
