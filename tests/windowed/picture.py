"""A screenshot of the game's window as RGB bytes, and the colour tests the windowed tests
read it with. Used through harness (Game.screenshot, and harness.is_white and the rest).

Standard library only.
"""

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

    def at(self, px, py):
        i = (py * self.width + px) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def count(self, predicate, x0, y0, x1, y1):
        """Pixels in [x0, x1) x [y0, y1) for which predicate(r, g, b) holds."""
        return sum(1 for py in range(y0, y1) for px in range(x0, x1) if predicate(*self.at(px, py)))

    def differing_pixels(self, other):
        check(self.width == other.width and self.height == other.height, "pictures differ in size")
        a, b = self.rgb, other.rgb
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def is_yellow(r, g, b):
    return r >= 230 and g >= 230 and b <= 60


def is_white(r, g, b):
    return r >= 235 and g >= 235 and b >= 235


def is_grass(r, g, b):
    return g >= r + 25 and g >= b + 25


def grey_near(level, tolerance=14):
    # 16-bit colour keeps 5 or 6 bits per channel, so a grey comes back slightly tinted.
    return lambda r, g, b: all(abs(c - level) <= tolerance for c in (r, g, b))
