#!/usr/bin/env python3
"""Writes the decal textures of the weapons library to assets/textures/: the marks shots, blasts and beams
leave on what they hit, one for each kind of surface.

    python3 scripts/textures/make_decals.py          # writes the textures beside the others
    python3 scripts/textures/make_decals.py --check  # fails when a written texture is out of date

decal_metal    a bright scar: a dark dent ringed by scraped, shining metal
decal_wood     a splintered hole: dark, with splinters torn out along the grain
decal_stone    a chipped crater: grey, with a ragged edge and dust around it
decal_ground   a puff of dirt: a dark pit with clods thrown round it
decal_scorch   a blast's scorch: soft black soot with a ragged rim
decal_burn     a beam's burn: a glowing core in a charred ring

Each is white-free RGBA art drawn from noise and shapes, the same bytes on every run (seeded). Edit this script
and run it again rather than the PNG files.
"""

import argparse
import math
import random
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "textures"
SIZE = 64


def png(pixels, size):
    """PNG bytes of `pixels` (rows of (r, g, b, a) tuples, 0..255)."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Noise:
    """Smooth value noise on a grid of `cells`, wrapping round, seeded."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g = self.grid
        n = self.cells
        a, b = g[y0 % n][x0 % n], g[y0 % n][(x0 + 1) % n]
        c, d = g[(y0 + 1) % n][x0 % n], g[(y0 + 1) % n][(x0 + 1) % n]
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy


def clamp(x, lo=0.0, hi=1.0):
    return max(lo, min(hi, x))


def smooth(edge0, edge1, x):
    t = clamp((x - edge0) / (edge1 - edge0))
    return t * t * (3 - 2 * t)


def draw(shade):
    """A texture from `shade(r, angle, u, v)` -> (r, g, b, a) floats 0..1, r the distance from the centre (1 at
    the edge of the square's inscribed circle)."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
            dx, dy = u * 2 - 1, v * 2 - 1
            r = math.hypot(dx, dy)
            angle = math.atan2(dy, dx)
            c = shade(r, angle, u, v)
            row.append(tuple(int(round(clamp(ch) * 255)) for ch in c))
        rows.append(row)
    return png(rows, SIZE)


def metal():
    n = Noise(11, 8)
    streak = Noise(12, 24)

    def shade(r, a, u, v):
        around = a / (2 * math.pi) + 0.5
        edge = 0.62 + 0.14 * n.at(around, 0.5)
        dent = smooth(0.34, 0.24, r)
        heat = smooth(0.5, 0.3, r) * (1 - dent)
        scrape = smooth(edge, edge - 0.15, r) * (1 - smooth(0.5, 0.3, r)) * smooth(0.55, 0.8, streak.at(around, r))
        grey = 0.06 * dent + 0.22 * heat + 0.92 * scrape
        alpha = max(dent, heat * 0.85, scrape * 0.8)
        return grey * 0.95, grey * 0.97, grey * 1.05, alpha
    return draw(shade)


def wood():
    n = Noise(21, 6)
    rng = random.Random(22)
    spikes = [(rng.uniform(-0.5, 0.5) + (math.pi if i % 2 else 0), rng.uniform(0.55, 0.95)) for i in range(7)]

    def shade(r, a, u, v):
        hole = smooth(0.3, 0.18, r)
        splinter = 0.0
        for angle, reach in spikes:
            d = abs(math.atan2(math.sin(a - angle), math.cos(a - angle)))
            width = 0.22 * (1 - r / reach)
            if r < reach and d < width:
                splinter = max(splinter, smooth(width, 0, d) * smooth(reach, reach * 0.6, r))
        rough = 0.8 + 0.2 * n.at(u, v)
        alpha = max(hole, splinter * 0.85)
        light = 0.08 * hole + (1 - hole) * 0.45 * rough
        return light * 1.0, light * 0.72, light * 0.45, alpha
    return draw(shade)


def stone():
    n = Noise(31, 7)
    grain = Noise(32, 20)

    def shade(r, a, u, v):
        edge = 0.46 + 0.18 * n.at(a / (2 * math.pi) + 0.5, 0.3)
        pit = smooth(0.24, 0.12, r)
        crater = smooth(edge, edge - 0.1, r) * (1 - pit)
        dust = smooth(0.95, edge, r) * (1 - smooth(edge, edge - 0.1, r)) * smooth(0.45, 0.7, grain.at(u, v))
        g = 0.08 * pit + (0.24 + 0.1 * grain.at(u * 2, v * 2)) * crater + 0.78 * dust
        alpha = max(pit, crater * 0.95, dust * 0.55)
        return g, g * 0.98, g * 0.95, alpha
    return draw(shade)


def ground():
    n = Noise(41, 6)
    clods = Noise(42, 18)

    def shade(r, a, u, v):
        edge = 0.35 + 0.15 * n.at(a / (2 * math.pi) + 0.5, 0.7)
        pit = smooth(edge, edge - 0.15, r)
        scatter = smooth(0.98, 0.4, r) * smooth(0.62, 0.75, clods.at(u, v))
        alpha = max(pit * 0.9, scatter * 0.8)
        dark = 0.14 + 0.1 * (1 - pit)
        return dark * 1.25, dark * 0.95, dark * 0.65, alpha
    return draw(shade)


def scorch():
    n = Noise(51, 5)
    soot = Noise(52, 16)

    def shade(r, a, u, v):
        edge = 0.7 + 0.25 * n.at(a / (2 * math.pi) + 0.5, 0.2)
        body = smooth(edge, edge * 0.4, r)
        g = 0.04 + 0.06 * soot.at(u, v)
        return g, g * 0.95, g * 0.9, body * (0.75 + 0.25 * soot.at(u * 2, v * 2))
    return draw(shade)


def burn():
    n = Noise(61, 6)

    def shade(r, a, u, v):
        core = smooth(0.35, 0.05, r)
        char = smooth(0.8 + 0.15 * n.at(u, v), 0.3, r)
        red = clamp(0.12 + 1.1 * core)
        green = clamp(0.05 + 0.75 * core * core)
        blue = clamp(0.03 + 0.3 * core ** 3)
        return red, green, blue, max(core, char * 0.85)
    return draw(shade)


TEXTURES = {"decal_metal": metal, "decal_wood": wood, "decal_stone": stone, "decal_ground": ground,
            "decal_scorch": scorch, "decal_burn": burn}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a texture file is out of date")
    args = parser.parse_args()
    stale = []
    for name, make in TEXTURES.items():
        path = OUT / f"{name}.png"
        data = make()
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path)
        else:
            path.write_bytes(data)
    if stale:
        for path in stale:
            print(f"{path} is out of date: run {Path(__file__).name}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
