#!/usr/bin/env python3
"""The installed game: `cmake --install` into a staging root (DESTDIR) and the layout it
lays out, the desktop entry and metainfo through their validators, the staged game started
from an empty folder on a private Xvfb, and the Debian package, made twice to the same
bytes, through lintian. Each case
is one ctest test (CMakeLists.txt beside this file).

    check_install.py CASE --source SRC --build BUILD [--package-build DIR] [--shots DIR]
"""

import argparse
import gzip
import io
import os
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windowed"))
import harness  # noqa: E402
from harness import check, log  # noqa: E402

DATA_FILES = ["pitch.pcx", "ball.pcx", "player0.pcx", "player1.pcx", "trovak.dat",
              "players.txt", "rohdom1.txt", "rohdom2.txt", "rohhost1.txt", "rohhost2.txt"]
ICON_SIZES = [48, 64, 128, 256]


def run(args, **kw):
    r = subprocess.run(args, capture_output=True, text=True, timeout=kw.pop("timeout", 120), **kw)
    return r.returncode, r.stdout + r.stderr


class Stage:
    """`DESTDIR=ROOT cmake --install BUILD --prefix /usr` into a fresh folder."""

    def __init__(self, build):
        self.root = tempfile.mkdtemp(prefix="football-stage-")
        rc, out = run(["cmake", "--install", build, "--prefix", "/usr"],
                      env=dict(os.environ, DESTDIR=self.root))
        check(rc == 0, "cmake --install failed (%d):\n%s" % (rc, out))
        self.usr = os.path.join(self.root, "usr")

    def path(self, rel):
        return os.path.join(self.usr, rel)

    def files(self):
        found = set()
        for d, _, names in os.walk(self.usr):
            found.update(os.path.relpath(os.path.join(d, n), self.usr) for n in names)
        return found

    def app_id(self):
        """The game's id, from the one desktop entry installed."""
        entries = os.listdir(self.path("share/applications"))
        check(len(entries) == 1 and entries[0].endswith(".desktop"),
              "expected one desktop entry, found %s" % entries)
        return entries[0][:-len(".desktop")]

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def desktop_keys(path):
    keys = {}
    with open(path) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                k, v = line.rstrip("\n").split("=", 1)
                keys[k] = v
    return keys


def expected_files(app_id):
    files = {"games/football",
             "share/applications/%s.desktop" % app_id,
             "share/metainfo/%s.metainfo.xml" % app_id,
             "share/icons/hicolor/scalable/apps/%s.svg" % app_id,
             "share/man/man6/football.6.gz",
             "share/doc/football/copyright",
             "share/doc/football/changelog.gz",
             "share/lintian/overrides/football"}
    files.update("share/games/football/" + f for f in DATA_FILES)
    files.update("share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, app_id) for s in ICON_SIZES)
    return files


# ---------------------------------------------------------------------------------------

def layout(a):
    """Every file in its place and nothing else; each file is what its place asks for."""
    st = Stage(a.build)
    try:
        app_id = st.app_id()
        check(re.fullmatch(r"[a-z0-9]+(\.[a-z0-9_]+){2,}", app_id),
              "the id %r is not a lower-case reverse-DNS name" % app_id)
        got, want = st.files(), expected_files(app_id)
        check(got == want, "installed layout differs:\n  missing: %s\n  unexpected: %s"
              % (sorted(want - got), sorted(got - want)))
        check(os.access(st.path("games/football"), os.X_OK), "games/football is not executable")
        for f in DATA_FILES:
            with open(st.path("share/games/football/" + f), "rb") as i, \
                    open(os.path.join(a.build, "data", f), "rb") as b:
                check(i.read() == b.read(), "installed %s differs from the build's" % f)
        for s in ICON_SIZES:
            rel = "share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, app_id)
            check(png_size(st.path(rel)) == (s, s), "%s is %dx%d" % ((rel,) + png_size(st.path(rel))))
        svg = ET.parse(st.path("share/icons/hicolor/scalable/apps/%s.svg" % app_id)).getroot()
        check(svg.tag == "{http://www.w3.org/2000/svg}svg", "the scalable icon is not an SVG")

        # The desktop entry starts the installed game with the installed icon, and the
        # metainfo launches that entry.
        entry = desktop_keys(st.path("share/applications/%s.desktop" % app_id))
        check(os.path.basename(entry.get("Exec", "").split()[0]) == "football",
              "Exec=%r does not start football" % entry.get("Exec"))
        check(entry.get("Icon") == app_id, "Icon=%r, not the installed %s" % (entry.get("Icon"), app_id))
        check(entry.get("Categories") == "Game;SportsGame;", "Categories=%r" % entry.get("Categories"))
        meta = ET.parse(st.path("share/metainfo/%s.metainfo.xml" % app_id)).getroot()
        check(meta.findtext("id") == app_id, "metainfo id %r" % meta.findtext("id"))
        check(meta.findtext("launchable") == app_id + ".desktop", "metainfo launches %r"
              % meta.findtext("launchable"))

        with open(os.path.join(a.source, "packaging", "changelog")) as f:
            version = re.match(r"football \(([^)]+)\)", f.readline()).group(1)
        with gzip.open(st.path("share/doc/football/changelog.gz"), "rt") as f:
            check(f.readline().startswith("football (%s) " % version), "changelog.gz is not the changelog")
        check(meta.find("releases/release").get("version") == version, "metainfo release is not %s" % version)
        with open(st.path("share/doc/football/copyright")) as f:
            check(f.readline().strip() == "Format: https://www.debian.org/doc/packaging-manuals/"
                  "copyright-format/1.0/", "copyright is not in the machine-readable format")

        # The man page is gzipped, renders without a warning, and has every section.
        man = st.path("share/man/man6/football.6.gz")
        with gzip.open(man, "rt") as f:
            page = f.read()
        check(re.search(r'^\.TH FOOTBALL 6 "[-0-9]+" "football %s"' % re.escape(version), page, re.M),
              "the man page's title line is not football(6) of version %s" % version)
        for section in ["NAME", "SYNOPSIS", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
                        "EXIT STATUS", "SOUND"]:
            check(re.search(r"^\.SH %s$" % section, page, re.M), "the man page has no %s" % section)
        r = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", man],
                           capture_output=True, text=True, timeout=60,
                           env=dict(os.environ, MANROFFSEQ="", LC_ALL="C.UTF-8"))
        check(r.returncode == 0 and r.stderr == "", "man reports on the page (%d):\n%s"
              % (r.returncode, r.stderr[-2000:]))
        log("%d files installed as expected under %s/usr" % (len(got), st.root))
    finally:
        st.cleanup()


def validate(a):
    """desktop-file-validate and appstreamcli validate --no-net pass the installed files."""
    st = Stage(a.build)
    try:
        app_id = st.app_id()
        for cmd in (["desktop-file-validate", st.path("share/applications/%s.desktop" % app_id)],
                    ["appstreamcli", "validate", "--no-net", "--pedantic",
                     st.path("share/metainfo/%s.metainfo.xml" % app_id)]):
            rc, out = run(cmd)
            log("%s: status %d\n%s" % (cmd[0], rc, out.strip()))
            check(rc == 0, "%s failed" % cmd[0])
            # desktop-file-validate prints only what it finds; appstreamcli prints one
            # line for each issue, of any level, as "L: id:line: tag".
            check(not re.search(r"^[EWIP]: |: (error|warning|hint): ", out, re.M),
                  "%s reported issues" % cmd[0])
    finally:
        st.cleanup()


def staged_game(a):
    """The staged game, started from an empty folder, finds its data beside itself, opens
    its window on the kick-off, and ends with status 0 on Esc held with S."""
    st = Stage(a.build)
    empty = tempfile.mkdtemp(prefix="football-empty-")
    display = harness.PrivateDisplay("1024x768x16")
    log("private X display %s" % display.start())
    g = harness.Game(st.path("games/football"), empty, "staged")
    try:
        check(os.listdir(g.data) == [], "the working folder is not empty")
        g.start()
        g.find_window()
        check(g.geometry() == (640, 480), "the window is %dx%d" % g.geometry())
        # The kick-off picture: the pitch fills the window.
        g.wait_for_picture(lambda pic: pic.count(harness.is_grass, 0, 0, 640, 480) > 640 * 480 // 2,
                           "pitch filling the window")
        g.screenshot(os.path.join(a.shots, "staged_kickoff.png"))
        # A kick-off waits for S and ignores Esc: hold Esc, press S, let go.
        g.focus()
        g.key_down("Escape")
        time.sleep(0.2)
        g.press("s")
        time.sleep(0.3)
        g.key_up("Escape")
        status = g.wait(15)
        check(status == 0, "the game ended with status %d, not 0" % status)
        check(g.stdout() == b"", "printed on standard output: %r" % g.stdout())
    finally:
        g.cleanup()
        display.stop()
        st.cleanup()
        shutil.rmtree(empty, ignore_errors=True)


def build_package(a):
    """Runs scripts/package.sh into the package build folder; the package's path."""
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    r = subprocess.run(["bash", os.path.join(a.source, "scripts", "package.sh"), a.package_build],
                       capture_output=True, text=True, timeout=900, env=env)
    check(r.returncode == 0, "scripts/package.sh failed (%d):\n%s" % (r.returncode, r.stderr[-4000:]))
    deb = r.stdout.strip()
    check(re.fullmatch(r".*/football_[0-9.]+_[a-z0-9]+\.deb", deb) and os.path.isfile(deb),
          "no football_VERSION_ARCH.deb named: %r" % deb)
    return deb


def check_reproducible(a, deb):
    """Every file of the package is dated to the changelog's latest entry, and packaging
    again, a second later and with the packaged files touched, gives the same bytes."""
    changelog = os.path.join(a.source, "packaging", "changelog")
    rc, out = run(["dpkg-parsechangelog", "-l", changelog, "-STimestamp"])
    check(rc == 0, "dpkg-parsechangelog failed: %s" % out)
    released = int(out)
    r = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, timeout=120)
    check(r.returncode == 0, "dpkg-deb --fsys-tarfile failed")
    with tarfile.open(fileobj=io.BytesIO(r.stdout)) as tar:
        dates = {m.name: m.mtime for m in tar.getmembers()}
    wrong = sorted(n for n, t in dates.items() if t != released)
    check(not wrong, "%d of %d packaged files are not dated %d, the changelog's: %s"
          % (len(wrong), len(dates), released, wrong[:5]))

    with open(deb, "rb") as f:
        first = f.read()
    time.sleep(1.1)
    for d, _, names in os.walk(os.path.join(a.package_build, "data")):
        for n in names:
            os.utime(os.path.join(d, n))
    os.utime(os.path.join(a.package_build, "football"))
    again = build_package(a)
    with open(again, "rb") as f:
        second = f.read()
    check(first == second, "packaging again gave other bytes (%d and %d long)" % (len(first), len(second)))
    log("packaged twice, %d identical bytes, every file dated %s" % (len(first), time.strftime(
        "%Y-%m-%d %H:%M:%S UTC", time.gmtime(released))))


def package(a):
    """scripts/package.sh makes football_VERSION_ARCH.deb: Section games, dependencies from
    the binary, a stripped and hardened game, every file dated to the changelog, the same
    bytes when made again, and lintian reports neither error nor warning."""
    deb = build_package(a)
    log("package:", deb)

    def field(name):
        return run(["dpkg-deb", "-f", deb, name])[1].strip()
    check(field("Section") == "games", "Section: %r" % field("Section"))
    depends = field("Depends")
    for lib in ("liballegro4.4", "libc6"):
        check(re.search(r"(^|, )%s \(>= " % re.escape(lib), depends), "Depends lacks %s: %r" % (lib, depends))
    check("\n " in field("Description"), "the description has no long part")

    tree = tempfile.mkdtemp(prefix="football-deb-")
    try:
        rc, out = run(["dpkg-deb", "-x", deb, tree])
        check(rc == 0, "dpkg-deb -x failed: %s" % out)
        game = os.path.join(tree, "usr/games/football")
        rc, elf = run(["readelf", "-W", "-h", "-l", "-d", "-S", "--dyn-syms", game])
        check(rc == 0, "readelf failed: %s" % elf)
        for what, pattern in (("position-independent", r"Type:\s+DYN"), ("read-only relocations", r"GNU_RELRO"),
                              ("bound at load", r"BIND_NOW"), ("stack-protected", r"__stack_chk_fail"),
                              ("fortified", r"__\w+_chk@")):
            check(re.search(pattern, elf), "the packaged game is not %s" % what)
        check(".debug_info" not in elf and ".symtab" not in elf, "the packaged game is not stripped")
    finally:
        shutil.rmtree(tree, ignore_errors=True)

    check_reproducible(a, deb)

    rc, out = run(["lintian", "--info", "--pedantic", "--fail-on", "error,warning", deb], timeout=300)
    report = "\n".join(l for l in out.splitlines() if not l.startswith("running with root"))
    log("lintian: status %d%s" % (rc, (":\n" + report) if report else ", nothing to report"))
    check(rc == 0 and not re.search(r"^[EW]: ", report, re.M), "lintian reports errors or warnings")


CASES = {f.__name__: f for f in (layout, validate, staged_game, package)}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("case", choices=sorted(CASES))
    p.add_argument("--source", required=True)
    p.add_argument("--build", required=True)
    p.add_argument("--package-build")
    p.add_argument("--shots")
    a = p.parse_args()
    return harness.report(lambda: CASES[a.case](a))


if __name__ == "__main__":
    sys.exit(main())
