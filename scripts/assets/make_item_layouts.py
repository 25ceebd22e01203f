#!/usr/bin/env python3
"""Writes the stand-in art of every item kind: one layout file per kind (and the three map
pictures), drawn from colour layers and short labels so that each reads at a glance at board
size (a 40-point cell), in a sidebar slot and at half size in the end overlay.

Every item is a 32 x 32 point picture centred in a 40-point box (a board cell), anchored at its
centre so that a holder can centre a copy on a point; the item's root places the box by its
corner, as a tile's look is placed, and pulses about its centre. A
board-only shadow carries tag 100 where the kind shows one; togglable kinds (the scrolls, the
ring) carry their on look under tag 2 and their off look under tag 1; the jewel holds one
picture per value band under its tags; the golem's heart its two variants under tags 0 and 1;
gold its "Sparkle", "Collect" and "Destroy" timelines.

Run from the project root: python3 scripts/assets/make_item_layouts.py (deterministic output).
"""
import os

ROOT = os.path.join("assets", "layoutResources", "Items")
S = 32       # the picture's size in points
CELL = 40    # the display node's box: one board cell, the picture centred in it
MARGIN = (CELL - S) // 2

# The cells of the shapes a scroll makes (its diagram's after-shape), x right and y up, as the
# piece table has them.
SHAPE_CELLS = {
    8: [(0, 1), (1, 0), (1, 1), (1, 2), (2, 1)],
    10: [(0, 0), (0, 1), (0, 2), (0, 3), (0, 4)],
    12: [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2)],
    21: [(0, 2), (1, 1), (1, 2), (2, 0), (2, 1)],
    22: [(0, 1), (1, 0), (1, 1)],
    23: [(0, 0), (1, 0), (1, 1), (1, 2), (2, 0)],
    24: [(0, 0), (0, 1), (0, 2), (1, 0), (1, 2)],
    25: [(0, 0), (1, 0), (1, 1), (1, 2), (2, 2)],
    27: [(0, 0), (0, 1), (0, 2), (1, 0), (2, 0)],
    34: [(0, 0), (0, 1), (0, 2), (0, 3), (1, 0)],
    36: [(0, 0), (0, 1), (0, 2), (1, 0), (2, 0), (2, 1), (2, 2)],
    37: [(0, 0), (0, 1), (0, 2), (0, 3), (1, 0), (1, 1)],
    39: [(0, 0), (0, 1), (0, 2), (1, 1), (1, 2), (1, 3)],
}


# --- drawing helpers -----------------------------------------------------------------------

# The helpers take points of the 32-point picture and place them in the cell's box.
def rect(x, y, w, h, color, opacity=255):
    return ('<node type="layercolor" x="%g" y="%g" width="%g" height="%g" color="%s" opacity="%d"/>'
            % (x + MARGIN, y + MARGIN, w, h, color, opacity))


def diamond(cx, cy, size, color, extra=""):
    """A square turned a quarter of a right angle: a gem's face."""
    return ('<node type="layercolor" x="%g" y="%g" width="%g" height="%g" anchorX="0.5" anchorY="0.5" '
            'ignoreAnchor="false" rotation="45" color="%s" opacity="255"%s/>' % (cx + MARGIN, cy + MARGIN, size, size, color, extra))


def disc(cx, cy, r, color):
    """A round shape from three overlapping bars."""
    return "".join([
        rect(cx - r, cy - r * 0.55, 2 * r, r * 1.1, color),
        rect(cx - r * 0.55, cy - r, r * 1.1, 2 * r, color),
        rect(cx - r * 0.82, cy - r * 0.82, r * 1.64, r * 1.64, color),
    ])


def label(text, x, y, size, color="255,255,255", extra=""):
    return ('<node type="labelttf" fontSize="%g" text="%s" x="%g" y="%g" color="%s" alignment="center" '
            'vAlignment="center"%s/>' % (size, text, x + MARGIN, y + MARGIN, color, extra))


def group(children, extra=""):
    return '<node type="node"%s>%s</node>' % (extra, "".join(children))


def shadow():
    """Board only (tag 100): a soft shadow under the item."""
    return group([rect(7, 0, 18, 3, "20,16,12", 110), rect(10, -1, 12, 5, "20,16,12", 80)],
                 ' tag="100" visible="false"')


def layout(folder, name, comment, children, timelines=""):
    body = "\n    ".join(c for c in children if c)
    text = ('<?xml version="1.0"?>\n<!-- %s -->\n<layout>\n'
            '  <node type="node" width="%d" height="%d" anchorX="0.5" anchorY="0.5">\n    %s\n  </node>\n%s</layout>\n'
            % (comment, CELL, CELL, body, timelines))
    path = os.path.join(ROOT, folder, name + ".layout")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --- the board items -----------------------------------------------------------------------

def goal():
    layout("PuzzleGoals", "PuzzleGoal", "The goal: a lit doorway out of the board, a banner above it.", [
        rect(3, 1, 26, 26, "70,52,30"),
        rect(6, 1, 20, 22, "255,236,150"),
        rect(9, 1, 14, 18, "255,250,225"),
        rect(14, 27, 2, 5, "70,52,30"),
        rect(16, 27, 9, 5, "220,60,45"),
        rect(3, 24, 26, 3, "140,104,50"),
    ])


def entrance():
    layout("PuzzleGoals", "PuzzleEntrance", "The entrance: a stone arch the player came in by, an arrow inward.", [
        rect(3, 1, 26, 26, "92,100,116"),
        rect(7, 1, 18, 21, "40,46,60"),
        rect(3, 24, 26, 3, "140,150,168"),
        rect(10, 10, 8, 4, "150,210,255"),
        diamond(19, 12, 7, "150,210,255"),
    ])


def creature_goal():
    layout("PuzzleGoals", "CreatureGoal", "The fish puzzle's goal: a pool of safe water ringed with stones.", [
        disc(16, 14, 13, "120,110,96"),
        disc(16, 14, 10, "40,120,200"),
        rect(10, 14, 8, 3, "170,220,255"),
    ])


def gold():
    coins = [(5, 3), (13, 3), (21, 3), (9, 9), (17, 9), (13, 15)]
    children = []
    for x, y in coins:
        children += [rect(x - 1, y - 1, 8, 8, "150,100,20"), rect(x, y, 6, 6, "250,200,50"), rect(x + 1, y + 4, 3, 1, "255,245,180")]
    cross = ('<node type="layercolor" x="-5" y="-1" width="10" height="2" color="255,255,240" opacity="255"/>'
             '<node type="layercolor" x="-1" y="-5" width="2" height="10" color="255,255,240" opacity="255"/>')
    sparkle = '<node type="node" name="sparkle" x="%d" y="%d" visible="false">%s</node>' % (22 + MARGIN, 20 + MARGIN, cross)
    children.append(sparkle)
    timelines = (
        '  <timeline name="Sparkle" duration="0.5">\n'
        '    <track node="sparkle" property="visible"><key time="0" value="true"/><key time="0.5" value="false"/></track>\n'
        '    <track node="sparkle" property="scale"><key time="0" value="0.2"/><key time="0.25" value="1.2"/>'
        '<key time="0.5" value="0.2"/></track>\n'
        '  </timeline>\n'
        '  <timeline name="Collect" duration="0.4">\n'
        '    <track node="" property="y"><key time="0" value="0"/><key time="0.4" value="18" easing="EaseOut"/></track>\n'
        '    <track node="" property="opacity"><key time="0" value="255"/><key time="0.4" value="0"/></track>\n'
        '  </timeline>\n'
        '  <timeline name="Destroy" duration="0.3">\n'
        '    <track node="" property="scale"><key time="0" value="1"/><key time="0.3" value="0"/></track>\n'
        '  </timeline>\n')
    layout("Gold", "Gold", "A pile of gold coins; a sparkle flashes over it now and then.", children, timelines)


def gem(cx, cy, size, color, light, extra):
    return group([diamond(cx, cy - 1, size + 3, "30,26,40"), diamond(cx, cy, size, color),
                  diamond(cx - size * 0.12, cy + size * 0.12, size * 0.45, light)], extra)


def jewel():
    bands = [
        (40, 14, "70,200,110", "200,255,210"),   # up to 5: a small green stone
        (30, 17, "60,150,240", "200,230,255"),   # 6 to 10: one of five colours
        (31, 17, "230,80,80", "255,210,210"),
        (32, 17, "240,200,60", "255,245,200"),
        (33, 17, "170,90,220", "235,210,255"),
        (34, 17, "60,210,210", "210,255,255"),
        (2, 20, "40,90,230", "190,215,255"),     # 11 to 20: a large sapphire
        (10, 21, "210,30,60", "255,190,200"),    # 21 to 30: a ruby or an amethyst
        (11, 21, "140,40,200", "225,190,255"),
        (0, 23, "245,245,255", "255,255,255"),   # above 30: a great diamond
    ]
    children = [shadow()]
    for tag, size, color, light in bands:
        children.append(gem(16, 16, size, color, light, ' tag="%d" visible="false"' % tag))
    layout("Jewel", "Jewel", "A jewel: one picture per value band (tags 40, 30-34, 2, 10-11, 0), one shown.", children)


def key():
    layout("", "Key", "A key: a ring bow, a shaft and two teeth, in old brass.", [
        shadow(),
        rect(4, 16, 12, 12, "190,140,40"), rect(7, 19, 6, 6, "60,44,20"),
        rect(15, 20, 14, 4, "190,140,40"),
        rect(24, 14, 3, 6, "190,140,40"), rect(19, 15, 3, 5, "190,140,40"),
        rect(5, 26, 10, 1, "250,215,120"),
    ])


def map_item():
    layout("MapItems", "MapItem", "A folded map: parchment panels, a dotted way and a red cross.", [
        shadow(),
        rect(3, 5, 26, 22, "120,90,50"),
        rect(4, 6, 8, 20, "236,214,164"), rect(12, 6, 8, 20, "218,192,138"), rect(20, 6, 8, 20, "236,214,164"),
        rect(7, 10, 2, 2, "110,80,50"), rect(10, 13, 2, 2, "110,80,50"), rect(13, 15, 2, 2, "110,80,50"),
        rect(16, 17, 2, 2, "110,80,50"),
        diamond(22, 20, 6, "200,30,30"), rect(19, 19, 6, 2, "200,30,30"),
    ])
    picture = ('<?xml version="1.0"?>\n<!-- %s -->\n<layout>\n  <node type="node" width="220" height="150" x="10" y="40">\n'
               '    %s\n  </node>\n</layout>\n')
    sheets = {
        "SunyataMap": ("The world map's full-screen picture: the lands of the world on a blue sea.",
                       [rect(0, 0, 220, 150, "120,90,50"), rect(3, 3, 214, 144, "70,120,180"),
                        rect(20, 60, 60, 50, "110,160,90"), rect(95, 30, 50, 70, "200,180,120"),
                        rect(150, 80, 50, 45, "150,120,160"), label("SUNYATA", 110, 135, 14)]),
        "FraustMap": ("The region map's full-screen picture: Fraust and its borders.",
                      [rect(0, 0, 220, 150, "120,90,50"), rect(3, 3, 214, 144, "236,214,164"),
                       rect(30, 25, 160, 100, "120,170,110"), rect(95, 65, 20, 20, "60,110,200"),
                       label("FRAUST", 110, 135, 14, "90,60,30")]),
        "TreasureMap": ("A treasure map's frame; its picture is placed at the child with tag 0.",
                        [rect(0, 0, 220, 150, "120,90,50"), rect(3, 3, 214, 144, "236,214,164"),
                         '<node type="node" tag="0" x="10" y="10"/>', label("TREASURE", 110, 135, 14, "90,60,30")]),
    }
    for name, (comment, children) in sheets.items():
        path = os.path.join(ROOT, "MapItems", name + ".layout")
        with open(path, "w") as f:
            f.write(picture % (comment, "\n    ".join(children)))


# --- potions, crystals and the rest of the toolkit -----------------------------------------

def bottle(folder, name, comment, liquid, letter):
    layout(folder, name, comment, [
        shadow(),
        disc(16, 11, 10, "40,40,56"),
        disc(16, 11, 8.5, "210,230,240"),
        rect(8, 4, 16, 10, liquid), rect(10, 2, 12, 4, liquid), rect(9, 13, 14, 3, liquid),
        rect(12, 19, 8, 8, "210,230,240"), rect(11, 26, 10, 2, "40,40,56"),
        rect(13, 27, 6, 4, "150,100,60"),
        rect(11, 11, 3, 3, "255,255,255", 180),
        label(letter, 16, 8, 9),
    ])


def crystal(name, comment, color, light, letter):
    layout("Crystals", name, comment, [
        shadow(),
        diamond(16, 25, 10, "30,26,40"), diamond(16, 7, 10, "30,26,40"), rect(9, 7, 14, 18, "30,26,40"),
        diamond(16, 25, 8.5, color), diamond(16, 7, 8.5, color), rect(10, 7, 12, 18, color),
        rect(12, 9, 3, 16, light),
        label(letter, 18, 16, 9),
    ])


def toolkit():
    bottle("EndurancePotion", "EndurancePotion", "The endurance potion: a round bottle of red draught.", "210,40,50", "E")
    bottle("Potions", "CelerityPotion", "The celerity potion: a bottle of quick yellow-green draught.", "170,220,40", "C")
    bottle("Potions", "PowerPotion", "The potion of focus: a bottle of deep violet draught.", "120,50,200", "F")
    bottle("Potions", "LiquidLuck", "Liquid luck: a bottle of shining gold.", "240,190,30", "L")
    crystal("StunCrystal", "The stun crystal: a yellow shard.", "240,220,50", "255,255,200", "S")
    crystal("CrystalOfBlizzard", "The blizzard crystal: an icy white-blue shard.", "170,220,255", "255,255,255", "B")
    crystal("BalanceCrystal", "The stability crystal: a green shard.", "60,190,100", "200,255,210", "+")
    crystal("TeleportationCrystal", "The teleportation crystal: a magenta shard.", "220,60,200", "255,200,250", "T")
    waffle = [shadow(), rect(4, 4, 24, 24, "150,95,30"), rect(5, 5, 22, 22, "230,170,70")]
    for i in (10, 15, 20):
        waffle += [rect(i, 5, 2, 22, "170,110,40"), rect(5, i, 22, 2, "170,110,40")]
    waffle.append(rect(8, 22, 6, 3, "255,250,230"))
    layout("", "Waffle", "A tasty waffle: a golden square with its grid and a dab of cream.", waffle)
    heart = lambda color, light, extra: group([
        diamond(16, 12, 15, "30,20,30"), disc(10.5, 20, 6.5, "30,20,30"), disc(21.5, 20, 6.5, "30,20,30"),
        diamond(16, 12.5, 13, color), disc(10.5, 20, 5.5, color), disc(21.5, 20, 5.5, color),
        rect(8, 20, 4, 3, light)], extra)
    layout("", "GolemHeart", "A golem's heart: the eidolon's in teal (tag 0), the rusher's in orange (tag 1).", [
        shadow(), heart("40,180,170", "200,255,250", ' tag="0"'), heart("240,120,30", "255,220,180", ' tag="1" visible="false"'),
    ])
    for name, ribbon, letter in (("EnduranceMedallion", "200,40,50", "E"), ("KnowledgeMedallion", "40,90,210", "K")):
        layout("Medallions", name, "The %s: a gold disc on a ribbon." % name.replace("Medallion", " medallion").lower(), [
            shadow(),
            rect(10, 18, 5, 13, ribbon), rect(17, 18, 5, 13, ribbon),
            disc(16, 13, 11, "130,90,20"), disc(16, 13, 9.5, "240,190,60"), disc(16, 13, 6.5, ribbon),
            label(letter, 16, 13, 10),
        ])
    layout("", "RusherRing", "The rusher's ring: a band with a stone; lit when on (tag 2), dull when off (tag 1).", [
        shadow(),
        group([disc(16, 13, 14, "255,240,140", ), disc(16, 13, 11, "220,170,40"), disc(16, 13, 7, "255,240,140"),
               diamond(16, 24, 9, "240,90,40"), label("ON", 16, 12, 8, "120,70,0")], ' tag="2" visible="false"'),
        group([disc(16, 13, 11, "120,110,100"), disc(16, 13, 7, "60,56,52"), diamond(16, 24, 9, "130,80,70"),
               label("OFF", 16, 12, 7, "200,190,180")], ' tag="1"'),
    ])


# --- the shape scrolls ---------------------------------------------------------------------

SCROLLS = [  # class, the shape it makes, the ribbon's colour
    ("BeamScroll", 10, "60,150,240"), ("CrossScroll", 8, "230,80,80"), ("WallScroll", 12, "150,120,90"),
    ("SnakeScroll", 21, "70,180,80"), ("ArrowheadScroll", 22, "240,150,40"), ("AxeScroll", 23, "160,160,170"),
    ("HalberdScroll", 34, "110,90,200"), ("MoonScroll", 24, "200,200,240"), ("CobraScroll", 25, "40,140,100"),
    ("PinnacleScroll", 27, "220,200,60"), ("WhirlwindScroll", 39, "120,210,230"), ("FlagScroll", 37, "220,60,140"),
    ("BowScroll", 36, "140,80,40"),
]


def scroll(name, shape, ribbon):
    cells = SHAPE_CELLS[shape]
    width = max(x for x, _ in cells) + 1
    height = max(y for _, y in cells) + 1
    pitch = min(16.0 / width, 17.0 / height, 4.5)
    left = 16 - width * pitch / 2
    bottom = 15.5 - height * pitch / 2
    diagram = [rect(left + x * pitch, bottom + y * pitch, pitch - 0.6, pitch - 0.6, ribbon) for x, y in cells]
    glow = "255,230,90"
    layout("Scrolls", name, "The %s: a parchment that shows the shape it makes; a glowing frame and a green seal "
           "when on (tag 2), a grey seal when off (tag 1)." % name, [
               shadow(),
               rect(5, 5, 22, 21, "120,90,50"), rect(6, 5, 20, 21, "240,224,180"),
               rect(3, 24, 26, 4, "110,70,40"), rect(3, 3, 26, 4, "110,70,40"),
               rect(4, 25, 24, 1, "170,120,70"), rect(4, 4, 24, 1, "170,120,70"),
           ] + diagram + [
               group([rect(0, 0, 32, 2, glow), rect(0, 30, 32, 2, glow), rect(0, 0, 2, 32, glow), rect(30, 0, 2, 32, glow),
                      disc(26, 7, 4.5, "30,120,40"), disc(26, 7, 3, "80,220,90")], ' tag="2" visible="false"'),
               group([disc(26, 7, 4.5, "70,70,70"), disc(26, 7, 3, "150,150,150")], ' tag="1"'),
           ])


def main():
    goal()
    entrance()
    creature_goal()
    gold()
    jewel()
    key()
    map_item()
    toolkit()
    for name, shape, ribbon in SCROLLS:
        scroll(name, shape, ribbon)


if __name__ == "__main__":
    main()
