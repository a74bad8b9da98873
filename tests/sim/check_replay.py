"""Recordings played back by football-sim --replay: a scripted match recorded with --record
gives its own trace again, line for line; and a table of damaged or foreign recordings
(cut at several points, a flipped byte, the wrong magic, a newer format, other data
files, a state hash that does not match) each gets its one-line message and its status,
and none crashes (the sanitizer build runs this too).

    python3 check_replay.py --sim PATH --data DIR
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

import simcheck
from simcheck import require

SEED = 5
TICKS = 2500


def chunks(data):
    """The magic and version, then (tag, payload) of every whole chunk."""
    head, pos, out = data[:12], 12, []
    while pos + 12 <= len(data):
        tag, n = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        out.append((tag, data[pos + 8:pos + 8 + n]))
        pos += 12 + n
    return head, out


def build(head, parts, whole=True):
    """The bytes of a recording from its chunks, every checksum made anew (the END chunk's
    CRC of the whole too, unless `whole` is false: of the magic, the version and each chunk
    before it without the chunk's own CRC)."""
    data, running = bytearray(head), zlib.crc32(head)
    for tag, payload in parts:
        if tag == b"END " and whole:
            payload = payload[:-4] + struct.pack("<I", running)
        body = tag + struct.pack("<I", len(payload)) + payload
        data += body + struct.pack("<I", zlib.crc32(body))
        running = zlib.crc32(body, running)
    return bytes(data)


def main():
    a = simcheck.arguments()
    sim, data = a.sim, a.data
    work = tempfile.mkdtemp(prefix="football-replay-")
    try:
        script = simcheck.write_temp(simcheck.varied_script(SEED, TICKS), folder=work)
        rec = os.path.join(work, "match.replay")
        status, live, err = simcheck.run(sim, ["--seed", SEED, "--data", data, "--script", script, "--record", rec])
        require(status == 0 and err == "", "recording: status %d, %r" % (status, err))
        with open(rec, "rb") as f:
            whole = f.read()
        live_lines = live.decode().splitlines()
        frames = sum('"ev":"frame"' in l for l in live_lines)
        require(frames >= 300, "the recorded match has only %d frames" % frames)

        def replay(name, content, extra=(), data_dir=data):
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                f.write(content)
            return simcheck.run(sim, ["--replay", path, "--data", data_dir] + list(extra))

        status, out, err = replay("whole.replay", whole)
        require(status == 0 and err == "", "the whole recording: status %d, %r" % (status, err))
        require(out == live, "the whole recording does not give the recorded match's trace")
        print("replay: %d frames, %d bytes recorded, the same trace again" % (frames, len(whole)))

        # Without --data the replay finds the game's files as the game does: FOOTBALL_DATA,
        # else data/ beside football-sim (here a copy of it, started from an empty folder).
        # No folder that holds them: one line naming where it looked, status 2.
        empty = os.path.join(work, "empty")
        beside = os.path.join(work, "bin")
        os.mkdir(empty)
        shutil.copytree(data, os.path.join(beside, "data"), ignore=shutil.ignore_patterns("wav", "icons"))
        own_sim = shutil.copy(sim, beside)
        env = {k: v for k, v in os.environ.items() if k != "FOOTBALL_DATA"}
        for why, program, extra_env, want_status in (
                ("FOOTBALL_DATA", sim, {"FOOTBALL_DATA": os.path.abspath(data)}, 0),
                ("beside football-sim", own_sim, {}, 0),
                ("FOOTBALL_DATA without the files", sim, {"FOOTBALL_DATA": empty}, 2)):
            p = subprocess.run([program, "--replay", rec], cwd=empty, env=dict(env, **extra_env),
                               capture_output=True, timeout=120)
            err = p.stderr.decode("utf-8", "replace")
            require(p.returncode == want_status, "replay without --data, %s: status %d, %r" % (why, p.returncode, err))
            if want_status == 0:
                require(p.stdout == live and err == "", "replay without --data, %s: another trace (%r)" % (why, err))
            else:
                require(err.count("\n") == 1 and "cannot find trovak.dat" in err and empty in err,
                        "replay without --data, %s: %r" % (why, err))

        # The golden traces stay the same with the recording on, and so do their replays.
        golden = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden")
        for name in sorted(n for n in os.listdir(golden) if n.endswith(".script")):
            path = os.path.join(golden, name)
            with open(path) as f:
                seed = [l.split(":")[1].strip() for l in f if l.startswith("# seed:")][0]
            with open(path[:-len(".script")] + ".trace", "rb") as f:
                stored = f.read()
            golden_rec = os.path.join(work, name + ".replay")
            status, out, err = simcheck.run(sim, ["--seed", seed, "--data", data, "--script", path,
                                                  "--record", golden_rec])
            require(status == 0 and out == stored, "%s recorded: the trace differs from the golden one" % name)
            status, out, err = simcheck.run(sim, ["--replay", golden_rec, "--data", data])
            require(status == 0 and out == stored, "%s replayed: status %d, the trace %s the golden one (%r)"
                    % (name, status, "is" if out == stored else "is not", err))
        print("replay: the golden traces recorded and replayed are the golden traces")
        # A run that ends inside a wait (the kick-off's, never given S) took ticks there.
        short = simcheck.write_temp("12\n", folder=work)
        short_rec = os.path.join(work, "short.replay")
        status, recorded, _ = simcheck.run(sim, ["--seed", 3, "--data", data, "--script", short, "--record", short_rec])
        status, replayed, err = simcheck.run(sim, ["--replay", short_rec, "--data", data])
        require(status == 0 and replayed == recorded and b'"reason":"script","tick":12' in replayed,
                "a run ended in the kick-off's wait replays as %r (%r)" % (replayed[-60:], err))

        head, parts = chunks(whole)
        tags = [t for t, _ in parts]
        require(tags[:2] == [b"HEAD", b"DATA"] and tags[-1] == b"END " and b"KEYS" in tags,
                "the chunks are %s" % tags)
        keys_ends, pos = [], 12  # where each KEYS chunk ends in the file
        for tag, payload in parts:
            pos += 12 + len(payload)
            if tag == b"KEYS":
                keys_ends.append(pos)
        first_keys = tags.index(b"KEYS")
        flipped = bytearray(whole)
        flipped[keys_ends[1] - 20] ^= 0x10
        # The first state hash (frame 100) closes the first KEYS chunk: its last byte.
        bad_hash = list(parts)
        tag, payload = bad_hash[first_keys]
        bad_hash[first_keys] = (tag, payload[:-1] + bytes([payload[-1] ^ 1]))
        retouched = list(parts)  # a chunk changed and given a checksum of its own again
        tag, payload = retouched[first_keys]
        retouched[first_keys] = (tag, payload[:-1] + bytes([payload[-1] ^ 1]))
        later = list(parts)
        later.insert(2, (b"XTRA", b"a chunk of a later version"))

        other_data = os.path.join(work, "other_data")
        shutil.copytree(data, other_data, ignore=shutil.ignore_patterns("wav", "icons"))
        with open(os.path.join(other_data, "players.txt"), "a") as f:
            f.write("\n")  # the same formation, but not the same file
        moved = os.path.join(work, "moved_data")
        shutil.copytree(data, moved, ignore=shutil.ignore_patterns("wav", "icons"))
        with open(os.path.join(moved, "players.txt")) as f:
            numbers = f.read().split()
        numbers[2] = str(int(numbers[2]) + 40)  # player 1 stands elsewhere
        with open(os.path.join(moved, "players.txt"), "w") as f:
            f.write(" ".join(numbers) + "\n")

        ends_early = "the recording ends early at frame "
        cases = [
            # (why, content, extra options, data folder, status, words of the message)
            ("an empty file", b"", (), data, 1, "not a football recording"),
            ("text", b"10 RIGHT\n20 S\n", (), data, 1, "not a football recording"),
            ("the wrong magic", b"FBREPLAZ" + whole[8:], (), data, 1, "not a football recording"),
            ("a newer format", whole[:8] + struct.pack("<I", 3) + whole[12:], (), data, 1,
             "format version 3, newer than this game reads (2)"),
            ("cut inside the magic", whole[:5], (), data, 1, "not a football recording"),
            ("cut inside the header", whole[:20], (), data, 1, "cut short before the match begins"),
            ("cut before the first poll", whole[:keys_ends[0] - 12 - len(parts[first_keys][1])], (), data, 4,
             ends_early + "0"),
            ("cut inside the second KEYS chunk", whole[:keys_ends[1] - 3], (), data, 4, ends_early + "100"),
            ("cut before the end record", whole[:keys_ends[-1]], (), data, 4, ends_early),
            ("cut inside the end record", whole[:-2], (), data, 4, ends_early),
            ("a flipped byte", bytes(flipped), (), data, 1, "damaged: the checksum of the chunk at byte"),
            ("a flipped byte in the end record", whole[:-5] + bytes([whole[-5] ^ 4]) + whole[-4:], (), data, 1,
             "damaged: the checksum"),
            ("a chunk with its own checksum made anew", build(head, retouched, whole=False), (), data, 1,
             "damaged: the checksum of the whole recording does not match"),
            ("a state hash that differs", build(head, bad_hash), (), data, 4,
             "the match goes astray from the recording at frame 100"),
            ("a chunk of a later version is skipped", build(head, later), (), data, 0, ""),
            ("other data files", whole, (), other_data, 1,
             "the data file players.txt differs from the one the match was recorded with (--force plays it anyway)"),
            ("other data files, forced, the same play", whole, ("--force",), other_data, 0, ""),
            ("other data files, forced, other play", whole, ("--force",), moved, 4,
             "the match goes astray from the recording at frame "),
        ]
        for n, (why, content, extra, data_dir, want_status, words) in enumerate(cases):
            status, out, err = replay("case%d.replay" % n, content, extra, data_dir)
            print("%-45s status %d  %s" % (why, status, err.strip()))
            require(status == want_status, "%s: status %d, not %d (%r)" % (why, status, want_status, err))
            if words:
                require(err.count("\n") == 1 and words in err, "%s: the message is %r" % (why, err))
            else:
                require(err == "", "%s: printed %r" % (why, err))
            if want_status == 4 and "ends early" in err:
                # played up to the damage: the recorded match's trace, but for its end line
                lines = out.decode().splitlines()
                require(lines[:-1] == live_lines[:len(lines) - 1], "%s: the trace left the recorded one" % why)
                require('"reason":"early"' in lines[-1] or '"reason":"esc"' in lines[-1],
                        "%s: the end line is %s" % (why, lines[-1]))
    except simcheck.Failure as e:
        print("FAIL:", e)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("replay: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
