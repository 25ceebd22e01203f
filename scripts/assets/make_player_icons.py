#!/usr/bin/env python3
"""Draws the player's token pictures (front and back, by colour and gender) as small PNGs in
assets/layoutResources/Common/PlayerIcons/. Run from the repository root."""
import os

import png_file

OUT = os.path.join("assets", "layoutResources", "Common", "PlayerIcons")
W, H = 40, 56
COLOURS = {"blue": (60, 110, 230), "red": (205, 60, 50), "yellow": (235, 200, 50)}
SKIN, HAIR, OUTLINE = (240, 205, 170), (90, 60, 40), (30, 30, 40)


def png(path, pixels):
    png_file.write(path, W, H, png_file.from_grid(pixels), png_file.DEFAULT_LEVEL)


def token(colour, female, front):
    pixels = [[(0, 0, 0, 0)] * W for _ in range(H)]
    def put(x, y, rgb):
        if 0 <= x < W and 0 <= y < H:
            pixels[y][x] = rgb + (255,)
    body = COLOURS[colour]
    dark = tuple(v // 2 for v in body)
    for y in range(H):
        for x in range(W):
            dx, dy = x - 20, y - 16
            if dx * dx + dy * dy <= 100:  # head
                hair = dy < -3 or not front or (female and abs(dx) > 6 and dy < 6)
                put(x, y, HAIR if hair else SKIN)
            elif 26 <= y <= 52 and abs(dx) <= 6 + (y - 26) // 3:  # robe, wider at the hem
                put(x, y, body if front else dark)
            elif 28 <= y <= 40 and 7 <= abs(dx) <= 11:  # arms
                put(x, y, dark)
    if front:
        for ex in (16, 24):
            put(ex, 16, OUTLINE)
            put(ex, 17, OUTLINE)
    return pixels


if __name__ == "__main__":
    for colour in COLOURS:
        for gender in "mf":
            for side in ("front", "back"):
                name = "player_%s%s_%s.png" % (colour, gender, side)
                png(os.path.join(OUT, name), token(colour, gender == "f", side == "front"))
                print("wrote", name)
