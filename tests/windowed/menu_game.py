"""The game opened on its title menu for a windowed test: its folders the XDG defaults under
its private home, and settings.conf written there first."""

import os

from harness import Game


def menu_game(a, name, settings):
    """The game on its title menu with settings.conf holding `settings`; returns the game,
    that file's path and the folder its recordings go to."""
    g = Game(a.game, a.data, name, args=["--menu"])
    for v in ("XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
        g.env.pop(v, None)
    config = os.path.join(g.home, ".config", "football")
    os.makedirs(config)
    path = os.path.join(config, "settings.conf")
    with open(path, "w") as f:
        f.write(settings)
    return g, path, os.path.join(g.home, ".local", "state", "football", "replays")
