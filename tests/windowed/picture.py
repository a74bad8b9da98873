"""A screenshot of the game's window as RGB bytes, and the colour tests the windowed tests
read it with. Used through harness (Game.screenshot, and harness.is_white and the rest).

Standard library only.
"""

import re

from checks import check


class Picture:
    """A screenshot: width, height and RGB bytes."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        # P6, maxval 255: the header is four blank-separated fields.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        check(fields[0] == b"P6" and fields[3] == b"255", "unexpected picture format")
        w, h = int(fields[1]), int(fields[2])
        rgb = data[pos + 1:pos + 1 + w * h * 3]
        check(len(rgb) == w * h * 3, "short picture")
        return Picture(w, h, rgb)

    def ppm(self):
        """The picture as a binary PPM, as from_ppm reads it."""
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb

    def at(self, px, py):
        i = (py * self.width + px) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def count(self, predicate, x0, y0, x1, y1):
        """Pixels in [x0, x1) x [y0, y1) for which predicate(r, g, b) holds."""
        if isinstance(predicate, Colour):
            mask, w = predicate.mask(self), self.width
            return sum(mask.count(1, py * w + x0, py * w + x1) for py in range(y0, y1))
        return sum(1 for py in range(y0, y1) for px in range(x0, x1) if predicate(*self.at(px, py)))

    def where(self, colour):
        """The (x, y) of every pixel of the Colour, row by row."""
        return [divmod(m.start(), self.width)[::-1] for m in re.finditer(b"\x01", colour.mask(self))]

    def differing_pixels(self, other):
        check(self.width == other.width and self.height == other.height, "pictures differ in size")
        a, b = self.rgb, other.rgb
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


class Colour:
    """A colour test by each channel's range, r, g and b each (lowest, highest): called with
    (r, g, b) like any other test, and read over a whole picture at once by Picture.count and
    Picture.where, so that a test racing the match's clock reads a picture in milliseconds."""

    def __init__(self, r, g, b):
        self.ranges = (r, g, b)
        self.tables = [bytes(int(lo <= v <= hi) for v in range(256)) for lo, hi in self.ranges]

    def __call__(self, r, g, b):
        return all(lo <= c <= hi for c, (lo, hi) in zip((r, g, b), self.ranges))

    def mask(self, pic):
        """A byte a pixel, 1 where the pixel is of this colour and 0 elsewhere."""
        n = pic.width * pic.height
        bits = -1
        for channel, table in enumerate(self.tables):
            bits &= int.from_bytes(pic.rgb[channel::3].translate(table), "big")
        return bits.to_bytes(n, "big")


is_yellow = Colour((230, 255), (230, 255), (0, 60))
is_white = Colour((235, 255), (235, 255), (235, 255))


def is_grass(r, g, b):
    return g >= r + 25 and g >= b + 25


def grey_near(level, tolerance=14):
    # 16-bit colour keeps 5 or 6 bits per channel, so a grey comes back slightly tinted.
    near = (level - tolerance, level + tolerance)
    return Colour(near, near, near)
