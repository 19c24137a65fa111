#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
"""Writes the program's warning signals and the брейн-ринг's signals as 16-bit mono WAV files.

    python3 resources/sounds/make_signals.py [folder]

The signals are synthesised here, from nothing but sine waves, so the output is the same on
every run and every machine. The files are kept in the repository beside this script; run it
again after changing a signal.

signal1.wav  before the main time: two short high beeps, 0.4 s
signal2.wav  at the main time: three rising chime notes, 1.0 s
signal3.wav  at the end of the extra time: a low gong, 2.5 s

The брейн-ринг's signals start at their first sample, so that a press is heard at once:
ring_start.wav  «Время»: a bright rising pair of notes, 0.5 s
ring_press.wav  a team pressed: one loud bell-like strike, 0.6 s
ring_false.wav  a false start: a low buzzing square-ish tone, falling twice, 0.7 s
ring_beep.wav   each of the last seconds: one short high beep, 0.12 s
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
PEAK = 0.7  # about -3 dBFS: loud enough for a room, with room left for the mixer


def silence(seconds):
    return [0.0] * round(seconds * RATE)


def envelope(i, count, attack, release):
    """Linear rise and fall at the ends of a note, so that no note starts or stops with a click."""
    a = round(attack * RATE)
    r = round(release * RATE)
    if i < a:
        return i / a
    if i >= count - r:
        return (count - 1 - i) / r
    return 1.0


def note(frequency, seconds, attack, release, decay, overtone, overtone_level):
    """A tone with one overtone, shaped by the envelope and an exponential decay per second."""
    count = round(seconds * RATE)
    return [
        envelope(i, count, attack, release)
        * math.exp(-decay * i / RATE)
        * (math.sin(2 * math.pi * frequency * i / RATE)
           + overtone_level * math.sin(2 * math.pi * overtone * frequency * i / RATE))
        for i in range(count)
    ]


def beep(frequency, seconds):
    return note(frequency, seconds, 0.01, 0.02, 0.0, 2.0, 0.25)


def chime(frequency, seconds):
    """A struck note: quick attack, a slow fall, a faint octave above."""
    return note(frequency, seconds, 0.005, 0.05, 4.0, 2.01, 0.3)


# The partials of a gong are not harmonic: (ratio to the fundamental, level, decay per second).
GONG_PARTIALS = [
    (1.00, 1.00, 1.2),
    (1.47, 0.65, 1.6),
    (2.09, 0.55, 2.0),
    (2.56, 0.40, 2.6),
    (3.37, 0.30, 3.2),
    (4.19, 0.22, 4.0),
    (5.43, 0.15, 5.5),
]


def gong(frequency, seconds):
    count = round(seconds * RATE)
    samples = []
    for i in range(count):
        t = i / RATE
        value = sum(
            level * math.exp(-decay * t) * math.sin(2 * math.pi * ratio * frequency * t)
            for ratio, level, decay in GONG_PARTIALS
        )
        samples.append(envelope(i, count, 0.004, 0.3) * value)
    return samples


def strike(frequency, seconds):
    """A hard attack with no delay before it: heard the moment it starts."""
    return note(frequency, seconds, 0.001, 0.05, 5.0, 2.76, 0.45)


def buzz(frequency, seconds):
    """A rough tone of odd harmonics, unlike every other signal."""
    count = round(seconds * RATE)
    return [
        envelope(i, count, 0.002, 0.03)
        * sum(math.sin(2 * math.pi * k * frequency * i / RATE) / k for k in (1, 3, 5, 7))
        for i in range(count)
    ]


def mix(length, *notes):
    """Lays each (start in seconds, samples) over a silence of the given length."""
    out = silence(length)
    for start, samples in notes:
        offset = round(start * RATE)
        for i, value in enumerate(samples[: len(out) - offset]):
            out[offset + i] += value
    return out


def write(path, samples):
    scale = PEAK / max(abs(v) for v in samples)
    frames = b"".join(struct.pack("<h", round(v * scale * 32767)) for v in samples)
    with wave.open(path, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(frames)


SIGNALS = {
    "signal1.wav": lambda: mix(0.4, (0.0, beep(1175, 0.15)), (0.25, beep(1175, 0.15))),
    "signal2.wav": lambda: mix(
        1.0, (0.0, chime(784, 0.6)), (0.2, chime(988, 0.6)), (0.4, chime(1175, 0.6))
    ),
    "signal3.wav": lambda: gong(196, 2.5),
    "ring_start.wav": lambda: mix(0.5, (0.0, beep(1319, 0.18)), (0.2, beep(1760, 0.28))),
    "ring_press.wav": lambda: strike(880, 0.6),
    "ring_false.wav": lambda: mix(0.7, (0.0, buzz(220, 0.3)), (0.35, buzz(165, 0.35))),
    "ring_beep.wav": lambda: beep(1568, 0.12),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in SIGNALS.items():
        write(os.path.join(folder, name), make())


if __name__ == "__main__":
    main()
