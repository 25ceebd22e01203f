#!/usr/bin/env python3
"""Draws the market screen's backdrop as a PNG in assets/layoutResources/HavenResources/ShopResources/:
the stall's plank wall with its striped awning along the top (the market building's red and blue
stripes) and lanterns hanging from it. Run from the repository root."""
import math
import os

import make_haven_art as art
import png_file

OUT = os.path.join("assets", "layoutResources", "HavenResources", "ShopResources")
S = art.S
W, H = 568, 320

STRIPES = ((220, 70, 70), (245, 235, 220), (70, 120, 210), (245, 235, 220))
LANTERNS = (64, 205, 315, 440)


def backdrop(px, py):
    x, y = px / S, py / S  # y from the top
    if y < 26:  # the awning, its scalloped edge below
        stripe = STRIPES[int(x // 24) % len(STRIPES)]
        shade = 0.82 if y > 20 else 1.0
        return bytes(int(v * shade) for v in stripe) + b"\xff"
    if y < 26 + 6 * abs(math.sin(x / 24.0 * math.pi)):
        return bytes(STRIPES[int(x // 24) % len(STRIPES)]) + b"\xff"
    for lx in LANTERNS:  # a cord and a glowing lantern under the awning
        if abs(x - lx) < 1 and y < 44:
            return bytes((40, 30, 24)) + b"\xff"
        if abs(x - lx) < 7 and 44 <= y < 58:
            glow = 1 - abs(x - lx) / 9
            return bytes(png_file.mix((150, 90, 40), (255, 220, 130), glow)) + b"\xff"
    board = int(x // 38)
    grain = 10 * math.sin(y / 9.0 + board * 1.7) + 6 * math.sin(x / 5.0)
    if x % 38 < 1.5:  # the gap between two boards
        return bytes((30, 20, 16)) + b"\xff"
    base = (78, 52, 38) if board % 2 else (70, 47, 34)
    return bytes(png_file.mix(base, (96, 66, 46), 0.5 + grain / 32)) + b"\xff"


def main():
    png_file.write(os.path.join(OUT, "market_bg0.png"), W * S, H * S, png_file.from_pixel(W * S, H * S, backdrop))


if __name__ == "__main__":
    main()
