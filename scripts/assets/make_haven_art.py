#!/usr/bin/env python3
"""Draws the haven screen's pictures as PNGs in assets/layoutResources/HavenResources/: one town
backdrop per haven (sky, hills and ground in the haven's own colours), the buildings' glows and
the memorial's sign (up and pressed) for each of the three glow sets, the name sign's plank and
the back button's glow. Run from the repository root."""
import math
import os

import png_file
from png_file import mix

OUT = os.path.join("assets", "layoutResources", "HavenResources")
# Pixels per design point: the default frame (1136 x 640) shows the 568 x 320 design at scale 2.
S = 2


def png(name, width, height, pixel):
    png_file.write(os.path.join(OUT, name), width, height, png_file.from_pixel(width, height, pixel))


# Each backdrop: sky top and bottom, far and near hills (colour, height, waviness), ground, and a
# feature drawn over them ("river", "falls", "snow", "dunes", "lanterns").
BACKDROPS = {
    "haven_kalvenor_bg.png": dict(sky=((120, 160, 215), (215, 230, 245)), far=((170, 185, 210), 150, 3),
                                  near=((90, 120, 110), 105, 5), ground=(150, 140, 120), feature="snow"),
    "haven_ulvane_bg.png": dict(sky=((80, 150, 230), (190, 225, 250)), far=((110, 170, 110), 140, 2),
                                near=((70, 140, 60), 100, 4), ground=(120, 170, 80), feature="river"),
    "haven_moskar_bg.png": dict(sky=((70, 50, 110), (240, 150, 90)), far=((110, 70, 90), 150, 3),
                                near=((80, 55, 50), 110, 6), ground=(120, 90, 60), feature="lanterns"),
    "haven_cazmir_bg.png": dict(sky=((40, 110, 140), (150, 215, 210)), far=((60, 120, 120), 190, 1),
                                near=((40, 95, 90), 120, 3), ground=(70, 130, 110), feature="falls"),
    "haven_zorrel_bg.png": dict(sky=((230, 160, 70), (250, 225, 160)), far=((200, 150, 80), 130, 2),
                                near=((180, 120, 60), 95, 3), ground=(215, 175, 105), feature="dunes"),
}
W, H = 600 * S, 340 * S


def backdrop(spec):
    def height(kind, x):
        colour, base, wave = spec[kind]
        return base + 18 * math.sin(x / 60.0 * wave / 3 + wave) + 9 * math.sin(x / 23.0 + base)

    def pixel(px, py):
        x, y = px / S, py / S
        up = H / S - 1 - y  # rows from the bottom, in design points
        colour = mix(spec["sky"][0], spec["sky"][1], 1 - up / (H / S))
        if up < height("far", x):
            colour = spec["far"][0]
        if up < height("near", x):
            colour = spec["near"][0]
        if up < 60:
            colour = mix(spec["ground"], tuple(v // 2 for v in spec["ground"]), (60 - up) / 120)
        feature = spec["feature"]
        if feature == "snow" and height("far", x) - 14 < up < height("far", x):
            colour = (245, 248, 252)
        if feature == "river" and up < 60 and abs(x - 300 - (60 - up) * 1.5) < 10 + (60 - up) / 3:
            colour = (90, 150, 220)
        if feature == "falls" and 230 < x < 262 and up < height("far", x):
            colour = mix((200, 235, 240), (120, 200, 220), (x % 8) / 8)
        if feature == "dunes" and up < 60 and (int(x / 9 + up / 3) % 7 == 0):
            colour = mix(colour, (250, 220, 150), 0.5)
        if feature == "lanterns" and 62 < up < 72 and x % 90 < 8:
            colour = (255, 210, 110)
        return bytes(colour) + b"\xff"

    return pixel


def glow(colour, width, height):
    def pixel(x, y):
        dx, dy = (x - width / 2) / (width / 2), (y - height / 2) / (height / 2)
        a = max(0.0, 1 - math.sqrt(dx * dx + dy * dy))
        return bytes(colour) + bytes([int(230 * a * a)])

    return pixel


def plaque(colour, pressed, width=30 * S, height=18 * S):
    edge = tuple(v // 2 for v in colour)
    face = tuple(v * 3 // 4 for v in colour) if pressed else colour

    def pixel(x, y):
        inset = S if pressed else 0
        if x < 2 * S or y < 2 * S or x >= width - 2 * S or y >= height - 2 * S:
            return bytes(edge) + b"\xff"
        if abs(y - height // 2 - inset) <= S and 6 * S < x < width - 6 * S:
            return bytes(edge) + b"\xff"
        return bytes(face) + b"\xff"

    return pixel, width, height


SETS = {"haven_fraust_": (170, 225, 255), "haven_caskaides_": (120, 240, 200), "haven_everflect_": (255, 215, 120)}
GLOWS = {"spire_glow": (110, 210), "market_glow": (170, 110), "memorial_glow": (100, 130), "inn_glow": (150, 110)}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, spec in BACKDROPS.items():
        png(name, W, H, backdrop(spec))
    for prefix, colour in SETS.items():
        for part, (width, height) in GLOWS.items():
            png(prefix + part + ".png", width * S, height * S, glow(colour, width * S, height * S))
        sign = tuple(min(255, v // 2 + 90) for v in colour)
        for suffix, pressed in (("up", False), ("dn", True)):
            pixel, width, height = plaque(sign, pressed)
            png(prefix + "memorial_sign_" + suffix + ".png", width, height, pixel)

    def plank(px, py):
        x, y = px / S, py / S
        grain = 12 * math.sin(x / 7.0 + y * 0.8)
        if x < 3 or y < 3 or x >= 227 or y >= 43:
            return bytes((70, 45, 25)) + b"\xff"
        return bytes(mix((150, 105, 60), (120, 80, 45), 0.5 + grain / 24)) + b"\xff"

    png("haven_name_box.png", 230 * S, 46 * S, plank)
    png("haven_back_glow.png", 110 * S, 56 * S, glow((255, 240, 200), 110 * S, 56 * S))


if __name__ == "__main__":
    main()
