#!/usr/bin/env python3
"""Writes the map's stand-in art: the layout files of every world tile look (element tiles by
colour, level and variant, colour mixes, mountains by colour and variant, ruins, towers, havens,
villages with their alert bubble, shrines, the fog) and of the region's border names, buttons
and place labels, plus the few small images the map names directly (fence pieces as coastline,
the ground, the border frame, the solved and void tiles, the fence overlays).

Everything is drawn from colour layers and labels, so a screenshot of a region reads at a glance.
Run from the project root: python3 scripts/maps/make_map_art.py (the output is deterministic).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
import png_file  # noqa: E402  (the asset scripts' PNG writer)

ROOT = os.path.join("assets", "layoutResources", "MapScreenResources")
W, H = 56, 34          # a map cell in points
PX = 2                 # images are drawn for the HD content scale (2 pixels a point)


# --- files ---------------------------------------------------------------------------------

def write(folder, name, text):
    path = os.path.join(ROOT, folder, name) if folder else os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def layout(folder, name, comment, root_children, timelines="", root_attrs=""):
    text = ('<?xml version="1.0"?>\n<!-- %s -->\n<layout>\n  <node type="node" width="%d" height="%d"%s>\n'
            % (comment, W, H, root_attrs))
    text += "".join("    " + c + "\n" for c in root_children)
    text += "  </node>\n" + timelines + "</layout>\n"
    write(folder, name + ".layout", text)


def rgb(c):
    return "%d,%d,%d" % c


def box(x, y, w, h, colour, opacity=255, extra=""):
    return ('<node type="layercolor" x="%g" y="%g" width="%g" height="%g" color="%s" opacity="%d"%s/>'
            % (x, y, w, h, rgb(colour), opacity, extra))


def group(tag, children, visible=True, extra=""):
    inner = "".join(children)
    return ('<node type="node" tag="%d" width="%d" height="%d" visible="%s"%s>%s</node>'
            % (tag, W, H, "true" if visible else "false", extra, inner))


def label(text, size, x, y, colour, extra=""):
    return ('<node type="labelttf" text="%s" fontSize="%g" x="%g" y="%g" anchorX="0.5" anchorY="0.5" color="%s"%s/>'
            % (text, size, x, y, rgb(colour), extra))


def png(folder, name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y from the top."""
    path = os.path.join(ROOT, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    png_file.write(path, width, height, png_file.from_pixel(width, height, pixel))


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


# --- element tiles ---------------------------------------------------------------------------

# Base colours by level 1 easy, 2 med, 3 hard.
ELEMENTS = {
    "Core": ("CoreTiles", [(236, 150, 130), (206, 76, 52), (150, 30, 20)]),
    "Light": ("LightTiles", [(250, 236, 150), (236, 202, 60), (196, 158, 10)]),
    "Water": ("WaterTiles", [(156, 204, 246), (72, 142, 222), (28, 78, 168)]),
    "Life": ("LifeTiles", [(164, 222, 140), (84, 172, 70), (30, 110, 40)]),
    "Fog": ("FogTiles", [(204, 164, 228), (152, 92, 192), (94, 44, 140)]),
    "Fire": ("FireTiles", [(250, 192, 122), (236, 132, 40), (190, 86, 10)]),
}
LEVELS = ["easy", "med", "hard"]
# Each variant has its own small highlight, so neighbours do not look stamped.
VARIANT_SPOTS = {1: (10, 8), 2: (30, 16), 3: (20, 6), 0: (12, 14)}


def element_tile(colour, spot):
    sx, sy = spot
    return [box(5, 4, 46, 26, shade(colour, 0.8)),
            box(6, 5, 44, 24, colour),
            box(sx, sy, 12, 8, shade(colour, 1.18), 200)]


for base, (folder, colours) in ELEMENTS.items():
    for level, colour in zip(LEVELS, colours):
        for variant in (1, 2, 3):
            layout(folder, "%sMapTile_%s%d" % (base, level, variant),
                   "%s tile, %s, variant %d" % (base, level, variant),
                   element_tile(colour, VARIANT_SPOTS[variant]))

# Mixes led by red, yellow or blue: two colours, the leader taking its share of the tile.
RED, YELLOW, BLUE = ELEMENTS["Core"][1][1], ELEMENTS["Light"][1][1], ELEMENTS["Water"][1][1]
MIXES = {
    "CoreCoreWater": (RED, BLUE, 2 / 3), "WaterCore": (RED, BLUE, 0.5),
    "LightLightWater": (YELLOW, BLUE, 2 / 3), "WaterLight": (YELLOW, BLUE, 0.5),
    "WaterWaterCore": (BLUE, RED, 2 / 3), "WaterWaterLight": (BLUE, YELLOW, 2 / 3),
}
for name, (lead, other, share) in MIXES.items():
    for variant in (0, 1):
        if variant == 0:  # split side by side
            split = [box(6, 5, 44 * share, 24, lead), box(6 + 44 * share, 5, 44 * (1 - share), 24, other)]
        else:             # split top and bottom
            split = [box(6, 5, 44, 24 * share, lead), box(6, 5 + 24 * share, 44, 24 * (1 - share), other)]
        layout("CompositeTiles", "%s%d" % (name, variant), "mix %s, variant %d" % (name, variant),
               [box(5, 4, 46, 26, shade(lead, 0.75))] + split)

# --- mountains -----------------------------------------------------------------------------

MOUNTAINS = {"Blue": ((96, 112, 146), 3), "Red": ((140, 82, 70), 5), "Yellow": ((168, 138, 82), 3),
             "Purple": ((112, 82, 132), 3), "Green": ((72, 112, 72), 2), "Orange": ((160, 102, 52), 2),
             "": ((120, 110, 100), 2)}
for colour, (rock, last) in MOUNTAINS.items():
    folder = os.path.join("UnpassableTiles", colour) if colour else "UnpassableTiles"
    for v in range(last + 1):
        lean = (v % 3 - 1) * 3      # peaks lean a little by variant
        tall = 8 + (v % 2) * 4
        peaks = [box(0, 0, 56, 14, shade(rock, 0.8)),
                 box(6 + lean, 12, 44, tall, rock),
                 box(14 + lean, 12 + tall, 28, tall, shade(rock, 1.12)),
                 box(20 + lean, 12 + 2 * tall, 16, 6, (240, 244, 250))]
        name = "Unpassable%sMapTile%s" % (colour, str(v) if v else "")
        layout(folder, name, "mountain, %s, variant %d" % (colour or "no colour", v), peaks)

# --- landmarks -------------------------------------------------------------------------------

# Difficulty layers by majority colour: 100 red .. 105 orange, 106 void.
LAYER_COLOURS = [RED, YELLOW, BLUE, ELEMENTS["Life"][1][1], ELEMENTS["Fog"][1][1], ELEMENTS["Fire"][1][1],
                 (30, 20, 40)]


def difficulty_layers(x, y):
    return [group(100 + i, [box(x, y, 10, 8, c), box(x + 2, y + 2, 6, 4, shade(c, 1.2))], visible=False)
            for i, c in enumerate(LAYER_COLOURS)]


STONE = (150, 140, 126)
ruin_variants = [
    [box(8, 4, 8, 20, STONE), box(24, 4, 8, 14, STONE), box(40, 4, 8, 24, STONE)],
    [box(8, 4, 40, 6, STONE), box(12, 10, 8, 16, STONE), box(36, 10, 8, 10, STONE)],
    [box(10, 4, 36, 4, STONE), box(16, 8, 24, 12, shade(STONE, 0.9)), box(24, 20, 8, 8, STONE)],
]
layout("RuinTiles", "RuinMapTile", "ruin: variants tagged 0-2, difficulty layers 100-106",
       [box(4, 2, 48, 6, shade(STONE, 0.7))]
       + [group(i, parts, visible=False) for i, parts in enumerate(ruin_variants)]
       + difficulty_layers(42, 22))

TOWER_ROOFS = {10: (60, 90, 160), 11: (90, 120, 190), 20: (190, 150, 40), 21: (220, 180, 70),
               30: (60, 130, 130), 31: (90, 160, 150)}
layout("TowerTiles", "TowerMapTile",
       "tower: roof variants 10/11, 20/21, 30/31, closed gate 9, difficulty layers 100-106",
       [box(18, 2, 20, 36, (170, 164, 156)), box(16, 38, 24, 6, (120, 116, 110))]
       + [group(tag, [box(16, 38, 24, 10, roof)], visible=False) for tag, roof in TOWER_ROOFS.items()]
       + [group(9, [box(24, 2, 8, 12, (80, 50, 30))], visible=False)]
       + difficulty_layers(40, 24))

HAVEN_WALL = (176, 150, 110)
layout("HavenTiles", "HavenTile", "haven: sign (tag 0) with its plate (0) and name (1)",
       [box(-6, -4, 68, 40, HAVEN_WALL), box(-2, 0, 60, 32, (214, 196, 156)),
        box(4, 8, 14, 12, (190, 70, 50)), box(24, 14, 14, 12, (170, 60, 45)), box(42, 6, 12, 12, (190, 70, 50)),
        '<node type="node" tag="0" x="28" y="46">'
        + box(0, 0, 60, 16, (90, 60, 40), 255, ' tag="0" anchorX="0.5" anchorY="0.5" ignoreAnchor="false"')
        + label("", 11, 0, 0, (255, 244, 210), ' tag="1"') + "</node>"])

VILLAGE_ROOFS = [(180, 60, 40), (60, 100, 170), (150, 110, 40), (90, 130, 60)]
for v in range(4):
    roof = VILLAGE_ROOFS[v]
    houses = [box(6 + 16 * i, 4 + (i + v) % 2 * 6, 12, 10, (226, 214, 190)) for i in range(3)]
    roofs = [box(5 + 16 * i, 14 + (i + v) % 2 * 6, 14, 5, roof) for i in range(3)]
    layout("VillageTiles", "VillageMapTile%d" % v, "village, variant %d" % v,
           [box(2, 2, 52, 4, (150, 130, 90))] + houses + roofs)

write("VillageTiles", "AlertBubble.layout",
      '<?xml version="1.0"?>\n<!-- the alert bubble over an unsolved village -->\n<layout>\n'
      '  <node type="node" width="28" height="30">\n'
      '    ' + box(0, 6, 28, 24, (255, 255, 255)) + '\n'
      '    ' + box(10, 0, 8, 8, (255, 255, 255)) + '\n'
      '    ' + label("!", 22, 14, 18, (220, 30, 30)) + '\n'
      '  </node>\n</layout>\n')

layout("TileIcons", "TestTile", "test tile", [box(8, 4, 40, 26, (220, 0, 200)), label("T", 18, 28, 17, (255, 255, 255))])
layout("TileIcons", "CreatureMapTile", "creature tile",
       [box(12, 4, 32, 26, (50, 40, 40)), label("C", 18, 28, 17, (240, 80, 80))])

SHRINE_COLOURS = {"B-R": (BLUE, RED), "B-Y": (BLUE, YELLOW), "R-Y": (RED, YELLOW)}
shrine_timelines = ""
for name, (left, right) in SHRINE_COLOURS.items():
    shrine_timelines += ('  <timeline name="%s" duration="0.1">\n'
                         '    <track node="left" property="color"><key time="0" value="%s"/></track>\n'
                         '    <track node="right" property="color"><key time="0" value="%s"/></track>\n'
                         '  </timeline>\n' % (name, rgb(left), rgb(right)))
layout("QuestTiles", "ShrineMapTile", "shrine: its two colours set by the timelines B-R, B-Y, R-Y",
       [box(6, 2, 44, 8, (200, 196, 186)), box(12, 10, 32, 24, (226, 222, 214)),
        box(16, 14, 10, 16, (255, 255, 255), 255, ' name="left"'),
        box(30, 14, 10, 16, (255, 255, 255), 255, ' name="right"')],
       shrine_timelines)

layout("FogTiles", "FowMapTile", "fog of war over one cell; FadeOut lifts it",
       [box(-8, -6, 72, 46, (164, 172, 188)), box(4, 6, 30, 14, (178, 186, 200)),
        box(24, 16, 26, 12, (186, 192, 206))],
       '  <timeline name="FadeOut" duration="0.6">\n'
       '    <track node="" property="opacity"><key time="0" value="255"/>'
       '<key time="0.6" value="0" easing="EaseIn"/></track>\n  </timeline>\n')

# The scattered ground under the tiles: faint patches and cliffs.
write("Texture", "BackgroundTexture.layout",
      '<?xml version="1.0"?>\n<!-- a faint patch of ground scattered under the tiles -->\n<layout>\n'
      '  <node type="node" width="400" height="240">\n'
      '    ' + box(40, 30, 320, 180, (255, 255, 255), 28) + '\n'
      '    ' + box(90, 70, 200, 90, (255, 255, 255), 24) + '\n'
      '  </node>\n</layout>\n')
write("Texture", "CliffTexture.layout",
      '<?xml version="1.0"?>\n<!-- a low cliff scattered under the tiles -->\n<layout>\n'
      '  <node type="node" width="120" height="60">\n'
      '    ' + box(0, 0, 120, 20, (110, 100, 92), 90) + '\n'
      '    ' + box(20, 20, 70, 18, (130, 120, 110), 90) + '\n'
      '  </node>\n</layout>\n')

# --- region frame: border names, buttons, place labels ----------------------------------------

write("RegionBorders", "RegionBorderName.layout",
      '<?xml version="1.0"?>\n<!-- a border name: child 0 is its label -->\n<layout>\n'
      '  <node type="node" anchorX="0.5" anchorY="0.5">\n'
      '    <node type="labelttf" text="" fontSize="22" color="255,250,235" anchorX="0.5" anchorY="0.5"/>\n'
      '  </node>\n</layout>\n')
write("RegionBorders", "RegionBorderButton.layout",
      '<?xml version="1.0"?>\n<!-- a border button: child 0 holds its pressed (0) and normal (1) looks -->\n<layout>\n'
      '  <node type="node" name="button" width="60" height="60" anchorX="0.5" anchorY="0.5">\n'
      '    <node type="node" tag="0">\n'
      '      ' + box(0, 0, 60, 60, (200, 160, 60), 255, ' tag="0" visible="false"') + '\n'
      '      ' + box(0, 0, 60, 60, (250, 220, 120), 255, ' tag="1"') + '\n'
      '      ' + label("&gt;", 36, 30, 30, (80, 50, 20)) + '\n'
      '    </node>\n  </node>\n'
      '  <timeline name="Be Excited" duration="0.8">\n'
      '    <track node="" property="scale"><key time="0" value="0.5"/><key time="0.4" value="0.6" easing="SineInOut"/>'
      '<key time="0.8" value="0.5" easing="SineInOut"/></track>\n  </timeline>\n</layout>\n')
write("", "MapLabelNode.layout",
      '<?xml version="1.0"?>\n'
      '<!-- A place name written across the map: pale parchment letters with a dark outline and a soft\n'
      '     shadow, so they read over any ground. The region sets the text, its size and the turn. -->\n'
      '<layout>\n'
      '  <!-- The root stands mid-screen only for looking at the file alone; the region places it. -->\n'
      '  <node type="node" class="MapLabelNode" x="50%" y="50%">\n'
      '    <node type="labelttf" member="_label" text="Place Name" fontSize="30" alignment="center" vAlignment="center"\n'
      '          anchorX="0.5" anchorY="0.5" color="250,238,205" stroke="52,36,20,2" shadow="2,-2,170,2"/>\n'
      '  </node>\n</layout>\n')

# --- images --------------------------------------------------------------------------------

SEA, SAND = (70, 122, 172, 255), (226, 206, 150, 255)
GROUNDS = {"blue": (214, 226, 236), "red": (200, 156, 126), "yellow": (232, 214, 160),
           "cascaides": (192, 206, 198), "purple": (198, 182, 212), "green": (172, 202, 152),
           "orange": (224, 182, 132)}
for name, colour in GROUNDS.items():
    png("Texture", "region-bg_%s_sq.png" % name, 4, 4, lambda x, y, c=colour: c + (255,))

FW, FH, SHORE = W * PX, H * PX, 12
# Fence piece -> the sides (t, r, b, l) or corner the land lies on.
FENCES = {"top-mid": "t", "mid-right": "r", "bot-mid": "b", "mid-left": "l", "mid": "",
          "top-right-in": "TR", "top-right-out": "tr", "bot-right-in": "BR", "bot-right-out": "br",
          "top-left-in": "TL", "top-left-out": "tl", "bot-left-in": "BL", "bot-left-out": "bl"}


def fence_pixel(sides):
    def pixel(x, y):
        near = {"t": y < SHORE, "b": y >= FH - SHORE, "l": x < SHORE, "r": x >= FW - SHORE}
        corner = {"TL": x < SHORE and y < SHORE, "TR": x >= FW - SHORE and y < SHORE,
                  "BL": x < SHORE and y >= FH - SHORE, "BR": x >= FW - SHORE and y >= FH - SHORE}
        on_shore = any(near[s] for s in sides if s in near) or any(corner[s] for s in [sides] if s in corner)
        ripple = (x // 10 + y // 8) % 7 == 0
        return SAND if on_shore else (tuple(min(255, v + 18) for v in SEA[:3]) + (255,) if ripple else SEA)
    return pixel


for name, sides in FENCES.items():
    png("FenceTiles/Fraust", "map-fraust_fence-tile_%s.png" % name, FW, FH, fence_pixel(sides))

OVERLAYS = {"cascaides": (120, 120, 110, 255), "everflect": (236, 240, 248, 255), "fraust": (110, 116, 124, 255)}
for name, colour in OVERLAYS.items():
    png("FenceTiles", "map-fraust_fence-tile_mid_overlay_%s.png" % name, 40, 28,
        lambda x, y, c=colour: c if (x - 20) ** 2 / 400 + (y - 14) ** 2 / 196 <= 1 else (0, 0, 0, 0))
png("FenceTiles", "map-fraust_fence-tile_mid_overlay_fraust_ship.png", 48, 40,
    lambda x, y: (120, 80, 40, 255) if y > 26 and abs(x - 24) < 22 - (y - 26) else
    ((245, 240, 225, 255) if 6 < y <= 26 and 22 <= x < 22 + (y - 4) // 2 else (0, 0, 0, 0)))

png("WaterTiles", "water-solved.png", 48 * PX, 28 * PX,
    lambda x, y: (250, 252, 255, 255) if x < 3 or y < 3 or x >= 93 or y >= 53 else (206, 228, 246, 255))
png("VoidTiles", "VoidMapTile_temp.png", FW, FH, lambda x, y: (30, 16, 40, 255))
png("RegionBorders", "region-border_W.png", 64, 4,
    lambda x, y: (58, 48, 44, 255 if x < 40 else max(0, 255 - (x - 40) * 11)))
png("RegionBorders", "region-border_NW.png", 32, 32,
    lambda x, y: (58, 48, 44, 255) if x + y < 24 else (0, 0, 0, 0))
print("map art written under", ROOT)
