#!/usr/bin/env python3
"""Draws the dialogue screen's pictures as small PNGs: a portrait silhouette per character and
pose (coloured by the character, the face showing the pose) and the eight backgrounds as
colour fields by place. Run from the repository root."""
import math
import os

import png_file

ROOT = os.path.join("assets", "layoutResources", "NarrativeSlideshows")
POSES_DIR = os.path.join(ROOT, "CharacterPoses")
BACKGROUNDS_DIR = os.path.join(ROOT, "Backgrounds")
PW, PH = 200, 300          # portrait pixels (100 x 150 points at content scale 2)
BW, BH = 1136, 640         # background pixels (the design screen at content scale 2)
SKIN, OUTLINE = (240, 205, 170), (30, 30, 40)

# stem, folder, robe colour, hair colour, hair style, extra
CHARACTERS = [
    ("noah", "Noah", (60, 110, 230), (90, 60, 40), "short", None),
    ("freya", "Freya", (60, 110, 230), (150, 90, 40), "long", None),
    ("bluemaster", "BlueMaster", (30, 50, 140), (235, 235, 240), "bald", "beard"),
    ("hamish", "Hamish", (120, 130, 150), (70, 50, 40), "short", "plume"),
    ("beasley", "Beasley", (130, 90, 50), (160, 160, 150), "short", "hat"),
    ("hana", "Hana", (205, 60, 50), (40, 25, 25), "bun", None),
    ("bukki", "Bukki", (235, 200, 50), (60, 40, 20), "short", "mask"),
]
POSES = ["neutral", "happy", "serious", "shocked", "closedeyes", "unconvinced"]
# villagers0..5: two pictures (neutral, happy) for each of the three villagers
VILLAGERS = [((110, 140, 110), (80, 60, 40)), ((200, 150, 70), (60, 40, 30)), ((130, 110, 150), (200, 190, 170))]


def png(path, w, h, pixels):
    png_file.write(path, w, h, png_file.from_grid(pixels))


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = tuple(rgb[:3]) + (255,)

    def ellipse(self, cx, cy, rx, ry, rgb, ring=0):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1 and (not ring or d >= (1 - ring) ** 2):
                    self.put(x, y, rgb)

    def rect(self, x0, y0, x1, y1, rgb):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, rgb)

    def line(self, x0, y0, x1, y1, rgb, width=3):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2, rgb)

    def arc(self, cx, cy, r, a0, a1, rgb, width=3):
        steps = 24
        pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            self.line(x0, y0, x1, y1, rgb, width)


def dark(rgb, f=0.6):
    return tuple(int(v * f) for v in rgb)


def face(c, pose, cx, cy):
    ex, ey = 16, cy - 6
    if pose == "closedeyes":
        for s in (-1, 1):
            c.arc(cx + s * ex, ey - 2, 7, 20, 160, OUTLINE)
    elif pose == "happy":
        for s in (-1, 1):
            c.arc(cx + s * ex, ey + 3, 7, 200, 340, OUTLINE)
    elif pose == "shocked":
        for s in (-1, 1):
            c.ellipse(cx + s * ex, ey, 7, 8, (255, 255, 255))
            c.ellipse(cx + s * ex, ey, 3, 3, OUTLINE)
    else:
        for s in (-1, 1):
            c.ellipse(cx + s * ex, ey, 4, 4, OUTLINE)
    if pose == "serious":
        c.line(cx - ex - 8, ey - 14, cx - ex + 8, ey - 9, OUTLINE)
        c.line(cx + ex + 8, ey - 14, cx + ex - 8, ey - 9, OUTLINE)
    if pose == "unconvinced":
        c.line(cx - ex - 8, ey - 11, cx - ex + 8, ey - 11, OUTLINE)
        c.line(cx + ex - 8, ey - 12, cx + ex + 8, ey - 18, OUTLINE)
    my = cy + 22
    if pose == "happy":
        c.arc(cx, my - 8, 14, 20, 160, OUTLINE, 4)
    elif pose == "shocked":
        c.ellipse(cx, my, 8, 10, OUTLINE)
    elif pose == "unconvinced":
        c.line(cx - 4, my, cx + 14, my - 5, OUTLINE, 4)
    elif pose == "serious":
        c.line(cx - 12, my, cx + 12, my, OUTLINE, 4)
    else:
        c.line(cx - 10, my, cx + 10, my, OUTLINE, 3)


def portrait(robe, hair, style, extra, pose):
    c = Canvas(PW, PH)
    cx, cy = PW // 2, 105
    # shoulders and robe, the bottom of the picture
    c.ellipse(cx, PH + 30, 95, 150, dark(robe, 0.8))
    c.ellipse(cx, PH + 30, 80, 140, robe)
    c.rect(cx - 18, 160, cx + 18, 185, SKIN)
    if style == "long":
        c.ellipse(cx, cy - 10, 60, 62, hair)
        c.rect(cx - 62, cy - 10, cx - 38, cy + 90, hair)
        c.rect(cx + 38, cy - 10, cx + 62, cy + 90, hair)
    c.ellipse(cx, cy, 50, 58, SKIN)
    if style in ("short", "long", "bun"):
        c.ellipse(cx, cy - 46, 52, 22, hair)
    if style == "bun":
        c.ellipse(cx, cy - 70, 20, 18, hair)
    if extra == "beard":
        c.ellipse(cx, cy + 40, 40, 38, hair)
        c.ellipse(cx, cy + 12, 30, 14, SKIN)
    if extra == "plume":
        c.rect(cx - 52, cy - 52, cx + 52, cy - 30, (150, 160, 175))
        c.ellipse(cx, cy - 72, 12, 26, (60, 110, 230))
    if extra == "hat":
        c.rect(cx - 62, cy - 46, cx + 62, cy - 36, (50, 110, 60))
        c.rect(cx - 38, cy - 86, cx + 38, cy - 44, (50, 110, 60))
    if extra == "mask":
        c.rect(cx - 50, cy - 16, cx + 50, cy + 4, (60, 50, 30))
    face(c, pose, cx, cy)
    return c.px


def background(sky, ground, horizon, shapes):
    c = Canvas(BW, BH)
    for y in range(BH):
        t = y / BH
        rgb = [int(sky[i] * (1 - t) + sky[i] * 0.7 * t) for i in range(3)] if y < horizon else \
              [int(ground[i] * (1 - (y - horizon) / BH * 0.5)) for i in range(3)]
        row = tuple(rgb) + (255,)
        c.px[y] = [row] * BW
    for kind, colour in shapes:
        if kind == "hills":
            for i, x in enumerate(range(-100, BW + 200, 260)):
                c.ellipse(x, horizon + 40, 220, 110 + 30 * (i % 2), colour)
        elif kind == "peaks":
            for x in range(80, BW, 240):
                for y in range(horizon - 200, horizon + 1):
                    half = (y - (horizon - 200)) * 0.7
                    c.rect(x - half, y, x + half, y + 1, colour)
        elif kind == "pillars":
            for x in range(120, BW, 220):
                c.rect(x, 120, x + 60, horizon + 10, colour)
        elif kind == "roof":
            c.rect(0, 0, BW, 90, colour)
            for x in range(0, BW, 160):
                c.rect(x, 90, x + 30, horizon, colour)
        elif kind == "sun":
            c.ellipse(BW - 200, 140, 90, 90, colour)
        elif kind == "dunes":
            for i, x in enumerate(range(-50, BW + 200, 300)):
                c.ellipse(x, horizon + 60, 260, 90 + 20 * (i % 2), colour)
        elif kind == "ring":
            c.ellipse(BW // 2, BH * 0.25, 260, 160, colour, ring=0.12)
    return c.px


BACKGROUNDS = {
    "bg_fraust_out.png": ((150, 200, 240), (235, 245, 255), 400, [("peaks", (200, 220, 240)), ("hills", (250, 252, 255))]),
    "bg_fraust_temple.png": ((30, 50, 110), (60, 80, 140), 470, [("pillars", (80, 110, 180))]),
    "bg_fraust_haven.png": ((120, 80, 50), (90, 60, 40), 470, [("roof", (70, 45, 30))]),
    "bg_cascaides_out.png": ((170, 200, 190), (110, 150, 90), 400, [("peaks", (170, 80, 60)), ("hills", (90, 130, 80))]),
    "bg_cascaides_haven.png": ((190, 110, 80), (140, 80, 60), 470, [("roof", (110, 60, 45))]),
    "bg_everflect_out.png": ((250, 240, 190), (235, 205, 120), 400, [("sun", (255, 250, 220)), ("dunes", (225, 190, 100))]),
    "bg_everflect_haven.png": ((220, 170, 80), (180, 130, 60), 470, [("roof", (150, 100, 40))]),
    "element-select_bg.png": ((50, 30, 80), (40, 25, 60), 480, [("ring", (140, 110, 200))]),
}


if __name__ == "__main__":
    for stem, folder, robe, hair, style, extra in CHARACTERS:
        out = os.path.join(POSES_DIR, folder)
        os.makedirs(out, exist_ok=True)
        for pose in POSES:
            png(os.path.join(out, "%s-%s.png" % (stem, pose)), PW, PH, portrait(robe, hair, style, extra, pose))
    out = os.path.join(POSES_DIR, "VILLAGERS")
    os.makedirs(out, exist_ok=True)
    for i, (robe, hair) in enumerate(VILLAGERS):
        for j, pose in enumerate(("neutral", "happy")):
            png(os.path.join(out, "villagers%d.png" % (2 * i + j)), PW, PH, portrait(robe, hair, "short", None, pose))
    os.makedirs(BACKGROUNDS_DIR, exist_ok=True)
    for name, (sky, ground, horizon, shapes) in BACKGROUNDS.items():
        png(os.path.join(BACKGROUNDS_DIR, name), BW, BH, background(sky, ground, horizon, shapes))
    print("wrote the portraits and backgrounds")
