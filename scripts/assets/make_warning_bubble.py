#!/usr/bin/env python3
"""Draws the boss companion's warning marker (a red bubble whose tail points down at the cell
where she will come in, an arrow in it pointing the way she will walk) as a small PNG in assets/layoutResources/PuzzleScreenResources/.
Run from the repository root."""
import os

import png_file

OUT = os.path.join("assets", "layoutResources", "PuzzleScreenResources", "map-bubble_down-red.png")
W, H = 30, 38
RED, DARK, WHITE = (215, 45, 40), (110, 20, 20), (255, 245, 235)


def png(path, pixels):
    png_file.write(path, W, H, png_file.from_grid(pixels), png_file.DEFAULT_LEVEL)


def bubble():
    pixels = [[(0, 0, 0, 0)] * W for _ in range(H)]
    cx, cy, r = 15, 14, 13  # the round body, image rows top to bottom
    for y in range(H):
        for x in range(W):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            in_body = d2 <= r * r
            in_tail = 24 <= y <= 37 and abs(x - cx) <= (37 - y) * 0.55
            if in_body or in_tail:
                edge = (in_body and d2 >= (r - 2) ** 2 and y < 24) or (in_tail and abs(x - cx) > (37 - y) * 0.55 - 1.5)
                pixels[y][x] = (DARK if edge else RED) + (255,)
    for y in range(5, 24):  # an arrow the way she will walk (up before the marker is turned)
        half = (y - 5) * 0.6 if y < 14 else 2.5
        for x in range(W):
            if abs(x - cx + 0.5) <= half:
                pixels[y][x] = WHITE + (255,)
    return pixels


if __name__ == "__main__":
    png(OUT, bubble())
    print("wrote", OUT)
