#!/usr/bin/env python3
"""Writes the drum example's three sounds beside this file: kick.wav, snare.wav and hat.wav,
16-bit mono at 22050 Hz. The noise comes from a fixed generator, so every run writes the same files."""
import math
import struct
import wave
from pathlib import Path

RATE = 22050


def render(seconds, decay, shape):
    """Samples whose value at time t is shape(t) under an envelope falling by `decay` per sample."""
    samples, envelope = [], 1.0
    for i in range(int(seconds * RATE)):
        samples.append(round(max(-1.0, min(1.0, shape(i / RATE))) * envelope * 20000))
        envelope *= decay
    return samples


class Noise:
    def __init__(self):
        self.seed = 1

    def __call__(self):
        self.seed = (self.seed * 75 + 74) % 65537
        return self.seed / 32768 - 1


def main():
    noise = Noise()
    sounds = {
        # A tone whose pitch falls from about 160 Hz to 55 Hz.
        "kick": render(0.25, 0.9996, lambda t: math.sin(2 * math.pi * (55 * t + 9 * (1 - 1 / (1 + 40 * t))))),
        "snare": render(0.18, 0.9993, lambda t: noise() * 0.7 + math.sin(2 * math.pi * 190 * t) * 0.3),
        "hat": render(0.05, 0.998, lambda t: noise() * 0.5),
    }
    for name, samples in sounds.items():
        with wave.open(str(Path(__file__).with_name(f"{name}.wav")), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(struct.pack(f"<{len(samples)}h", *samples))


if __name__ == "__main__":
    main()
