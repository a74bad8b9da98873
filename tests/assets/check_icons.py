#!/usr/bin/env python3
"""The desktop's icon as the asset generator wrote it: each PNG is a valid RGBA picture
of its size showing a ball on a patch of grass with transparent corners, and the SVG,
drawn by librsvg at 48 and 256 pixels, shows the same picture as the PNGs.

    check_icons.py ICON_DIR
"""

import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SIZES = (48, 64, 128, 256)


class Failure(Exception):
    pass


def check(cond, msg):
    if not cond:
        raise Failure(msg)


def read_png(path):
    """(width, height, RGBA bytes) of an 8-bit RGBA PNG, every chunk's CRC checked."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s: not a PNG" % path)
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        check(zlib.crc32(kind + body) == crc, "%s: bad CRC in %s" % (path, kind))
        chunks[kind] = chunks.get(kind, b"") + body
        pos += 12 + length
    check(b"IEND" in chunks, "%s: no IEND" % path)
    w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    check((depth, colour, interlace) == (8, 6, 0), "%s: not 8-bit RGBA without interlace" % path)
    raw, stride, out, prev = zlib.decompress(chunks[b"IDAT"]), w * 4, bytearray(), bytearray(w * 4)
    check(len(raw) == h * (stride + 1), "%s: %d bytes of pixel data for %dx%d" % (path, len(raw), w, h))
    for y in range(h):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += row
        prev = row
    return w, h, bytes(out)


def pixel(rgba, w, x, y):
    i = (y * w + x) * 4
    return tuple(rgba[i:i + 4])


def check_png(path, size):
    w, h, rgba = read_png(path)
    check((w, h) == (size, size), "%s is %dx%d, not %dx%d" % (path, w, h, size, size))
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        check(pixel(rgba, w, x, y)[3] == 0, "%s: corner (%d, %d) is not transparent" % (path, x, y))
    # Grass between the ball and the centre circle, a black-and-white ball in the middle.
    r, g, b, a = pixel(rgba, w, size * 45 // 256, size // 2)
    check(a == 255 and g >= r + 40 and g >= b + 40, "%s: no grass at the left: %s" % (path, (r, g, b, a)))
    centre = [pixel(rgba, w, size // 2 + dx, size // 2 + dy) for dx in range(-size // 5, size // 5 + 1)
              for dy in range(-size // 5, size // 5 + 1)]
    light = sum(1 for p in centre if min(p[:3]) >= 170 and p[3] == 255)
    dark = sum(1 for p in centre if max(p[:3]) <= 90 and p[3] == 255)
    check(light > len(centre) // 3 and dark > len(centre) // 10,
          "%s: no black-and-white ball in the middle (%d light, %d dark of %d)" % (path, light, dark, len(centre)))
    return rgba


def check_svg(folder, pngs):
    tree = ET.parse(os.path.join(folder, "football.svg"))
    root = tree.getroot()
    check(root.tag == "{http://www.w3.org/2000/svg}svg", "football.svg: the root is %s" % root.tag)
    check(root.get("viewBox") == "0 0 256 256", "football.svg: viewBox %s" % root.get("viewBox"))
    with tempfile.TemporaryDirectory() as tmp:
        for size in (48, 256):
            out = os.path.join(tmp, "svg-%d.png" % size)
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out,
                            os.path.join(folder, "football.svg")], check=True, timeout=60)
            _, _, drawn = read_png(out)
            # Edges are smoothed a little differently; a missing or misplaced shape is not.
            off = sum(1 for i in range(0, len(drawn), 4)
                      if max(abs(drawn[i + k] - pngs[size][i + k]) for k in range(4)) > 64)
            print("svg at %d px: %d of %d pixels differ by more than 64 from the PNG" % (size, off, size * size))
            check(off <= size * size // 500, "the SVG at %d px differs from the PNG in %d pixels" % (size, off))


def main():
    folder = sys.argv[1]
    try:
        pngs = {size: check_png(os.path.join(folder, "football-%d.png" % size), size) for size in SIZES}
        check_svg(folder, pngs)
    except Failure as e:
        print("FAILED:", e)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
