"""Recordings that try to hurt the reader or never end, played by football-sim --replay:
files that are no files (a pipe with no writer, a pipe full of zeros, a link to a pipe, a
folder), a 2 GB sparse file, chunk lengths crafted past every limit or past the end of a
whole recording, waits of 2^31 polls a thousand times, a jump of the clock past what a
match holds, an end record that claims fewer frames than are played, and a key changed
after the last state hash (found by the final state hash of format 2, unchecked in format
1). Each gets its status and its one-line message, at once; the sanitizer build runs this
too. And --record onto a link writes its file, onto a pipe is refused.

    python3 check_damaged_recordings.py --sim PATH --data DIR
"""

import os
import shutil
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import simcheck  # noqa: E402
from check_replay import build, chunks  # noqa: E402
from recording_varints import read_varint, svarint, varint  # noqa: E402
from simcheck import require

SEED = 7


def entries(payload):
    """(op, start, end, numbers) of each entry of a KEYS chunk, the numbers as stored (a
    signed one zigzagged)."""
    out, pos = [], 0
    while pos < len(payload):
        op, start = payload[pos], pos
        pos += 1
        kind = op & ~1
        count = {0x10: 1, 0x20: 2, 0x30: 2, 0x50: 3, 0x60: 1}.get(kind)
        nums = []
        if kind == 0x40:
            v, pos = read_varint(payload, pos)
            nums = [v, payload[pos:pos + 4]]
            pos += 4
        else:
            for _ in range(count):
                v, pos = read_varint(payload, pos)
                nums.append(v)
        out.append((op, start, pos, nums))
    return out


def main():
    a = simcheck.arguments()
    sim, data = a.sim, a.data
    work = tempfile.mkdtemp(prefix="football-damaged-")
    held = []  # descriptors kept open while the cases run
    try:
        # A short match (no state hash: under 100 frames) and a longer one, recorded.
        script = simcheck.write_temp("3\n2 S\n30 RIGHT\n20 RIGHT UP\n15 LEFT\n", folder=work)
        short = os.path.join(work, "short.replay")
        status, _, err = simcheck.run(sim, ["--seed", SEED, "--data", data, "--script", script, "--record", short])
        require(status == 0 and err == "", "recording the short match: %d %r" % (status, err))
        long_script = simcheck.write_temp(simcheck.varied_script(SEED, 900), folder=work)
        longer = os.path.join(work, "long.replay")
        status, _, err = simcheck.run(sim, ["--seed", SEED, "--data", data, "--script", long_script,
                                            "--record", longer])
        require(status == 0 and err == "", "recording the long match: %d %r" % (status, err))
        with open(short, "rb") as f:
            short_bytes = f.read()
        with open(longer, "rb") as f:
            long_bytes = f.read()
        head, parts = chunks(long_bytes)
        s_head, s_parts = chunks(short_bytes)

        def write(name, content):
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                f.write(content)
            return path

        def with_end(parts, frames=None, ticks=None):
            """The chunks with the end record's frames or ticks changed."""
            out = []
            for tag, payload in parts:
                if tag == b"END ":
                    f, pos = read_varint(payload, 0)
                    t, pos = read_varint(payload, pos)
                    payload = varint(f if frames is None else frames) + varint(t if ticks is None else ticks) + payload[pos:]
                out.append((tag, payload))
            return out

        # Files that are no files.
        pipe = os.path.join(work, "pipe.replay")
        os.mkfifo(pipe)
        zeros = os.path.join(work, "zeros.replay")  # a pipe with a writer and 64 KB of zeros in it
        os.mkfifo(zeros)
        fd = os.open(zeros, os.O_RDWR | os.O_NONBLOCK)
        held.append(fd)
        os.write(fd, bytes(65536))
        link = os.path.join(work, "link.replay")
        os.symlink(pipe, link)
        folder = os.path.join(work, "folder.replay")
        os.mkdir(folder)
        sparse = os.path.join(work, "sparse.replay")
        with open(sparse, "wb") as f:
            f.truncate(2000000000)
        small_sparse = os.path.join(work, "small_sparse.replay")
        with open(small_sparse, "wb") as f:
            f.truncate(4 << 20)

        # Crafted lengths.
        huge_len = long_bytes[:12] + b"HEAD" + struct.pack("<I", 0xFFFFFFF0) + long_bytes[20:]
        big_keys = list(parts)
        big_keys.insert(2, (b"KEYS", b"\x10\x01" * ((5 << 20) // 2)))  # 5 MB of one-poll runs
        past_end = bytearray(long_bytes)  # a whole recording whose second KEYS chunk's length is damaged
        pos, seen = 12, 0
        for tag, payload in parts:
            if tag == b"KEYS":
                seen += 1
                if seen == 2:
                    past_end[pos + 4:pos + 8] = struct.pack("<I", len(long_bytes))
            pos += 12 + len(payload)

        # Waits that never end: 2^31 - 1 polls of the kick-off's wait, a thousand times, with
        # checksums right, with no end record and with one that claims 100 ticks.
        endless_keys = (b"\x11" + varint(2147483647)) * 1000
        endless = build(s_head, s_parts[:2] + [(b"KEYS", endless_keys)])
        endless_end = build(s_head, s_parts[:2] + [(b"KEYS", endless_keys)] +
                            with_end([p for p in s_parts if p[0] == b"END "], ticks=100))
        # The clock jumping at the kick-off's wait: three polls of two thousand million ticks.
        jump = build(s_head, s_parts[:2] + [(b"KEYS", (b"\x21" + svarint(2000000000) + varint(0) +
                                                        b"\x21" + svarint(0) + varint(0)) * 3)])
        # An end record that says the match ran 150 frames where it ran more.
        fewer_frames = build(head, with_end(parts, frames=150))

        # A key changed after the last state hash: the short match has none; LEFT is let go
        # for its last 15 ticks.
        changed = []
        for tag, payload in s_parts:
            if tag == b"KEYS":
                es = [e for e in entries(payload) if e[0] & ~1 in (0x20, 0x30) and e[3][1] == 1]
                require(es, "the short match has no poll with LEFT alone held")
                op, start, end, (t, keys) = es[-1]
                payload = payload[:start] + bytes([op]) + varint(t) + varint(0) + payload[end:]
            changed.append((tag, payload))
        tail_v2 = build(s_head, changed)
        v1_head = s_head[:8] + struct.pack("<I", 1)
        tail_v1 = build(v1_head, [(t, p[:-8] + p[-4:] if t == b"END " else p) for t, p in changed])
        whole_v1 = build(v1_head, [(t, p[:-8] + p[-4:] if t == b"END " else p) for t, p in s_parts])

        ends_early = "the recording ends early at frame "
        cases = [
            # (why, path, status, the message after "PATH: ")
            ("a pipe with no writer", pipe, 1, "not a football recording: it is a pipe, not a file"),
            ("a pipe full of zeros", zeros, 1, "not a football recording: it is a pipe, not a file"),
            ("a link to a pipe", link, 1, "not a football recording: it is a pipe, not a file"),
            ("a folder", folder, 1, "not a football recording: it is a folder, not a file"),
            ("a missing file", os.path.join(work, "none.replay"), 1, "cannot be read: No such file or directory"),
            ("a sparse file of 2 GB", sparse, 1,
             "not a football recording: it holds 2000000000 bytes, more than any recording (8388608)"),
            ("4 MB of zeros", small_sparse, 1, "not a football recording"),
            ("a chunk length of 4 GB", write("huge_len.replay", huge_len), 1,
             "damaged: the chunk at byte 12 claims 4294967280 bytes, more than any recording's chunk holds"),
            ("a KEYS chunk of 5 MB", write("big_keys.replay", build(head, big_keys)), 1,
             "more than any recording's chunk holds"),
            ("a length past the end of a whole recording", write("past_end.replay", bytes(past_end)), 1,
             "runs past the end of the recording"),
            ("a cut recording still ends early", write("cut.replay", long_bytes[:-30]), 4, ends_early),
            ("2^31 polls of a wait, a thousand times", write("endless.replay", endless), 1,
             "damaged: its polls take 2147483647000 ticks, more than any match holds"),
            ("the same, its end record at 100 ticks", write("endless_end.replay", endless_end), 1,
             "damaged: its polls take 2147483647000 ticks, more than its end record says (100)"),
            ("the clock jumping past what a match holds", write("jump.replay", jump), 4,
             "the match goes astray from the recording at frame 0"),
            ("an end record of fewer frames", write("fewer.replay", fewer_frames), 4,
             "the match goes astray from the recording at frame 151"),
            ("a key changed after the last hash", write("tail_v2.replay", tail_v2), 4,
             "the match goes astray from the recording after its last state hash: "),
            ("format 1: the same tail unchecked", write("tail_v1.replay", tail_v1), 0, ""),
            ("format 1, whole, still read", write("whole_v1.replay", whole_v1), 0, ""),
        ]
        for why, path, want_status, words in cases:
            start = time.monotonic()
            status, out, err = simcheck.run(sim, ["--replay", path, "--data", data, "--trace", os.devnull], timeout=60)
            took = time.monotonic() - start
            print("%-45s status %d  %.1f s  %s" % (why, status, took, err.strip().replace(work, "")))
            require(status == want_status, "%s: status %d, not %d (%r)" % (why, status, want_status, err))
            if words:
                require(err.count("\n") == 1 and err.startswith("football-sim: %s: " % path) and words in err,
                        "%s: the message is %r" % (why, err))
            else:
                require(err == "", "%s: printed %r" % (why, err))

        # football-sim --record writes through a link to its file, and refuses a pipe (an
        # open that waited for a reader would hang here) before the match.
        target = os.path.join(work, "target.replay")
        with open(target, "wb") as f:
            f.write(b"old")
        rec_link = os.path.join(work, "rec_link.replay")
        os.symlink(target, rec_link)
        status, _, err = simcheck.run(sim, ["--seed", SEED, "--data", data, "--script", script, "--record", rec_link,
                                            "--trace", os.devnull], timeout=60)
        with open(target, "rb") as f:
            require(status == 0 and f.read() == short_bytes and os.path.islink(rec_link),
                    "--record onto a link: status %d, %r" % (status, err))
        status, _, err = simcheck.run(sim, ["--seed", SEED, "--data", data, "--script", script, "--record", pipe,
                                            "--trace", os.devnull], timeout=60)
        require(status == 2 and err == "football-sim: cannot write the recording %s: it is a pipe, not a file\n" % pipe,
                "--record onto a pipe: status %d, %r" % (status, err))
        under_a_file = os.path.join(target, "x.replay")  # the system's own reason, said as it says it
        status, _, err = simcheck.run(sim, ["--seed", SEED, "--data", data, "--script", script, "--record", under_a_file,
                                            "--trace", os.devnull], timeout=60)
        require(status == 2 and err == "football-sim: cannot write the recording %s: Not a directory\n" % under_a_file,
                "--record under a file: status %d, %r" % (status, err))
        print("--record: written through a link, a pipe and a path under a file refused")
    except simcheck.Failure as e:
        print("FAIL:", e)
        return 1
    finally:
        for fd in held:
            os.close(fd)
        shutil.rmtree(work, ignore_errors=True)
    print("damaged recordings: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
