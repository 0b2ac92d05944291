#!/usr/bin/env python3
"""The game's two pieces of music, written out as General MIDI files.

    tools/music/score.py OUTDIR      writes OUTDIR/menu.mid and OUTDIR/level.mid

Each piece is a list of sections (chords, one a bar, and how the band plays them). The tunes
are drawn bar by bar from each section's own rhythm cells with a fixed seed, so every bar is
written once and the output is the same on every run. Both pieces end on a dominant that
leads back into the first bar, and the last bar's ringing is folded onto the start by
scripts/make-assets, so the loop has no seam.
"""
import random
import struct
import sys
from pathlib import Path

TICKS = 480  # per quarter note

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6,
        "Gb": 6, "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
           "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14)}


def chord(name):
    """'F#m' -> (root pitch class, intervals)."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    return NOTE[root], QUALITY[name[len(root):]]


# ---- a small MIDI writer --------------------------------------------------------------------

def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel=0, program=None, volume=100, pan=64, reverb=40):
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick
        self.channel = channel
        self.meta(0, 0x03, name.encode())
        if program is not None:
            self.events.append((0, 1, bytes([0xC0 | channel, program])))
        for control, value in ((7, volume), (10, pan), (91, reverb), (93, 10)):
            self.events.append((0, 1, bytes([0xB0 | channel, control, value])))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + vlq(len(data)) + data))

    def note(self, tick, length, pitch, velocity):
        if not 0 <= pitch < 128:
            return
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((tick + max(1, length), 1, bytes([0x80 | self.channel, pitch, 0])))

    def control(self, tick, control, value):
        self.events.append((tick, 1, bytes([0xB0 | self.channel, control, max(0, min(127, value))])))

    def chunk(self, end):
        data, now = b"", 0
        for tick, _, ev in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += vlq(tick - now) + ev
            now = tick
        data += vlq(max(0, end - now)) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data


def write_midi(path, bpm, tracks, end):
    tempo = Track("tempo")
    tempo.meta(0, 0x51, struct.pack(">I", round(60_000_000 / bpm))[1:])
    tempo.meta(0, 0x58, bytes([4, 2, 24, 8]))
    body = b"".join(t.chunk(end) for t in [tempo] + tracks)
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks) + 1, TICKS)
    Path(path).write_bytes(header + body)


# ---- the writing ----------------------------------------------------------------------------

BAR = 4 * TICKS
EIGHTH = TICKS // 2


def near(pitch_class, around):
    """The pitch of class `pitch_class` closest to `around`."""
    base = around - (around - pitch_class) % 12
    return base if around - base <= 6 else base + 12


class Tune:
    """A melody line that moves mostly by step through the key, landing on chord tones."""

    def __init__(self, rng, scale, tonic, low, high, start):
        self.rng, self.scale, self.tonic = rng, scale, tonic
        self.low, self.high, self.pitch = low, high, start

    def in_key(self, low, high, tones):
        # A chord from outside the key (the major dominant in a minor key) brings its own note:
        # the scale's neighbours of it give way, the tonic apart, so passing notes never rub.
        scale = set(self.scale)
        for t in tones - self.scale:
            scale -= {(t - 1) % 12, (t + 1) % 12} - tones - {self.tonic}
            scale.add(t)
        return [p for p in range(low, high + 1) if p % 12 in scale]

    def next(self, tones, strong):
        pool = self.in_key(self.low, self.high, tones)
        if strong:
            pool = [p for p in pool if p % 12 in tones] or pool
        # Steps are likelier than leaps; the line leans back towards the middle of its range.
        middle = (self.low + self.high) / 2
        weights = []
        for p in pool:
            d = abs(p - self.pitch)
            w = {0: 0.6, 1: 3, 2: 4, 3: 2.2, 4: 2, 5: 1.2, 7: 0.8}.get(d, 0.15 if d < 10 else 0.02)
            w *= 1.0 / (1.0 + abs(p - middle) / 9)
            weights.append(w)
        self.pitch = weighted(self.rng, pool, weights)
        return self.pitch


def weighted(rng, items, weights):
    r = rng.random() * sum(weights)
    for item, w in zip(items, weights):
        r -= w
        if r <= 0:
            return item
    return items[-1]


def pick(rng, items):
    return items[int(rng.random() * len(items)) % len(items)]


def compose(piece):
    rng = random.Random(piece["seed"])
    tracks = {name: Track(name, **part) for name, part in piece["band"].items()}
    scale = {(piece["key"] + s) % 12 for s in piece["scale"]}
    bar = 0
    tunes = {}
    for section in piece["sections"]:
        cells = section.get("cells", [])
        play = section["play"]
        phrase_rhythm = [pick(rng, cells) for _ in range(2)] if cells else []
        for i, name in enumerate(section["chords"]):
            root, shape = chord(name)
            tones = {(root + s) % 12 for s in shape}
            at = bar * BAR
            last_of_phrase = i % 4 == 3
            for part, style in play.items():
                t = tracks[part]
                if style == "tune":
                    low, high = section.get("range", piece["range"])
                    tune = tunes.setdefault(part, Tune(rng, scale, piece["key"], low, high, (low + high) // 2))
                    tune.low, tune.high = low, high
                    # Half the bars keep the phrase's rhythm, half take a fresh cell: the tune
                    # has a shape without repeating itself.
                    rhythm = phrase_rhythm[i % 2] if rng.random() < 0.5 else pick(rng, cells)
                    if last_of_phrase:
                        rhythm = pick(rng, piece["cadences"])
                    pos = 0
                    for k, length in enumerate(rhythm):
                        if length < 0:  # a rest
                            pos -= length
                            continue
                        p = tune.next(tones, strong=pos % 4 == 0)
                        accent = 12 if pos % 4 == 0 else 0
                        t.note(at + pos * EIGHTH, length * EIGHTH - 20, p,
                               section.get("vel", 84) + accent + rng.random() * 10 - 5)
                        pos += length
                elif style == "pad":
                    for s in shape[:3]:
                        t.note(at, BAR - 30, near((root + s) % 12, piece["pad"]), section.get("padvel", 52))
                elif style == "arp":
                    order = pick(rng, [(0, 1, 2, 1, 3, 2, 1, 2), (0, 2, 1, 2, 3, 1, 2, 1),
                                       (0, 1, 2, 3, 2, 1, 2, 3), (0, 2, 3, 1, 2, 3, 1, 2)])
                    pitches = sorted(near((root + s) % 12, piece["arp"] + j * 3) for j, s in
                                     enumerate((shape + (12,))[:3])) + [near(root, piece["arp"] + 12)]
                    for k, idx in enumerate(order):
                        t.note(at + k * EIGHTH, EIGHTH * 2, pitches[idx], 58 + (10 if k % 4 == 0 else 0)
                               + rng.random() * 8)
                elif style == "ostinato":
                    # Driving sixteenths on the root and fifth, an accent pattern that shifts
                    # with the bar.
                    fifth = root + 7
                    for k in range(16):
                        p = near(root if k % 4 != 2 else fifth % 12, piece["ostinato"])
                        accent = 18 if k in (0, 3, 6, 10, 12) else 0
                        t.note(at + k * TICKS // 4, TICKS // 4 - 15, p, 50 + accent + rng.random() * 6)
                elif style == "bass":
                    b = near(root, piece["bass"])
                    pattern = pick(rng, [((0, 3), (3, 1), (4, 3), (7, 1)), ((0, 2), (2, 2), (4, 4)),
                                         ((0, 4), (4, 2), (6, 2)), ((0, 3), (3, 3), (6, 2))])
                    for k, (pos, length) in enumerate(pattern):
                        p = b if k % 2 == 0 else near((root + 7) % 12, piece["bass"])
                        t.note(at + pos * EIGHTH, length * EIGHTH - 20, p, 80 + rng.random() * 8)
                elif style == "bass_long":
                    t.note(at, BAR - 20, near(root, piece["bass"]), 70)
                elif style == "chords":
                    # Off-beat stabs.
                    for pos in pick(rng, [(1, 3, 5, 7), (1, 3, 4, 6), (2, 5, 7), (1, 2, 5, 6)]):
                        for s in shape[:3]:
                            t.note(at + pos * EIGHTH, EIGHTH - 30, near((root + s) % 12, piece["pad"] + 5),
                                   56 + rng.random() * 8)
                elif style in DRUMS:
                    DRUMS[style](t, at, rng, last_of_phrase)
            bar += 1
    length = bar * BAR
    return list(tracks.values()), length


def drums_light(t, at, rng, fill):
    for k in range(8):
        t.note(at + k * EIGHTH, 60, 70 if k % 2 else 82, 34 + (14 if k % 2 == 0 else 0) + rng.random() * 8)
    if fill:
        t.note(at + 7 * EIGHTH, 100, 54, 50)  # tambourine into the next phrase


def drums_pulse(t, at, rng, fill):
    for k in range(8):
        t.note(at + k * EIGHTH, 60, 42, 46 + (12 if k % 2 == 0 else 0) + rng.random() * 8)
    t.note(at, 120, 36, 92)
    t.note(at + 4 * EIGHTH, 120, 36, 84)
    if rng.random() < 0.4:
        t.note(at + 7 * EIGHTH, 120, 36, 70)


def drums_full(t, at, rng, fill):
    drums_pulse(t, at, rng, False)
    t.note(at + 2 * EIGHTH, 120, 38, 80)
    t.note(at + 6 * EIGHTH, 120, 38, 84 if not fill else 60)
    if fill:
        for k, tom in enumerate((50, 48, 47, 45)):
            t.note(at + 6 * EIGHTH + k * TICKS // 4, 100, tom, 76 + k * 4)


def drums_timpani(t, at, rng, fill):
    t.note(at, TICKS * 2, 41, 70)
    if fill:
        for k in range(4):
            t.note(at + 6 * EIGHTH + k * TICKS // 4, 100, 41, 50 + k * 10)


DRUMS = {"light": drums_light, "pulse": drums_pulse, "full": drums_full, "timpani": drums_timpani}

# Rhythm cells in eighths (negative: a rest); cadences close a four-bar phrase.
FLOWING = [(2, 1, 1, 2, 2), (3, 1, 2, 2), (1, 1, 2, 1, 1, 2), (2, 2, 1, 1, 2), (4, 2, 2), (2, 1, 1, 4)]
SINGING = [(4, 2, 2), (3, 1, 4), (2, 2, 4), (6, 2), (2, 4, 2)]
DRIVING = [(1, 1, 2, 1, 1, 2), (2, 1, 1, 2, 1, 1), (1, 1, 1, 1, 2, 2), (3, 3, 2), (2, 2, 1, 1, 1, 1)]
CADENCES = [(2, 6), (3, 1, 4), (8,), (2, 2, 4), (4, -4)]

MENU = {
    # A harbour morning: a harp and guitar turning over, a flute on top, strings under.
    "seed": 1907, "bpm": 92, "key": NOTE["D"], "scale": (0, 2, 4, 5, 7, 9, 11),
    "range": (69, 86), "pad": 62, "arp": 57, "bass": 38, "cadences": CADENCES,
    "band": {
        "flute": dict(channel=0, program=73, volume=92, pan=70, reverb=60),
        "oboe": dict(channel=1, program=68, volume=84, pan=54, reverb=60),
        "harp": dict(channel=2, program=46, volume=84, pan=40, reverb=50),
        "guitar": dict(channel=3, program=24, volume=78, pan=88, reverb=40),
        "strings": dict(channel=4, program=49, volume=72, pan=64, reverb=70),
        "bass": dict(channel=5, program=32, volume=86, pan=64, reverb=20),
        "drums": dict(channel=9, volume=60, pan=64, reverb=30),
    },
    "sections": [
        {"chords": ["D", "Bm", "G", "A", "D", "F#m", "G", "A"],
         "cells": SINGING, "play": {"harp": "arp", "strings": "pad", "bass": "bass_long", "flute": "tune"},
         "vel": 70, "padvel": 44},
        {"chords": ["G", "D", "Em", "A", "Bm", "G", "Em", "A7"],
         "cells": FLOWING, "play": {"guitar": "arp", "strings": "pad", "bass": "bass", "flute": "tune",
                                    "drums": "light"}, "vel": 78},
        {"chords": ["D", "Bm", "G", "A", "Bm", "F#m", "Gmaj7", "A"], "range": (74, 93),
         "cells": FLOWING, "play": {"harp": "arp", "guitar": "arp", "strings": "pad", "bass": "bass",
                                    "flute": "tune", "oboe": "tune", "drums": "light"}, "vel": 80},
        {"chords": ["Bm", "G", "D", "A", "Bm", "G", "Em", "F#"], "range": (62, 79),
         "cells": SINGING, "play": {"harp": "arp", "strings": "pad", "bass": "bass_long", "oboe": "tune"},
         "vel": 76, "padvel": 58},
        {"chords": ["G", "A", "Bm", "Asus4"],
         "cells": SINGING, "play": {"guitar": "arp", "strings": "pad", "bass": "bass", "flute": "tune"},
         "vel": 72},
    ],
}

LEVEL = {
    # Under way: strings driving sixteenths, horns with the tune, a steady kit; a calmer middle
    # and a last climb before it comes round again.
    "seed": 2211, "bpm": 116, "key": NOTE["E"], "scale": (0, 2, 3, 5, 7, 8, 10),
    "range": (60, 77), "pad": 59, "arp": 64, "bass": 40, "ostinato": 52, "cadences": CADENCES,
    "band": {
        "horn": dict(channel=0, program=60, volume=96, pan=60, reverb=50),
        "trumpet": dict(channel=1, program=56, volume=76, pan=72, reverb=50),
        "ostinato": dict(channel=2, program=48, volume=80, pan=40, reverb=40),
        "strings": dict(channel=3, program=49, volume=76, pan=88, reverb=60),
        "piano": dict(channel=4, program=0, volume=70, pan=70, reverb=50),
        "bass": dict(channel=5, program=33, volume=92, pan=64, reverb=15),
        "timpani": dict(channel=6, program=47, volume=80, pan=64, reverb=40),
        "drums": dict(channel=9, volume=76, pan=64, reverb=25),
    },
    "sections": [
        {"chords": ["Em", "Em", "C", "D"], "play": {"ostinato": "ostinato", "timpani": "timpani"}},
        {"chords": ["Em", "C", "G", "D", "Em", "C", "Am", "B"], "cells": DRIVING,
         "play": {"ostinato": "ostinato", "bass": "bass", "horn": "tune", "drums": "pulse"}, "vel": 82},
        {"chords": ["C", "G", "D", "Em", "C", "G", "Am", "B7"], "cells": SINGING,
         "play": {"ostinato": "ostinato", "strings": "pad", "bass": "bass", "horn": "tune",
                  "drums": "pulse"}, "vel": 80},
        {"chords": ["G", "D", "Em", "C", "G", "D", "C", "D"], "cells": FLOWING, "range": (67, 84),
         "play": {"piano": "arp", "strings": "pad", "bass": "bass", "trumpet": "tune", "drums": "full"},
         "vel": 84},
        {"chords": ["Em", "C", "G", "D", "Am", "Em", "F", "B"], "cells": DRIVING,
         "play": {"ostinato": "ostinato", "strings": "chords", "bass": "bass", "horn": "tune",
                  "drums": "full", "timpani": "timpani"}, "vel": 90},
        {"chords": ["C", "Am", "Em", "D", "C", "Am", "F", "B"], "cells": SINGING, "range": (64, 81),
         "play": {"piano": "arp", "strings": "pad", "bass": "bass_long", "trumpet": "tune"},
         "vel": 72, "padvel": 60},
        {"chords": ["Em", "C", "G", "D", "Em", "C", "Am", "B"], "cells": FLOWING,
         "play": {"ostinato": "ostinato", "strings": "pad", "bass": "bass", "horn": "tune",
                  "drums": "pulse"}, "vel": 86},
        {"chords": ["C", "D", "Bm", "Em", "C", "D", "B", "B7"], "cells": DRIVING, "range": (64, 84),
         "play": {"ostinato": "ostinato", "strings": "chords", "piano": "arp", "bass": "bass",
                  "horn": "tune", "trumpet": "tune", "drums": "full", "timpani": "timpani"}, "vel": 92},
    ],
}


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    for name, piece in (("menu", MENU), ("level", LEVEL)):
        tracks, length = compose(piece)
        # Three seconds past the last bar so the synthesiser renders the ringing that
        # make-assets folds back onto the start.
        tail = round(3 * piece["bpm"] / 60 * TICKS)
        write_midi(out / f"{name}.mid", piece["bpm"], tracks, length + tail)
        seconds = length / TICKS * 60 / piece["bpm"]
        (out / f"{name}.len").write_text(f"{seconds:.6f}\n")
        print(f"score: {name}: {length // BAR} bars, {seconds:.1f} s")


if __name__ == "__main__":
    main()
