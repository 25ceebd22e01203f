#!/usr/bin/env python3
"""Draws the spire screen's pictures as PNGs in assets/layoutResources/HavenResources/SpireResources/:
the research room behind the three boxes (stone walls, two tall arched windows on a night sky,
shelves of books, a warm floor) and the stats box's two portraits of a blue mage (female, male).
Run from the repository root."""
import math
import os

import png_file
from png_file import mix

OUT = os.path.join("assets", "layoutResources", "HavenResources", "SpireResources")
# Pixels per design point: the default frame (1136 x 640) shows the 568 x 320 design at scale 2.
S = 2


def png(name, width, height, pixel):
    png_file.write(os.path.join(OUT, name), width, height, png_file.from_pixel(width, height, pixel))


W, H = 600, 340  # design points; drawn at S pixels each
WINDOWS = (150, 450)  # window centres
BOOK_COLOURS = ((120, 50, 50), (50, 80, 120), (70, 110, 60), (130, 100, 40), (90, 60, 110))


def room(px, py):
    x, y = px / S, py / S
    up = H - 1 - y  # points from the bottom
    # Stone: blocks of 40 x 20, every other row offset, mortar darker.
    stone = mix((62, 56, 82), (44, 40, 62), up / H)
    row = int(up // 20)
    bx = (x + (20 if row % 2 else 0)) % 40
    if up % 20 < 1.2 or bx < 1.2:
        stone = tuple(v * 3 // 4 for v in stone)
    colour = stone
    # Two arched windows with stars and a pale moon glow.
    for cx in WINDOWS:
        dx = x - cx
        top = 260 + math.sqrt(max(0.0, 40 * 40 - dx * dx)) if abs(dx) < 40 else 0
        if abs(dx) < 44 and 130 < up < top + 4:
            colour = (90, 80, 110)  # the stone frame
        if abs(dx) < 40 and 134 < up < top:
            sky = mix((20, 30, 70), (60, 80, 140), (up - 134) / 170)
            if ((int(x) * 73856093) ^ (int(up) * 19349663)) % 331 == 0:
                sky = (230, 235, 255)
            if abs(dx) < 2 or abs(up - 200) < 1.5:
                sky = (70, 60, 90)  # the mullions
            colour = sky
    # Shelves of books along the bottom of the walls.
    if 60 < up < 120 and (x < 90 or x > 510 or 210 < x < 390):
        shelf = int((up - 60) // 30)
        if (up - 60) % 30 < 4:
            colour = (90, 60, 35)
        else:
            book = int(x // 7)
            height = 18 + (book * 5) % 8
            if (up - 60) % 30 - 4 < height:
                colour = BOOK_COLOURS[(book + shelf) % len(BOOK_COLOURS)]
    # The floor: warm boards lit from the middle.
    if up < 60:
        board = (120, 82, 50) if int(x // 60 + (up // 15)) % 2 else (108, 72, 44)
        colour = mix(board, (60, 40, 28), abs(x - W / 2) / (W / 2))
    return bytes(colour) + b"\xff"


def portrait(female):
    width, height = 70 * S, 80 * S

    def pixel(px, py):
        x, y = px / S, py / S
        up = 80 - y
        colour, alpha = (30, 40, 70), 255
        if x < 2 or y < 2 or x > 68 or y > 78:
            colour = (180, 160, 110)  # the frame
        head = math.hypot(x - 35, up - 50)
        if female and math.hypot(x - 35, up - 47) < 19 and up > 28:
            colour = (70, 45, 30)  # long hair behind the head
        robe = up < 34 and abs(x - 35) < 10 + (34 - up) * 0.8
        if robe:
            colour = mix((50, 110, 200), (30, 70, 150), (34 - up) / 34)
        if up < 34 and abs(x - 35) < 3:
            colour = (210, 190, 120)  # the robe's clasp line
        if head < 13:
            colour = (235, 200, 170)
            if abs(up - 52) < 1.5 and (abs(x - 30) < 1.5 or abs(x - 40) < 1.5):
                colour = (40, 40, 60)  # eyes
        if not female and head < 15 and up > 53:
            colour = (50, 110, 200)  # the hood's brim
        return bytes(colour) + bytes([alpha])

    return pixel, width, height


def main():
    os.makedirs(OUT, exist_ok=True)
    png("spire-research_bg.png", W * S, H * S, room)
    for name, female in (("spire-stats_blue-female.png", True), ("spire-stats_blue-male.png", False)):
        pixel, width, height = portrait(female)
        png(name, width, height, pixel)


if __name__ == "__main__":
    main()
