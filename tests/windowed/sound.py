"""The game's sound as the windowed tests hear it: ALSA's default device made a file that
the game plays into, that file read back as samples, and the loud stretches in them.
harness.py hands these on to the tests."""

import array
import os
import sys

# ALSA's default PCM becomes a file: the plug converts whatever Allegro's ALSA driver
# asks for to one known format, so the capture can be read back as 16-bit stereo.
# The control and the raw MIDI device point at a card that does not exist, so that
# Allegro's mixer set-up and its MIDI probe fail quietly instead of having ALSA print
# its configuration errors on the game's standard error.
ASOUNDRC = """\
pcm.!default {{
    type plug
    slave {{ pcm "football_capture"; format S16_LE; channels 2; rate {rate} }}
}}
pcm.football_capture {{
    type file
    slave.pcm "null"
    file "{capture}"
    format "raw"
}}
ctl.!default {{ type hw; card 31 }}
rawmidi.!default {{ type hw; card 31 }}
"""
RATE = 44100
CHANNELS = 2


def read_capture(path):
    """The captured output as 16-bit samples (channels interleaved); none before the
    game has played anything."""
    samples = array.array("h")
    if os.path.exists(path):
        with open(path, "rb") as f:
            data = f.read()
        samples.frombytes(data[:len(data) - len(data) % 2])
        if sys.byteorder != "little":
            samples.byteswap()
    return samples


def loud_blocks(samples, threshold=1000, block_seconds=0.05):
    """For each 50 ms block of the capture, whether its peak reaches the threshold."""
    n = int(RATE * block_seconds) * CHANNELS
    out = []
    for i in range(0, len(samples) - n + 1, n):
        block = samples[i:i + n]
        out.append(max(block) >= threshold or min(block) <= -threshold)
    return out


def bursts(blocks, gap_blocks):
    """Runs of loud blocks, joined across gaps shorter than gap_blocks: (first, last) pairs."""
    runs, start, last = [], None, None
    for i, loud in enumerate(blocks):
        if not loud:
            continue
        if start is None:
            start = i
        elif i - last > gap_blocks:
            runs.append((start, last))
            start = i
        last = i
    if start is not None:
        runs.append((start, last))
    return runs
