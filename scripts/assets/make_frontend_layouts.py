#!/usr/bin/env python3
"""Writes the front end's layout files (title, save slots, loading screen with its tips and region
splashes, element and character selection, credits, debug menu, main menu) and the four slot
portraits, into the asset folders the launch puts on the search path. Run from the repository
root. Our assets have no art: every screen is drawn from colour layers, rotated squares and labels."""
import os

import png_file

ROOT = os.path.join("assets", "layoutResources")
W, H = 568, 320  # the default design size; layouts place by percentages where they can


def write(folder, name, text):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "w") as f:
        f.write(text)


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def rgb(c):
    return "%d,%d,%d" % c


def layer(x, y, w, h, colour, extra=""):
    # A colour layer is clear unless it is given an opacity.
    if "opacity=" not in extra:
        extra += ' opacity="255"'
    return '<node type="layercolor" x="%s" y="%s" width="%s" height="%s" color="%s" %s/>' % (x, y, w, h, rgb(colour), extra)


def label(text, x, y, size, colour=(255, 255, 255), extra=""):
    return '<node type="labelttf" text="%s" fontSize="%d" x="%s" y="%s" color="%s" %s/>' % (
        esc(text), size, x, y, rgb(colour), extra)


def diamond(x, y, side, colour, extra=""):
    """A square turned on its corner, centred on (x, y)."""
    return ('<node type="layercolor" x="%s" y="%s" width="%d" height="%d" anchorX="0.5" anchorY="0.5" '
            'ignoreAnchor="false" rotation="45" color="%s" opacity="255" %s/>' % (x, y, side, side, rgb(colour), extra))


def button(member, handler, x, y, w, h, colour, text="", size=14, extra="", inner=""):
    title = ('<node type="labelttf" text="%s" fontSize="%d" x="%d" y="%d"/>' % (esc(text), size, w // 2, h // 2)
             if text else "")
    member_attr = ' member="%s"' % member if member else ""
    return ('<node type="controlbutton"%s onTap="%s" x="%s" y="%s" width="%d" height="%d" zoomOnTouchDown="false" %s>'
            '<node type="layercolor" width="%d" height="%d" color="%s" opacity="255" z="-1"/>%s%s</node>' % (
                member_attr, handler, x, y, w, h, extra, w, h, rgb(colour), inner, title))


def back_button(handler="onBackBtnTapped", member="_backBtn"):
    return button(member, handler, 44, "92%", 70, 26, (90, 70, 60), "< Back", 13)


def doc(cls, body, timelines="", comment=""):
    cls_attr = ' class="%s"' % cls if cls else ""
    return ('<?xml version="1.0"?>\n<!-- %s -->\n<layout>\n<node type="layer"%s width="100%%" height="100%%">\n%s\n</node>\n%s\n</layout>\n'
            % (comment, cls_attr, body, timelines))


# ---------------------------------------------------------------- title

def title():
    body = "\n".join([
        '<node type="layergradient" width="100%" height="100%" startColor="20,26,60" endColor="70,40,110" vector="0,1"/>',
        diamond("30%", "58%", 46, (70, 130, 230)),
        diamond("50%", "64%", 56, (225, 190, 60)),
        diamond("70%", "58%", 46, (210, 70, 60)),
        label("Glimmerfold", "50%", "36%", 40, (250, 240, 210)),
        label("a puzzle adventure", "50%", "25%", 14, (200, 200, 230)),
    ])
    write("TitleScreenResources", "TitleScreen.layout",
          doc("TitleScreen", body, comment="The title: the three colour powers above the game's name, over a dusk gradient."))


# ---------------------------------------------------------------- save slots

SLOT_X = ["20%", "50%", "80%"]
CARD_W, CARD_H = 150, 190


def slot_card(i):
    n = i + 1
    x = SLOT_X[i]
    colours = {"Empty": (70, 74, 88), "Red": (170, 60, 52), "Blue": (52, 96, 170), "Yellow": (180, 150, 50)}
    buttons = "\n".join(button("_slotBtn%d%s" % (n, kind), "onSlot%dBtnTapped" % n, x, "50%", CARD_W, CARD_H, colour)
                        for kind, colour in colours.items())
    return "\n".join([
        '<node type="node" x="%s" y="50%%">%s</node>' % (x, layer(-CARD_W // 2 - 3, -CARD_H // 2 - 3, CARD_W + 6, CARD_H + 6, (210, 200, 170))),
        buttons,
        label("Slot %d" % n, x, "82%", 15, (250, 240, 210)),
        '<node type="labelttf" member="_emptyLbl%d" text="Empty slot" fontSize="15" x="%s" y="50%%" color="210,210,220"/>' % (n, x),
        # The description: child 0 holds the name (0), the level (1) and the portrait holder (2).
        '<node type="node" member="_slot%dDescription" x="%s" y="50%%"><node type="node">'
        '<node type="labelttf" text="Name" fontSize="15" x="0" y="-40" color="255,255,255"/>'
        '<node type="labelttf" text="Lvl. 1" fontSize="13" x="0" y="-60" color="230,225,190"/>'
        '<node type="node" x="0" y="20"/>'
        '</node></node>' % (n, x),
        button("_slotEraseBtn%d" % n, "onSlotEraseBtn%dTapped" % n, x, "14%", 80, 22, (150, 40, 40), "Erase", 12),
    ])


def save_slots():
    body = "\n".join([
        layer(0, 0, "100%", "100%", (30, 34, 52)),
        label("Choose a Save Slot", "50%", "92%", 20, (250, 240, 210)),
        slot_card(0), slot_card(1), slot_card(2),
        back_button(),
        '<node type="controlbutton" member="_loadingOverlay" onTap="onOverlayTapped" x="50%" y="50%" width="100%" height="100%" zoomOnTouchDown="false">'
        + layer(0, 0, "100%", "100%", (10, 10, 20), 'opacity="200"') + label("Loading...", "50%", "50%", 20) + '</node>',
        layer(0, 0, "100%", "100%", (0, 0, 0), 'member="_fadeOverlay" opacity="0"'),
    ])
    timelines = ('<timeline name="Transition Out" duration="0.3"><track node="fade" property="opacity">'
                 '<key time="0" value="0"/><key time="0.3" value="255"/></track></timeline>')
    body = body.replace('member="_fadeOverlay"', 'member="_fadeOverlay" name="fade"')
    write("SaveSlotScreen", "SaveSlotScreen.layout",
          doc("SaveSlotScreen", body, timelines,
              "The three save slots as cards: an empty card, or a saved one with name, level and portraits; "
              "an erase button under each; the back button; the loading overlay and the fade."))


def png(path, w, h, pixels):
    png_file.write(path, w, h, png_file.from_grid(pixels), png_file.DEFAULT_LEVEL)


def portrait(name, ring, hair, long_hair):
    s = 48
    pixels = [[(0, 0, 0, 0)] * s for _ in range(s)]
    for y in range(s):
        for x in range(s):
            dx, dy = x - 23.5, y - 23.5
            d = dx * dx + dy * dy
            if d <= 23 * 23:
                px = ring + (255,)
                if d <= 19 * 19:
                    px = (250, 245, 235, 255)
                    fx, fy = x - 23.5, y - 26
                    if fx * fx + fy * fy <= 11 * 11:
                        px = (240, 205, 170, 255)
                    if y < 18 or (long_hair and abs(dx) > 9 and y < 36):
                        px = hair + (255,)
                    if y in (25, 26) and abs(abs(dx) - 4.5) < 1.5:
                        px = (40, 40, 50, 255)
                pixels[y][x] = px
    png(os.path.join(ROOT, "SaveSlotScreen", name), s, s, pixels)


def portraits():
    os.makedirs(os.path.join(ROOT, "SaveSlotScreen"), exist_ok=True)
    portrait("notification-button_noah.png", (60, 110, 230), (90, 60, 40), False)
    portrait("notification-button_freya.png", (60, 110, 230), (200, 150, 60), True)
    portrait("notification-button_hana.png", (205, 60, 50), (30, 30, 30), True)
    portrait("notification-button_bukki.png", (235, 200, 50), (120, 70, 30), False)


# ---------------------------------------------------------------- loading screen

REGIONS = [  # member, shown name, splash colours (sky, land, accent)
    ("_fraustNameLbl", "Fraust"), ("_kabuzanNameLbl", "Kabuzan"), ("_everflectNameLbl", "Everflect"),
    ("_longFlameNameLbl", "The Long Flame"), ("_kuuNameLbl", "Kuu"), ("_fogsNameLbl", "The Fogs"),
    ("_greatSeaNameLbl", "The Great Sea"), ("_dekkuNameLbl", "Dekku"), ("_nongShahNameLbl", "Nong-Shah"),
    ("_cascaidesNameLbl", "Cascaides"), ("_endwildeNameLbl", "Endwilde"),
]


def loading_screen():
    names = "\n".join('<node type="labelttf" member="%s" text="%s" fontSize="34" x="50%%" y="52%%" color="255,248,225" visible="false"/>'
                      % (m, esc(t)) for m, t in REGIONS)
    body = "\n".join([
        layer(0, 0, "100%", "100%", (24, 28, 44)),
        '<node type="node" member="_loadingIcon" x="90%" y="12%">' + diamond(0, 0, 18, (120, 170, 240), 'name="spin"') + '</node>',
        '<node type="labelttf" member="_loadingLbl" text="Loading..." fontSize="16" x="78%" y="12%" color="230,230,240"/>',
        '<node type="labelttf" member="_logo" text="Glimmerfold" fontSize="30" x="50%" y="78%" color="250,240,210"/>',
        '<node type="layercolor" member="_proTipBg" x="64" y="96" width="440" height="70" color="50,60,96" opacity="0"/>',
        '<node type="node" member="_zOrderRefForProTip"/>',
        '<node type="node" member="_centerRoot" width="100%" height="100%">'
        '<node type="node" member="_regionSplash" name="splash"/>' + names + '</node>',
        '<node type="node" member="_nowEnteringRegionParent" x="50%" y="68%">'
        '<node type="layercolor" member="_nowEnteringLblBg" x="-110" y="-14" width="220" height="28" color="20,20,30" opacity="170"/>'
        '<node type="labelttf" member="_nowEnteringLbl" text="Now entering" fontSize="16" color="255,240,200"/></node>',
        '<node type="node" member="_tapAnywhereLblParent" x="50%" y="14%">'
        '<node type="labelttf" member="_tapAnywhereLblShadow" text="Tap anywhere to continue" fontSize="16" x="1" y="-1" color="0,0,0"/>'
        '<node type="labelttf" member="_tapAnywhereLbl" text="Tap anywhere to continue" fontSize="16" color="255,255,255"/></node>',
        layer(0, 0, "100%", "100%", (0, 0, 0), 'member="_blackCover"'),
    ])
    timelines = ('<timeline name="Spin" duration="2" autoplay="true" loop="true"><track node="spin" property="rotation">'
                 '<key time="0" value="45"/><key time="2" value="405"/></track></timeline>'
                 '<timeline name="RevealRegion" duration="1.5"><track node="splash" property="scale">'
                 '<key time="0" value="1.08"/><key time="1.5" value="1" easing="EaseOut"/></track></timeline>')
    write("LoadingScreen", "LoadingScreen.layout",
          doc("LoadingScreen", body, timelines,
              "The loading screen: the logo, a turning diamond and its label while the game is built, the tip "
              "panel, then the region's splash under its name, the now-entering band and the tap label; "
              "the black cover carries every fade."))


TIPS = {
    "ProTip_PuzzleType_1": "[y]Path puzzles[/y]: lead your token from the entrance to the exit. Every piece you place opens new ground.",
    "ProTip_PuzzleType_2": "[y]Village attacks[/y]: keep the golems away from the houses until the last turn runs out.",
    "ProTip_PuzzleType_8": "[y]Treasure hunts[/y]: the jewels lie scattered; plan a path that sweeps them all up.",
    "ProTip_Alvertist_1": "The old colour-scholars held that every hue is a mood of the world, and each mood can be changed.",
    "ProTip_CultureDekku_1": "The folk of [y]Dekku[/y] read the light like a book; their lanterns never go out.",
    "ProTip_CultureFraust_1": "In [b]Fraust[/b] the river decides the year: festivals follow the thaw, not the calendar.",
    "ProTip_CultureKabuzan_1": "The smiths of [r]Kabuzan[/r] temper their blades in the same fire that warms their homes.",
    "ProTip_ElementCombo_1": "[b]Blue[/b] over [y]yellow[/y] makes [g]green[/g]: life grows where water meets light.",
    "ProTip_ElementCombo_2": "[r]Red[/r] over [b]blue[/b] makes [p]purple[/p], the colour of the void between.",
    "ProTip_ElementCombo_3": "[r]Red[/r] over [y]yellow[/y] makes [o]orange[/o]: fire that still carries light.",
    "ProTip_ElementCombo_4": "Put a colour on itself and it stays the same; only a different one changes a tile.",
    "ProTip_ElementCombo_5": "A mixed tile struck by one of its parts loses that part and keeps the other.",
    "ProTip_ElementCombo_6": "[g]Green[/g] and [r]red[/r] cancel out: the tile falls back to bare ground.",
    "ProTip_ElementCombo_7": "Watch the tiles beside your path: one piece can turn a wall into a road.",
    "ProTip_ElementCombo_8": "Rocks take no colour at all. Find a way around them, or through what is beside them.",
    "ProTip_ElementCombo_9": "Your own colour is always safe to walk; the others depend on what you make of them.",
    "ProTip_LandDekku_1": "[y]Dekku[/y] is a land of bright terraces where the sun seems to stay longer.",
    "ProTip_LandDekku_2": "The high steps of [y]Dekku[/y] hide shrines that only open to those who bring light.",
    "ProTip_LandFraust_1": "[b]Fraust[/b] lies cold and green, cut by rivers that never quite freeze.",
    "ProTip_LandFraust_2": "Follow the streams of [b]Fraust[/b]: the havens were built where they meet.",
    "ProTip_LandKabuzan_1": "[r]Kabuzan[/r] sits on warm stone; its mountains smoke on still mornings.",
    "ProTip_LandKabuzan_2": "The roads of [r]Kabuzan[/r] wind between lava fields that glow at night.",
    "ProTip_Market_1": "Every haven has a market. Its stock changes as you travel, so look again later.",
    "ProTip_PrimaryElements": "Three powers make every colour: [b]water blue[/b], [r]earth red[/r] and [y]light yellow[/y].",
    "ProTip_Random_1": "Stuck? Leave the puzzle and come back: the map waits, and so does the puzzle.",
    "ProTip_Random_2": "Levelling up gives you attribute points. Spend them at a haven's spire.",
    "ProTip_SecondaryElements": "Mixes of two powers are [g]green[/g], [p]purple[/p] and [o]orange[/o]; each acts in its own way.",
    "ProTip_RotateVsFlip": "Pieces may be drawn turned or mirrored: a shape that does not fit one way may fit the other.",
}


def tips():
    for name, text in TIPS.items():
        body = ('<node type="layercolor" tag="0" width="440" height="70" color="50,60,96" opacity="235"/>'
                '<node type="node" tag="1"><node type="labelbmfont" text="%s" labelWidth="416" alignment="center" x="220" y="35"/></node>'
                '<node type="labelttf" text="Pro tip" fontSize="11" x="30" y="60" color="255,230,160"/>' % esc(text))
        text_doc = ('<?xml version="1.0"?>\n<!-- A loading-screen tip: its frame (tag 0) and its text (tag 1). -->\n'
                    '<layout>\n<node type="node" width="440" height="70">%s</node>\n</layout>\n' % body)
        write(os.path.join("LoadingScreen", "Protips"), name + ".layout", text_doc)
    assert len(TIPS) == 28


SPLASHES = {  # sky, ground, accent, peaks (x%, size)
    "FraustWelcome": ((120, 170, 215), (70, 130, 90), (200, 230, 250), [(20, 80), (45, 110), (75, 90)]),
    "KabuzanWelcome": ((120, 60, 50), (80, 40, 36), (250, 150, 60), [(30, 120), (65, 140)]),
    "NaajxemWelcome": ((240, 210, 130), (190, 150, 70), (255, 245, 200), [(25, 70), (50, 90), (80, 70)]),
    "FogsSplash": ((150, 150, 165), (100, 100, 115), (210, 210, 220), [(35, 90), (70, 70)]),
    "CaskaidsSplash": ((110, 180, 200), (60, 110, 140), (220, 250, 255), [(15, 100), (55, 130), (90, 100)]),
    "EverflectSplash": ((190, 220, 200), (120, 170, 130), (250, 255, 240), [(40, 80), (72, 110)]),
    "FortNembo": ((170, 120, 90), (110, 80, 60), (230, 200, 150), [(50, 150)]),
    "EndwildeSplash": ((80, 90, 70), (50, 70, 40), (170, 200, 120), [(20, 110), (60, 90), (85, 120)]),
    "LongFlameSplash": ((90, 30, 30), (60, 20, 20), (255, 120, 40), [(30, 100), (50, 140), (70, 100)]),
}


def splashes():
    for name, (sky, ground, accent, peaks) in SPLASHES.items():
        parts = ['<node type="layergradient" width="%d" height="%d" startColor="%s" endColor="%s" vector="0,-1"/>'
                 % (W, H, rgb(accent), rgb(sky))]
        for x, size in peaks:
            parts.append(diamond(int(W * x / 100), 110, size, tuple(max(0, v - 25) for v in ground)))
        parts.append(layer(0, 0, W, 110, ground))
        parts.append(layer(0, 104, W, 6, accent, 'opacity="160"'))
        write("LoadingScreen", name + ".layout",
              '<?xml version="1.0"?>\n<!-- A region\'s welcome splash: its sky, its peaks and its ground. -->\n'
              '<layout>\n<node type="node" width="%d" height="%d">%s</node>\n</layout>\n' % (W, H, "".join(parts)))


# ---------------------------------------------------------------- element selection

def element_column(colour_name, x, colour, power, pick):
    up = "_%sIconUp" % colour_name
    dn = "_%sIconDn" % colour_name
    bright = tuple(min(255, v + 60) for v in colour)
    inner = "".join([
        layer(0, 0, 140, 200, colour, 'member="_%sBgAvailable"' % colour_name),
        layer(0, 0, 140, 200, (70, 70, 78), 'member="_%sBgComingSoon"' % colour_name) if colour_name != "blue" else "",
        '<node type="node" member="%s" x="70" y="120">%s</node>' % (up, diamond(0, 0, 50, bright)),
        '<node type="node" member="%s" x="70" y="120">%s%s</node>' % (dn, diamond(0, 0, 60, (255, 255, 255)), diamond(0, 0, 46, bright)),
        label(power, 70, 50, 16),
        label(pick, 70, 28, 11, (235, 235, 235)),
    ])
    soon = ('<node type="node" member="_%sComingSoonTextBox" x="%s" y="18%%">%s%s</node>'
            % (colour_name, x, layer(-56, -12, 112, 24, (30, 30, 34), 'opacity="220"'), label("Coming soon", 0, 0, 13, (240, 220, 160)))
            if colour_name != "blue" else "")
    return ('<node type="node" member="_select%sBtn" x="%s" y="50%%" width="140" height="200" anchorX="0.5" anchorY="0.5">%s</node>%s'
            % (colour_name.capitalize(), x, inner, soon))


def element_selection():
    body = "\n".join([
        '<node type="layergradient" width="100%" height="100%" startColor="16,20,40" endColor="40,50,90" vector="0,1"/>',
        label("Choose Your Element", "50%", "92%", 20, (250, 240, 210)),
        element_column("yellow", "22%", (190, 160, 40), "Light", "Lightcaster"),
        element_column("blue", "50%", (50, 100, 190), "Water", "Hydromancer"),
        element_column("red", "78%", (180, 60, 50), "Earth", "Cindermage"),
        back_button(),
        layer(0, 0, "100%", "100%", (0, 0, 0), 'member="_blackCover" visible="false"'),
    ])
    write("ElementSelectionResources", "ElementSelectionScreen.layout",
          doc("ElementSelectionScreen", body, comment="The element choice: three columns, yellow, blue and red; "
              "red and yellow carry their coming-soon panels until they are unlocked."))
    overlay = "\n".join([
        layer("20%", "30%", "60%", "40%", (28, 38, 66)),
        '<node type="labelttf" member="_elementDialogue" text="Proceed?" fontSize="14" x="50%" y="58%" dimensions="300,60"/>',
        button("_okButton", "chooseElement:", "60%", "38%", 80, 30, (70, 140, 84), "OK"),
        '<node type="labelttf" member="_okText" text="Ready" fontSize="12" x="60%" y="46%"/>',
        button("", "back:", "40%", "38%", 80, 30, (150, 64, 70), "Back"),
    ])
    write("ElementSelectionResources", "ElementSelectionOverlay.layout",
          doc("ElementSelectionOverlay", overlay, comment="The element's confirmation panel (the game moves on at once)."))


# ---------------------------------------------------------------- character selection

VARIANTS = {
    "Blue": ((30, 60, 110), (60, 110, 230), "Noah Riftwood III", "Freya Meltwater"),
    "Red": ((90, 34, 30), (205, 60, 50), "Oseki Hana", "Oseki Ganta"),
    "Yellow": ((96, 80, 24), (235, 200, 50), "Buuki", "Isis"),
}


def figure(colour, female):
    hair = (200, 150, 60) if female else (90, 60, 40)
    parts = [layer(40, 30, 60, 90, colour),                     # robe
             layer(48, 118, 44, 40, (240, 205, 170)),           # face
             layer(44, 150, 52, 14, hair)]                       # hair
    if female:
        parts.append(layer(40, 110, 10, 44, hair))
        parts.append(layer(90, 110, 10, 44, hair))
    return "".join(parts)


def character_selection():
    for variant, (bg, colour, male, female) in VARIANTS.items():
        def side(gender, x, name, is_female):
            g = gender
            return "\n".join([
                '<node type="node" member="_%sSelectedSprite" x="%s" y="54%%">%s%s<node type="node" x="-70" y="-90">%s</node></node>' % (
                    "female" if is_female else "male", x, layer(-76, -96, 152, 192, (255, 240, 170)),
                    layer(-70, -90, 140, 180, tuple(min(255, v + 40) for v in colour)), figure(colour, is_female)),
                button("_%sBtn" % g, "on%sBtnTapped" % g.capitalize(), x, "54%", 140, 180, tuple(v // 2 for v in colour),
                       inner=figure(colour, is_female)),
                '<node type="node" member="_characterShadow%s" x="%s" y="54%%">%s</node>' % (
                    "F" if is_female else "M", x, layer(-70, -90, 140, 180, (0, 0, 0), 'opacity="255"')),
                '<node type="node" member="_name%s" x="%s" y="14%%">%s'
                '<node type="labelttf" member="_nameLbl%s" text="%s" fontSize="15" color="60,40,20"/></node>' % (
                    "Female" if is_female else "Male", x, layer(-85, -14, 170, 28, (230, 205, 150)),
                    "Female" if is_female else "Male", esc(name)),
            ])
        body = "\n".join([
            layer(0, 0, "100%", "100%", bg),
            label("Choose Your Character", "50%", "92%", 20, (250, 240, 210)),
            side("male", "30%", male, False),
            side("female", "70%", female, True),
            '<node type="node" member="_namePositionWhenTyping" x="50%" y="80%">'
            + layer(-92, -18, 184, 36, (250, 245, 230)) + label("Type a name", 0, 26, 11, (230, 230, 230)) + '</node>',
            back_button(),
        ])
        write("CharacterSelectionResources", variant + "CharacterSelectionScreen.layout",
              doc(variant + "CharacterSelectionScreen", body,
                  comment="The %s character choice: the male and female figures with their name plates; "
                          "the plate moves up to the typing place while the name is entered." % variant.lower()))
    overlay = "\n".join([
        '<node type="node" name="panel" x="50%" y="50%">'
        + layer(-150, -70, 300, 140, (210, 200, 170)) + layer(-146, -66, 292, 132, (28, 38, 66))
        + label("Begin your journey as", 0, 40, 14)
        + '<node type="labelttf" member="_nameLbl" text="ERROR" fontSize="20" y="10" color="255,235,170"/>'
        + button("_okBtn", "startGame:", 60, -38, 90, 30, (70, 140, 84), "Begin")
        + button("_backBtn", "back:", -60, -38, 90, 30, (150, 64, 70), "Back")
        + '</node>',
    ])
    slide = lambda name, start: ('<timeline name="%s" duration="0.3"><track node="panel" property="x">'
                                 '<key time="0" value="%d"/><key time="0.3" value="%d" easing="EaseOut"/></track></timeline>'
                                 % (name, start, W // 2))
    write("CharacterSelectionResources", "CharacterSelectionOverlay.layout",
          doc("CharacterSelectionOverlay", overlay, slide("SlideInRight", W + 160) + slide("SlideInLeft", -160),
              "The name's confirmation: Begin starts the new game, Back returns to the characters."))


# ---------------------------------------------------------------- credits, debug, main menu

CREDITS = [
    ("_person1", "Game Design", "A. Quillmere"), ("_person2", "Programming", "B. Tarrow"),
    ("_person3", "Art Direction", "C. Vellis"), ("_person4", "Puzzle Design", "D. Orrin"),
    ("_person5", "Writing", "E. Saltmarsh"), ("_person6", "Music and Sound", "F. Linden"),
    ("_person7", "Production", "G. Harrowgate"), ("_adtlProgramming", "Additional Programming", "H. Brisk, I. Moor"),
    ("_adtlArt", "Additional Art", "J. Fenwick, K. Alder"), ("_vo", "Voices", "L. Ashby, M. Crane"),
    ("_specialThanks", "Special Thanks", "Our families, friends and every player"),
    ("_fmod", "Sound Engine", "Made with our own sound layer"), ("_maker", "A Glimmerfold Studio game", "Thank you for playing"),
]


def credits():
    cards = "\n".join('<node type="node" member="%s" x="50%%" y="52%%">%s%s%s</node>' % (
        m, diamond(0, 62, 24, (225, 190, 60)), label(role, 0, 20, 16, (255, 230, 160)), label(name, 0, -14, 22))
        for m, role, name in CREDITS)
    body = "\n".join([
        '<node type="layergradient" width="100%" height="100%" startColor="10,12,30" endColor="40,30,70" vector="0,1"/>',
        cards,
        layer(0, 0, "100%", "100%", (0, 0, 0), 'member="_fadeCover" opacity="255"'),
        back_button(),
    ])
    write("CreditsScreen", "CreditsScreen.layout",
          doc("CreditsScreen", body, comment="The credits: thirteen cards revealed one by one under the fade cover."))


DEBUG_BUTTONS = [
    ("_toggleFlightButton", "toggleFlight", "Flight"), ("_toggleTaplessButton", "taplessSet", "Tapless drawing"),
    ("_toggleInstantWinButton", "toggleInstantWin", "Instant win"), ("", "unlockElements", "Unlock elements"),
    ("", "addDebugItems", "Add debug items"), ("", "increaseEndurance", "Endurance +1"),
    ("", "increaseKnowledge", "Knowledge +1"), ("", "onIncreaseAttPtsBtnTapped", "Attribute point +1"),
    ("", "activateGolemsAndVillages", "Villages again"), ("", "back:", "Back to the map"),
]


def debug():
    rows = []
    for i, (member, handler, text) in enumerate(DEBUG_BUTTONS):
        col, row = i % 2, i // 2
        x, y = 160 + col * 250, 250 - row * 46
        member_attr = ' member="%s"' % member if member else ""
        rows.append('<node type="controlbutton"%s onTap="%s" title="%s" fontSize="14" x="%d" y="%d" width="220" height="36" '
                    'zoomOnTouchDown="false">%s</node>' % (member_attr, handler, esc(text), x, y,
                                                           layer(0, 0, 220, 36, (60, 70, 100), 'z="-1"')))
    body = layer(0, 0, "100%", "100%", (22, 22, 30)) + label("Debug", "50%", "94%", 16, (255, 200, 120)) + "\n".join(rows)
    write("DebugResources", "DebugScreen.layout",
          doc("DebugScreen", body, comment="The cheat menu: the toggles go green while they are on."))


def main_menu():
    body = "\n".join([
        '<node type="layergradient" width="100%" height="100%" startColor="20,26,60" endColor="70,40,110" vector="0,1"/>',
        label("Glimmerfold", "50%", "74%", 34, (250, 240, 210)),
        button("", "onPlayBtnTapped", "50%", "44%", 140, 36, (70, 140, 84), "Play", 16),
        button("", "onCreditsBtnTapped", "50%", "28%", 140, 36, (60, 84, 140), "Credits", 16),
    ])
    write("MainMenuScreen", "MainMenuScreen.layout", doc("MainMenuScreen", body, comment="The main menu: play and credits."))


if __name__ == "__main__":
    title()
    save_slots()
    portraits()
    loading_screen()
    tips()
    splashes()
    element_selection()
    character_selection()
    credits()
    debug()
    main_menu()
