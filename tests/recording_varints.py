"""A recording's varints (docs/replay-format.md), written and read, for the tests that craft
recordings (tests/sim) and those that read what the game wrote (tests/windowed)."""


def varint(v):
    out = bytearray()
    while v >= 0x80:
        out.append((v & 0x7F) | 0x80)
        v >>= 7
    out.append(v)
    return bytes(out)


def svarint(v):
    return varint((v << 1) ^ (v >> 63) if v >= 0 else ((-v) << 1) - 1)


def read_varint(data, pos):
    """The varint at pos: its value and the position after it."""
    v, shift = 0, 0
    while True:
        c = data[pos]
        pos += 1
        v |= (c & 0x7F) << shift
        shift += 7
        if not c & 0x80:
            return v, pos
