"""The win and its screens: the level screen's celebration (result burst, end title, clapping hands, firework
sparks, ground light), the level-complete screen (panel, ribbon, letter cells, move lines, arrow, like and
unlike, rate bubble, share, mail and replay symbols), the target tip's backdrop, the how-to-play pages with
their dots, and the picture cells of the shipped picture packs."""
import math
import random

from kit import INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rounded_poly, rrect, \
    soft_shadow, star_points


# ---- celebration -------------------------------------------------------------------------------------------

def result_burst():
    # sun rays behind the solved word: alternating warm wedges fading outwards
    s = 520
    svg = Svg(s, s)
    c = s / 2
    ray = svg.rad([(0, "#FFF6B8", 0.95), (0.55, "#FFD23F", 0.55), (1, "#FF8A2B", 0)], user=(c, c, c))
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        d = (f"M{c:.1f},{c:.1f} L{c + c * math.cos(a0):.1f},{c + c * math.sin(a0):.1f} "
             f"L{c + c * math.cos(a1):.1f},{c + c * math.sin(a1):.1f} Z")
        svg.add(path(d, ray))
    core = svg.rad([(0, WHITE, 0.95), (0.5, "#FFF08A", 0.6), (1, "#FFD23F", 0)])
    svg.add(circle(c, c, c * 0.55, core))
    return svg


def end_title(glyphs, word):
    # a big outlined word on a ribbon: the level is done
    w, h = 900, 300
    svg = Svg(w, h)
    light, base, dark = PALETTE["pink"]
    svg.add(soft_shadow(svg, w / 2, 262, 380, 26, 0.25))
    ribbon = [(40, 150), (140, 120), (760, 120), (860, 150), (820, 200), (860, 250), (760, 230), (140, 230),
              (40, 250), (80, 200)]
    svg.add(path(rounded_poly(ribbon, 14), dark, dark, 8))
    face = svg.lin([(0, light), (1, base)])
    svg.add(path(rounded_poly([(140, 112), (760, 112), (760, 222), (140, 222)], 22), face, dark, 5))
    svg.add(rrect(160, 120, 580, 30, 15, WHITE, extra='opacity="0.35"'))
    d = glyphs.text_path(word, w / 2, 150, 150, spacing=0.02)
    y_light, y_base, y_dark = PALETTE["yellow"]
    svg.add(path(d, PALETTE["orange"][2], PALETTE["orange"][2], 26, 'transform="translate(0,8)"'))
    svg.add(path(d, y_dark, y_dark, 18))
    fill = svg.lin([(0, WHITE), (0.45, y_light), (1, y_base)], user=(0, 40, 0, 150))
    svg.add(path(d, fill, WHITE, 4))
    for (x, y, r) in ((90, 70, 26), (820, 60, 30), (150, 270, 18), (760, 276, 20)):
        svg.add(path(rounded_poly(star_points(x, y, r, r * 0.45), 3), y_base, y_dark, 3))
    return svg


def clap_hands():
    # two round cartoon hands meeting palm to palm, with motion marks
    w, h = 360, 300
    svg = Svg(w, h)
    skin_l, skin_b, skin_d = "#FFE0C2", "#FFC796", "#D98A52"
    svg.add(soft_shadow(svg, 180, 278, 120, 16, 0.22))

    def hand(cx, flip):
        sgn = -1 if flip else 1
        g = svg.lin([(0, skin_l), (1, skin_b)])
        out = []
        palm = [(cx - 52 * sgn, 250), (cx - 60 * sgn, 140), (cx - 40 * sgn, 70), (cx, 60), (cx + 10 * sgn, 120),
                (cx + 6 * sgn, 250)]
        out.append(path(rounded_poly(palm, 34), g, skin_d, 5))
        for k, (dx, top) in enumerate(((-40, 40), (-20, 26), (0, 34))):
            x = cx + dx * sgn
            out.append(rrect(min(x, x + 22 * sgn) - 2, top, 24, 90, 12, g, skin_d, 4))
        thumb = [(cx - 56 * sgn, 170), (cx - 92 * sgn, 130), (cx - 84 * sgn, 112), (cx - 50 * sgn, 132)]
        out.append(path(rounded_poly(thumb, 12), g, skin_d, 4))
        cuff = svg.lin([(0, PALETTE["blue"][0]), (1, PALETTE["blue"][1])])
        out.append(rrect(cx - 58 * (1 if not flip else 1) if not flip else cx - 6, 236, 64, 44, 14, cuff,
                         PALETTE["blue"][2], 4))
        return out

    for s in hand(150, False) + hand(210, True):
        svg.add(s)
    for (x1, y1, x2, y2) in ((70, 40, 40, 14), (290, 40, 320, 14), (54, 90, 18, 84), (306, 90, 342, 84)):
        svg.add(path(f"M{x1},{y1} L{x2},{y2}", "none", PALETTE["yellow"][2], 8))
    return svg


def firework_spark(colour):
    s = 64
    svg = Svg(s, s)
    light, base, dark = PALETTE[colour]
    g = svg.rad([(0, WHITE), (0.35, light), (0.7, base, 0.8), (1, base, 0)])
    svg.add(circle(32, 32, 32, g))
    svg.add(path(rounded_poly(star_points(32, 32, 22, 7, n=4, rot=-90), 2), WHITE))
    return svg


# ---- level-complete screen ---------------------------------------------------------------------------------

def panel():
    w, h, r = 300, 300, 60
    svg = Svg(w, h, border=(80, 80, 80, 90))
    light, base, dark = PALETTE["cream"]
    svg.add(rrect(8, 18, w - 16, h - 22, r, SHADOW, extra='opacity="0.25"'))
    face = svg.lin([(0, light), (1, base)])
    svg.add(rrect(6, 6, w - 12, h - 18, r, face, dark, 5))
    svg.add(rrect(22, 22, w - 44, h - 50, r - 16, "none", "#F3D7A6", 3))
    svg.add(rrect(40, 14, w - 80, 30, 15, WHITE, extra='opacity="0.7"'))
    return svg


def word_cell(glyphs=None):
    s = 128
    svg = Svg(s, s)
    svg.add(glossy_rect(svg, 4, 4, s - 8, s - 8, 30, "green"))
    return svg


def step_line():
    w, h = 200, 100
    svg = Svg(w, h, border=(44, 40, 44, 44))
    svg.add(rrect(4, 10, w - 8, h - 12, 36, SHADOW, extra='opacity="0.12"'))
    face = svg.lin([(0, WHITE), (1, "#F4F8FF")])
    svg.add(rrect(4, 4, w - 8, h - 12, 36, face, "#C9D6EE", 3))
    return svg


def arrow():
    w, h = 90, 60
    svg = Svg(w, h)
    d = rounded_poly([(86, 22), (40, 22), (40, 6), (4, 30), (40, 54), (40, 38), (86, 38)], 4)
    svg.add(path(d, PALETTE["blue"][2], extra='transform="translate(0,3)"'))
    svg.add(path(d, svg.lin([(0, PALETTE["blue"][0]), (1, PALETTE["blue"][1])]), PALETTE["blue"][2], 3))
    return svg


def thumb(up, selected):
    s = 140
    svg = Svg(s, s)
    colour = ("green" if up else "red") if selected else "grey"
    light, base, dark = PALETTE[colour]
    svg.add(soft_shadow(svg, 70, 128, 48, 8))
    g = svg.rad([(0, light), (1, base)], cx=0.4, cy=0.35)
    svg.add(circle(70, 66, 58, g, dark, 5))
    svg.add(ellipse(52, 36, 22, 12, WHITE, 'opacity="0.6"'))
    t = ('M44,66 L58,66 L58,104 L44,104 Z M62,66 L74,40 Q78,30 86,34 Q92,38 88,52 L84,62 L100,62 Q110,64 106,76 '
         'L100,98 Q96,106 86,106 L62,106 Z')
    tr = '' if up else 'transform="rotate(180 70 70)"'
    svg.add(path(t, WHITE, dark, 4, tr))
    return svg


def rate_bubble(glyphs):
    w, h = 360, 170
    svg = Svg(w, h)
    svg.add(path("M60,130 L40,166 L110,130 Z", SHADOW, extra='opacity="0.2" transform="translate(0,6)"'))
    svg.add(rrect(6, 14, w - 12, 120, 46, SHADOW, extra='opacity="0.2"'))
    face = svg.lin([(0, WHITE), (1, "#FFF6DA")])
    svg.add(path("M60,122 L44,160 L112,122 Z", face, PALETTE["cream"][2], 4))
    svg.add(rrect(6, 6, w - 12, 120, 46, face, PALETTE["cream"][2], 4))
    svg.add(rrect(30, 124, 90, 10, 5, face))
    for i in range(5):
        x = 72 + i * 54
        svg.add(path(rounded_poly(star_points(x, 66, 24, 11), 3), PALETTE["yellow"][1], PALETTE["yellow"][2], 3))
        svg.add(ellipse(x - 6, 56, 6, 4, WHITE, 'opacity="0.8"'))
    return svg


def symbol_share():
    svg = Svg(120, 120)
    for (x, y) in ((86, 30), (34, 60), (86, 90)):
        svg.add(circle(x, y + 3, 15, PALETTE["blue"][2]))
    svg.add(path("M86,30 L34,60 L86,90", "none", WHITE, 8))
    for (x, y) in ((86, 30), (34, 60), (86, 90)):
        svg.add(circle(x, y, 15, WHITE))
    return svg


def symbol_mail():
    svg = Svg(120, 120)
    svg.add(rrect(18, 34, 84, 58, 10, PALETTE["orange"][2], extra='transform="translate(0,4)"'))
    svg.add(rrect(18, 34, 84, 58, 10, WHITE))
    svg.add(path("M22,40 L60,70 L98,40", "none", PALETTE["orange"][1], 6))
    return svg


def symbol_replay():
    svg = Svg(120, 120)
    d = "M60,24 A36,36 0 1 1 24,60"
    svg.add(path(d, "none", PALETTE["blue"][2], 14, 'transform="translate(0,4)"'))
    svg.add(path(d, "none", WHITE, 14))
    svg.add(path(rounded_poly([(60, 6), (82, 24), (60, 42)], 3), WHITE))
    return svg


def share_banner(glyphs):
    w, h = 860, 220
    svg = Svg(w, h)
    light, base, dark = PALETTE["purple"]
    svg.add(rrect(8, 20, w - 16, h - 26, 56, SHADOW, extra='opacity="0.25"'))
    svg.add(rrect(6, 6, w - 12, h - 20, 56, svg.lin([(0, light), (1, base)]), dark, 5))
    d = glyphs.text_path("WORD WIZARD!", w / 2, 130, 84)
    svg.add(path(d, dark, dark, 12))
    svg.add(path(d, WHITE))
    return svg


# ---- how to play ------------------------------------------------------------------------------------------

def _tile(svg, glyphs, x, y, s, ch, colour="cream", ink=INK):
    svg.add(glossy_rect(svg, x, y, s, s, s * 0.24, colour))
    svg.add(path(glyphs.text_path(ch, x + s / 2, y + s * 0.66, s * 0.6), ink))


def _card(svg, glyphs, x, y, colour, ch):
    svg.add(glossy_rect(svg, x, y, 110, 150, 24, colour))
    svg.add(circle(x + 55, y + 62, 34, WHITE, extra='opacity="0.9"'))
    svg.add(path(glyphs.text_path(ch, x + 55, y + 78, 44), PALETTE[colour][2]))


def tip_backdrop():
    # the target tip's shade over the blurred level: darker at the edges, a soft light behind the target
    w, h = 540, 960
    svg = Svg(w, h)
    shade = svg.rad([(0, "#2B3A7A", 0.35), (0.45, "#1A2358", 0.6), (1, "#0B1030", 0.82)], user=(w / 2, h * 0.36, h * 0.75))
    svg.add(rrect(0, 0, w, h, 0, shade))
    glow = svg.rad([(0, "#FFF3C4", 0.3), (0.6, "#FFD98A", 0.08), (1, "#FFD98A", 0)], user=(w / 2, h * 0.36, w * 0.5))
    svg.add(rrect(0, 0, w, h, 0, glow))
    return svg


def howto_page(glyphs, page):
    # one illustration per page, drawn on a sky card
    w, h = 760, 560
    svg = Svg(w, h)
    svg.add(rrect(6, 14, w - 12, h - 18, 60, SHADOW, extra='opacity="0.18"'))
    sky = svg.lin([(0, "#D7F1FF"), (1, "#F6FBFF")])
    svg.add(rrect(4, 4, w - 8, h - 14, 60, sky, "#9CCBEA", 4))
    if page == 0:  # tap letters to build a word
        for i, ch in enumerate("CAT"):
            _tile(svg, glyphs, 170 + i * 150, 120, 120, ch)
        for i, ch in enumerate("TACO"):
            _tile(svg, glyphs, 110 + i * 140, 330, 110, ch, "blue", WHITE)
        svg.add(path("M470,420 Q520,380 560,330", "none", PALETTE["orange"][1], 10))
        svg.add(circle(480, 440, 30, PALETTE["yellow"][1], PALETTE["yellow"][2], 4))
    elif page == 1:  # typed letters fill the puzzle word
        for i, ch in enumerate("HAPPY"):
            _tile(svg, glyphs, 90 + i * 120, 110, 100, ch if i < 3 else "", "green" if i < 3 else "cream", WHITE)
        for i, ch in enumerate("HAP"):
            _tile(svg, glyphs, 200 + i * 130, 350, 110, ch, "cream")
        for i in range(3):
            svg.add(path(f"M{255 + i * 130},340 Q{200 + i * 120},260 {140 + i * 120},220", "none",
                         PALETTE["yellow"][2], 8, 'stroke-dasharray="2 16"'))
    elif page == 2:  # a magic card changes the word
        _tile(svg, glyphs, 80, 200, 110, "H")
        _tile(svg, glyphs, 200, 200, 110, "O")
        _tile(svg, glyphs, 320, 200, 110, "T")
        _card(svg, glyphs, 520, 90, "purple", "A")
        svg.add(path("M560,250 Q520,330 440,300", "none", PALETTE["purple"][2], 10))
        for i, ch in enumerate("COLD"):
            _tile(svg, glyphs, 150 + i * 120, 400, 100, ch, "green", WHITE)
    elif page == 3:  # hidden words fill the chest
        light, base, dark = PALETTE["wood"]
        svg.add(rrect(250, 260, 260, 170, 30, svg.lin([(0, light), (1, base)]), dark, 5))
        svg.add(rrect(236, 200, 288, 90, 30, svg.lin([(0, light), (1, base)]), dark, 5))
        svg.add(rrect(350, 270, 60, 70, 14, PALETTE["yellow"][1], PALETTE["yellow"][2], 4))
        for i, ch in enumerate("STAR"):
            _tile(svg, glyphs, 130 + i * 130, 70, 100, ch, "purple", WHITE)
        for (x, y) in ((210, 480), (560, 480), (620, 200), (140, 220)):
            svg.add(path(rounded_poly(star_points(x, y, 26, 12), 3), PALETTE["yellow"][1], PALETTE["yellow"][2], 3))
    else:  # hints help when stuck
        bulb = svg.rad([(0, "#FFFBD0"), (1, PALETTE["yellow"][1])], cx=0.4, cy=0.35)
        svg.add(circle(380, 230, 120, bulb, PALETTE["yellow"][2], 6))
        svg.add(rrect(330, 340, 100, 70, 18, PALETTE["grey"][1], PALETTE["grey"][2], 5))
        for k in range(8):
            a = math.radians(k * 45)
            svg.add(path(f"M{380 + 150 * math.cos(a):.0f},{230 + 150 * math.sin(a):.0f} "
                         f"L{380 + 190 * math.cos(a):.0f},{230 + 190 * math.sin(a):.0f}", "none",
                         PALETTE["orange"][1], 12))
        svg.add(path(glyphs.text_path("?", 380, 280, 140), PALETTE["orange"][2]))
    return svg


def page_dot(on):
    svg = Svg(48, 48)
    if on:
        g = svg.rad([(0, WHITE), (1, PALETTE["yellow"][1])], cx=0.4, cy=0.35)
        svg.add(circle(24, 24, 20, g, PALETTE["yellow"][2], 4))
    else:
        # a soft well that reads on the cream panel
        svg.add(circle(24, 24, 14, "#E7D3B0", "#C9A97A", 3))
    return svg


# ---- picture-pack cells --------------------------------------------------------------------------------------

THEMES = {1: ("blue", "#E6F6FF", "snow"), 2: ("red", "#FFF1E6", "gift"), 3: ("orange", "#FFF6E0", "leaf"),
          4: ("green", "#EFFFF0", "leaf"), 5: ("teal", "#E8FFF9", "star"), 6: ("pink", "#FFF0F6", "heart"),
          7: ("purple", "#F6F0FF", "heart")}


def _motif(svg, kind, cx, cy, r, colour, rng):
    light, base, dark = PALETTE[colour]
    if kind == "snow":
        for k in range(6):
            a = math.radians(k * 60 + rng.uniform(-4, 4))
            x2, y2 = cx + r * math.cos(a), cy + r * math.sin(a)
            svg.add(path(f"M{cx:.0f},{cy:.0f} L{x2:.0f},{y2:.0f}", "none", dark, 14))
            svg.add(path(f"M{cx:.0f},{cy:.0f} L{x2:.0f},{y2:.0f}", "none", WHITE, 8))
        svg.add(circle(cx, cy, r * 0.22, WHITE, dark, 4))
    elif kind == "gift":
        svg.add(glossy_rect(svg, cx - r, cy - r * 0.6, 2 * r, 1.5 * r, r * 0.25, colour))
        svg.add(rrect(cx - r * 0.14, cy - r * 0.6, r * 0.28, 1.4 * r, 4, PALETTE["yellow"][1]))
    elif kind == "heart":
        d = (f"M{cx:.0f},{cy + r * 0.8:.0f} C{cx - r * 1.4:.0f},{cy - r * 0.1:.0f} {cx - r * 0.6:.0f},"
             f"{cy - r * 1.1:.0f} {cx:.0f},{cy - r * 0.35:.0f} C{cx + r * 0.6:.0f},{cy - r * 1.1:.0f} "
             f"{cx + r * 1.4:.0f},{cy - r * 0.1:.0f} {cx:.0f},{cy + r * 0.8:.0f} Z")
        svg.add(path(d, svg.lin([(0, light), (1, base)]), dark, 5))
    elif kind == "star":
        svg.add(path(rounded_poly(star_points(cx, cy, r, r * 0.45), 6), svg.lin([(0, light), (1, base)]), dark, 5))
    else:
        d = (f"M{cx:.0f},{cy - r:.0f} Q{cx + r:.0f},{cy - r * 0.2:.0f} {cx:.0f},{cy + r:.0f} "
             f"Q{cx - r:.0f},{cy - r * 0.2:.0f} {cx:.0f},{cy - r:.0f} Z")
        svg.add(path(d, svg.lin([(0, light), (1, base)]), dark, 5))
        svg.add(path(f"M{cx:.0f},{cy - r * 0.8:.0f} L{cx:.0f},{cy + r:.0f}", "none", dark, 4))


PICTURE_SIZE = 180


def pack_picture(pack, level, index):
    # a framed scene card for one stage of a picture level: the pack's colour, a sky, and motifs laid out by
    # the stage so that neighbouring stages look different
    # drawn on a 300 grid, shown at 180 (the cell takes the picture's own size)
    w, h = 300, 300
    colour, sky, kind = THEMES.get(pack, THEMES[1])
    rng = random.Random(pack * 1000 + level * 10 + index)
    svg = Svg(PICTURE_SIZE, PICTURE_SIZE)
    svg.add(f'<g transform="scale({PICTURE_SIZE / w:.4f})">')
    light, base, dark = PALETTE[colour]
    svg.add(rrect(8, 16, w - 16, h - 20, 56, SHADOW, extra='opacity="0.22"'))
    svg.add(rrect(6, 6, w - 12, h - 18, 56, svg.lin([(0, light), (1, base)]), dark, 5))
    svg.add(rrect(24, 24, w - 48, h - 54, 40, svg.lin([(0, WHITE), (1, sky)]), "none"))
    svg.add(ellipse(150, 236, 110, 26, svg.lin([(0, light), (1, base)]), 'opacity="0.5"'))
    n = 1 + (index % 3)
    for k in range(n):
        cx = 150 + (k - (n - 1) / 2) * 78 + rng.uniform(-10, 10)
        cy = 140 + rng.uniform(-30, 20)
        _motif(svg, kind, cx, cy, 70 - n * 10, colour if k % 2 == 0 else "yellow", rng)
    for _ in range(5):
        svg.add(circle(rng.uniform(40, 260), rng.uniform(40, 120), rng.uniform(3, 7), WHITE, extra='opacity="0.8"'))
    svg.add(rrect(40, 30, 140, 20, 10, WHITE, extra='opacity="0.6"'))
    svg.add("</g>")
    return svg


def picture_levels(root):
    """(pack, level, stages) of every packaged picture level (a level word made of several targets)."""
    import glob
    import os
    out = []
    for f in sorted(glob.glob(os.path.join(root, "PacksConfig", "*.csv"))):
        stem = os.path.splitext(os.path.basename(f))[0]
        try:
            pack, level = (int(v) for v in stem.split("-"))
        except ValueError:
            continue
        with open(f) as fh:
            word = fh.readline().split(",")[0]
        if "|" in word:
            out.append((pack, level, len(word.split("|"))))
    return out


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(result_burst(), "Complete/result_burst")
    save(end_title(glyphs, "GREAT!"), "Complete/end_title")
    save(clap_hands(), "Complete/clap_hands")
    for colour in ("yellow", "pink", "blue", "green"):
        save(firework_spark(colour), f"Complete/spark_{colour}")
    save(panel(), "Complete/panel")
    save(word_cell(), "Complete/word_cell")
    save(step_line(), "Complete/step_line")
    save(arrow(), "Complete/arrow")
    for up in (True, False):
        for sel in (True, False):
            save(thumb(up, sel), f"Complete/{'like' if up else 'unlike'}_{'on' if sel else 'off'}")
    save(rate_bubble(glyphs), "Complete/rate_bubble")
    save(symbol_share(), "Complete/icon_share")
    save(symbol_mail(), "Complete/icon_mail")
    save(symbol_replay(), "Complete/icon_replay")
    save(share_banner(glyphs), "Complete/share_banner")
    save(tip_backdrop(), "Complete/tip_backdrop")
    for p in range(5):
        save(howto_page(glyphs, p), f"HowToPlay/page{p + 1}")
    save(page_dot(True), "HowToPlay/dot_on")
    save(page_dot(False), "HowToPlay/dot_off")
    for pack, level, stages in picture_levels(root):
        for i in range(stages):
            save(pack_picture(pack, level, i), f"LevelBagPics/{pack}-{level}-{i + 1}")
            # pack 7 (id 6) plays pack 4's level records under pictures of its own
            if pack == 4:
                save(pack_picture(7, level, i), f"LevelBagPics/7-{level}-{i + 1}")
    return names
