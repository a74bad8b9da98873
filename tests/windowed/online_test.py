#!/usr/bin/env python3
"""An online match in two real windows on one display: one game hosts (--host 0, a free
port it names), the other joins on 127.0.0.1. The host's S takes the kick-off and its
Right runs his man; the guest's own S and Left steer an away player; each window shows the
corner with the connection. Each focus change takes the focus from the other window, which
must not pause that side. Esc in the guest's window ends both games with status 0, and
their recordings play back to one and the same match.
And from the title menus: one game opened with --menu chooses Host online (settings.conf's
port line, 0, asks for any free port, named on standard error), shows that it waits and
where, and Esc there gives the port back and the menu again; it hosts once more, and a
second game opened with --menu joins by its Join row, the address typed. The match is the
host's settings; Esc in the guest's window brings the guest back to his menu and shows the
host a card saying why ("the other player ended the match"), which a key puts away for the
menu, with no pause band over either while the window has not the focus; each recording
finished, the two playing back to one match, the address kept in settings.conf.

    online_test.py CASE --game BUILD/football --data BUILD/data --shots DIR --sim BUILD/football-sim
"""

import os
import socket
import subprocess
import sys
import time

import harness
from harness import Game, check, log
from menu_game import menu_game

KICKOFF_PLAYER = (360, 280)  # player 9 on the centre spot, ringed in yellow


def hosting_port(g, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for line in g.stderr().decode("utf-8", "replace").splitlines():
            if "hosting on port" in line:
                return int(line.split("hosting on port ")[1].split(",")[0])
        check(g.running(), "the host ended (status %s): %r" % (g.proc.returncode, g.stderr()))
        time.sleep(0.1)
    raise harness.TestFailure("the host named no port within %g s" % timeout)


def waiting_window(timeout=30):
    """The host's window, titled so while it waits for the other player."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^football - waiting for the other player$"],
                           capture_output=True, text=True, timeout=20)
        if r.stdout.split():
            return int(r.stdout.split()[0])
        time.sleep(0.1)
    raise harness.TestFailure("no window waiting for the other player within %g s" % timeout)


def second_window(first, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        others = [w for w in harness.visible_game_windows() if w != first]
        if others:
            return others[0]
        time.sleep(0.1)
    raise harness.TestFailure("no second game window within %g s" % timeout)


def corner_shown(pic):
    """The corner's box, top left: dark, with white text in it."""
    return pic.count(harness.is_white, 4, 4, 170, 48) >= 60


def host_kicks_off(host, guest, timeout=20):
    """Both games at the kick-off with the online corner shown; the host kicks off and runs
    east. The kick-off's picture stands still until S is taken: the host's Right is let go
    only once both windows show the match moving, so that on a busy machine, where the two
    games' lockstep may run a few ticks a second, whatever comes next comes after the
    kick-off on both sides."""
    still = [g.wait_for_picture(lambda pic: pic.count(harness.is_yellow, 340, 260, 381, 301) >= 30 and
                                corner_shown(pic), "the kick-off with the online corner", timeout=timeout)
             for g in (host, guest)]
    host.focus()
    host.press("s")
    host.key_down("Right")
    try:
        time.sleep(0.4)
        for g, kickoff, name in ((host, still[0], "host"), (guest, still[1], "guest")):
            g.wait_for_picture(lambda pic: pic.differing_pixels(kickoff) > 200,
                               "movement in the %s's window after the host's S" % name, timeout=timeout)
    finally:
        host.key_up("Right")


def replayed(sim, data, rec):
    p = subprocess.run([sim, "--replay", rec, "--data", data], capture_output=True, timeout=120)
    check(p.returncode == 0, "the recording %s plays back with status %d: %r" % (rec, p.returncode, p.stderr))
    return p.stdout


def recordings_agree(a):
    work = os.path.join(a.shots, "online")
    os.makedirs(work, exist_ok=True)
    recs = [os.path.join(work, side + ".replay") for side in ("host", "guest")]
    for r in recs:
        if os.path.exists(r):
            os.remove(r)
    host = Game(a.game, a.data, "online-host", args=["--host", "0", "--record", recs[0]]).start()
    guest = None
    try:
        port = hosting_port(host)
        host.window = waiting_window()
        log("the host waits on port %d" % port)
        guest = Game(a.game, a.data, "online-guest", args=["--join", "127.0.0.1:%d" % port, "--record", recs[1]])
        guest.start()
        guest.window = second_window(host.window)
        harness.x("xdotool", "windowmove", str(guest.window), "700", "0")
        host_kicks_off(host, guest)
        guest.focus()
        guest.press("s")
        guest.key_down("Left")
        time.sleep(0.4)
        guest.key_up("Left")
        for g, name in ((host, "host"), (guest, "guest")):
            g.screenshot(os.path.join(a.shots, "online-%s.png" % name))
        guest.press("Escape", hold=0.2)
        for g, name in ((guest, "guest"), (host, "host")):
            status = g.wait(30)
            check(status == 0, "the %s ended with status %d: %r" % (name, status, g.stderr()))
        traces = [replayed(a.sim, a.data, r) for r in recs]
        check(traces[0] == traces[1], "the two recordings play back to different matches")
        frames = traces[0].count(b'"ev":"frame"')
        check(frames > 10, "the recorded match has %d frames" % frames)
        ringed = [l for l in traces[0].splitlines() if b'"controlled_away":' in l and b'"controlled_away":11,' not in l]
        check(ringed, "the guest's S took over no away player: his keys were not player 2's")
        log("both recordings play back to the same match of %d frames" % frames)
    finally:
        host.cleanup()
        if guest:
            guest.cleanup()


def keys(*names):
    """Presses and lets go of each key in one go, 0.1 s apart, in the focused window: never
    held long enough on a busy machine for X to repeat it."""
    for n in names:
        harness.x("xdotool", "key", n)
        time.sleep(0.1)


def menu_card(pic):
    """A card of the menu: yellow words (its title, the chosen row) across the middle."""
    return pic.count(harness.is_yellow, 0, 100, pic.width, 400) >= 300


def title_card(pic):
    """The title menu's card: white rows of words far down the card (Host online to Quit)."""
    return menu_card(pic) and pic.count(harness.is_white, 0, 280, pic.width, 330) >= 300


def notice_card(pic):
    """A short card of yellow words in the middle, no rows of words far below: the notice."""
    return menu_card(pic) and pic.count(harness.is_white, 0, 280, pic.width, 330) < 50


def pause_band(pic):
    """The pause's band across the middle: its grey rules above and below the words."""
    grey = harness.grey_near(160, 20)
    return all(pic.count(grey, 0, row, pic.width, row + 1) >= pic.width * 0.9 for row in (218, 261))


def hosted_ports(g):
    return [int(l.split("hosting on port ")[1].split(",")[0])
            for l in g.stderr().decode("utf-8", "replace").splitlines() if "hosting on port" in l]


def wait_for(what, holds, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if holds():
            return
        time.sleep(0.1)
    raise harness.TestFailure("%s: not within %g s" % (what, timeout))


def port_free(port):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.bind(("0.0.0.0", port))
        return True
    except OSError:
        return False
    finally:
        s.close()


def finished(folder):
    names = os.listdir(folder) if os.path.isdir(folder) else []
    return [os.path.join(folder, n) for n in names if not n.endswith(".part")] if names and not any(
        n.endswith(".part") for n in names) else []


def from_the_menus(a):
    host, _, host_recs = menu_game(a, "menu-host", "# mine\nlevel = easy\nminutes = 3\nport = 0\n")
    guest, guest_settings, guest_recs = menu_game(a, "menu-guest", "level = normal\nminutes = 10\n")
    try:
        host.start()
        host.find_window()
        host.focus()
        host.wait_for_picture(menu_card, "the host's title menu", timeout=60)
        keys("Down", "Down", "Down", "Down", "Return")  # Host online, under Length
        wait_for("the first port named", lambda: len(hosted_ports(host)) == 1)
        first = hosted_ports(host)[0]
        check(not port_free(first), "the host waits, but port %d is free" % first)
        host.screenshot(os.path.join(a.shots, "menu-host-waits.png"))
        host.press("Escape")
        wait_for("port %d given back after Esc" % first, lambda: port_free(first), timeout=30)
        host.wait_for_picture(menu_card, "the title menu after Esc")
        keys("Return")  # the menu came back on Host online
        wait_for("the second port named", lambda: len(hosted_ports(host)) == 2)
        port = hosted_ports(host)[1]
        log("Esc gave port %d back; the host waits again on %d" % (first, port))

        guest.start()
        guest.window = second_window(host.window)
        harness.x("xdotool", "windowmove", str(guest.window), "700", "0")
        guest.focus()
        guest.wait_for_picture(menu_card, "the guest's title menu", timeout=60)
        keys("Down", "Down", "Down", "Down", "Down", "Return")  # Join
        time.sleep(0.3)
        harness.x("xdotool", "type", "--delay", "60", "127.0.0.1:%d" % port)
        guest.screenshot(os.path.join(a.shots, "menu-join-typed.png"))
        keys("Return")
        host_kicks_off(host, guest, timeout=60)
        guest.focus()
        host.screenshot(os.path.join(a.shots, "menu-online-host.png"))
        guest.press("Escape", hold=0.2)
        for g, folder, name in ((guest, guest_recs, "guest"), (host, host_recs, "host")):
            wait_for("the %s's recording finished" % name, lambda: finished(folder))
            check(g.running(), "the %s's game ended: %r" % (name, g.stderr()))
        # The host, left behind without the focus, is told why on a card of its own, and no
        # pause band is drawn over it; the guest, who pressed Esc, is in his menu at once.
        wait_for("the host told why", lambda: b"the other player ended the match" in host.stderr())
        host.wait_for_picture(notice_card, "the host's card saying why the match ended")
        pic = host.screenshot(os.path.join(a.shots, "menu-online-left-behind.png"))
        check(not pause_band(pic), "the pause band over the host's card")
        guest.wait_for_picture(title_card, "the guest's menu again")
        check(b"the other player" not in guest.stderr(), "the guest was told: %r" % guest.stderr())
        host.focus()
        keys("space")
        host.wait_for_picture(title_card, "the host's menu after a key put the card away")
        guest.focus()
        pic = host.wait_for_picture(lambda p: title_card(p) and not pause_band(p),
                                    "the host's menu without the focus, no pause band over it")
        recs = [finished(host_recs), finished(guest_recs)]
        check(all(len(r) == 1 for r in recs), "the recordings: %s" % recs)
        traces = [replayed(a.sim, a.data, r[0]) for r in recs]
        check(traces[0] == traces[1], "the two recordings play back to different matches")
        check(traces[0].splitlines()[-1].startswith(b'{"ev":"end","reason":"esc"'), "the match ended %r"
              % traces[0].splitlines()[-1])
        check(traces[0].count(b'"ev":"frame"') > 10, "the match had no play")
        for r in recs:
            info = subprocess.run([a.sim, "--info", r[0]], capture_output=True, timeout=60).stdout.decode()
            check('"options":{"level":"easy","minutes":3,"players":2}' in info, "the match's options: %s" % info)
        with open(guest_settings) as f:
            kept = f.read()
        check("join = 127.0.0.1:%d\n" % port in kept, "the address joined is not kept: %r" % kept)
        log("joined by the menu; both back in their menus, the recordings agree")
        for g in (guest, host):
            g.focus()
            g.press("Escape")
            check(g.wait(20) == 0, "Esc in the title menu did not quit with status 0")
    except harness.TestFailure:
        for g in (host, guest):
            log("%s said: %r" % (g.name, g.stderr() if g.proc else b""))
        raise
    finally:
        host.cleanup()
        guest.cleanup()


if __name__ == "__main__":
    sys.exit(harness.main({f.__name__: f for f in (recordings_agree, from_the_menus)}))
