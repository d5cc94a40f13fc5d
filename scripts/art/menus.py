"""The title screen, the main menu and its top bar: navigation bar, page icons, coin pill, the events page's
mini-game card figures."""
import math

from kit import (INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, rounded_poly,
                 soft_shadow, star_points)


def nav_bar():
    # the bottom bar behind the three page buttons: a cream tray with a white rim, rounded top corners
    svg = Svg(360, 246, border=(80, 70, 80, 40))
    svg.add(rrect(0, 8, 360, 250, 60, SHADOW, extra='opacity="0.22"'))
    rim = svg.lin([(0, WHITE), (1, "#FFE7BE")])
    svg.add(rrect(0, 18, 360, 250, 60, rim, PALETTE["cream"][2], 5))
    face = svg.lin([(0, "#FFF8EA"), (1, "#FFEBC8")])
    svg.add(rrect(14, 32, 332, 230, 46, face))
    svg.add(rrect(40, 38, 280, 16, 8, WHITE, extra='opacity="0.6"'))
    return svg


def nav_highlight():
    # the glow that slides under the selected page button
    svg = Svg(360, 246, border=(90, 80, 90, 60))
    g = svg.lin([(0, "#FFF6B0"), (0.5, PALETTE["yellow"][1]), (1, "#FFB800")])
    svg.add(rrect(22, 40, 316, 196, 56, PALETTE["yellow"][2], extra='opacity="0.9"'))
    svg.add(rrect(22, 32, 316, 196, 56, g, PALETTE["yellow"][2], 4))
    gl = svg.lin([(0, WHITE, 0.8), (1, WHITE, 0.1)])
    svg.add(rrect(46, 40, 268, 70, 34, gl))
    return svg


def _muted(colour):
    # the unselected look of a page icon: the same drawing in greyed shades of its colour
    light, base, dark = PALETTE[colour]
    return (_mix(light, "#E3E7EC", 0.55), _mix(base, "#B7BFCA", 0.6), _mix(dark, "#7E8794", 0.6))


def _mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def icon_events(selected):
    # a festive ticket: a pink star badge with two ribbon tails
    svg = Svg(160, 160)
    light, base, dark = PALETTE["pink"] if selected else _muted("pink")
    ylight, ybase, ydark = PALETTE["yellow"] if selected else _muted("yellow")
    svg.add(soft_shadow(svg, 80, 148, 52, 9))
    for sx, rot in ((-1, 18), (1, -18)):
        tail = f"M{80 + sx * 18},96 L{80 + sx * 44},146 L{80 + sx * 30},140 L{80 + sx * 24},154 L{80 + sx * 4},104 Z"
        svg.add(path(tail, base, dark, 4))
    svg.add(circle(80, 74, 56, dark))
    face = svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.7)
    svg.add(circle(80, 68, 56, face, dark, 4))
    st = rounded_poly(star_points(80, 70, 34, 15), 4)
    svg.add(path(st, ydark, extra='transform="translate(0,4)"'))
    sg = svg.lin([(0, ylight), (1, ybase)])
    svg.add(path(st, sg, ydark, 3))
    svg.add(ellipse(58, 40, 14, 7, WHITE, 'opacity="0.75" transform="rotate(-30 58 40)"'))
    return svg


def icon_map(selected):
    # a folded map with a dotted trail and a red pin
    svg = Svg(160, 160)
    light, base, dark = PALETTE["teal"] if selected else _muted("teal")
    rlight, rbase, rdark = PALETTE["red"] if selected else _muted("red")
    svg.add(soft_shadow(svg, 80, 146, 60, 9))
    pts = [(16, 44), (56, 30), (104, 44), (144, 30), (144, 126), (104, 140), (56, 126), (16, 140)]
    svg.add(path("M" + " L".join(f"{x},{y + 6}" for x, y in pts) + " Z", dark))
    face = svg.lin([(0, light), (1, base)])
    svg.add(path("M" + " L".join(f"{x},{y}" for x, y in pts) + " Z", face, dark, 4))
    svg.add(path("M56,30 L56,126 M104,44 L104,140", "none", dark, 3, 'opacity="0.45"'))
    svg.add(path("M30,118 Q58,96 74,104 Q96,116 110,84", "none", WHITE, 6, 'stroke-dasharray="2 11"'))
    # the pin
    pin = "M112,22 C130,22 140,36 140,48 C140,64 122,78 112,92 C102,78 84,64 84,48 C84,36 94,22 112,22 Z"
    svg.add(path(pin, rdark, extra='transform="translate(0,4)"'))
    pg = svg.lin([(0, rlight), (1, rbase)])
    svg.add(path(pin, pg, rdark, 4))
    svg.add(circle(112, 48, 10, WHITE))
    return svg


def icon_shop(selected):
    # a shopping bag with a coin on its front
    svg = Svg(160, 160)
    light, base, dark = PALETTE["orange"] if selected else _muted("orange")
    ylight, ybase, ydark = PALETTE["yellow"] if selected else _muted("yellow")
    svg.add(soft_shadow(svg, 80, 148, 56, 9))
    svg.add(path("M54,56 C54,22 106,22 106,56", "none", dark, 12))
    svg.add(path("M54,56 C54,30 106,30 106,56", "none", light, 5))
    svg.add(rrect(24, 54, 112, 90, 26, dark))
    face = svg.lin([(0, light), (0.55, base), (1, base)])
    svg.add(rrect(24, 48, 112, 88, 26, face, dark, 4))
    svg.add(rrect(36, 54, 88, 22, 11, WHITE, extra='opacity="0.45"'))
    svg.add(circle(80, 100, 24, ydark))
    cg = svg.rad([(0, "#FFF6B0"), (0.6, ybase), (1, ybase)], cx=0.38, cy=0.32, r=0.75)
    svg.add(circle(80, 97, 24, cg, ydark, 3))
    st = rounded_poly(star_points(80, 98, 12, 5.5), 2)
    svg.add(path(st, ydark))
    return svg


def coin_pill():
    # the counter behind the coin balance: a translucent navy capsule with a light rim
    svg = Svg(200, 92, border=(46, 40, 46, 40))
    svg.add(rrect(2, 8, 196, 82, 40, SHADOW, extra='opacity="0.22"'))
    face = svg.lin([(0, "#3A4E8C"), (1, "#24336A")])
    svg.add(rrect(2, 2, 196, 82, 40, face, WHITE, 4, 'stroke-opacity="0.8"'))
    svg.add(rrect(20, 10, 160, 16, 8, WHITE, extra='opacity="0.18"'))
    return svg


def btn_add():
    # the green "+" at the end of the coin counter
    svg = Svg(96, 100)
    light, base, dark = PALETTE["green"]
    svg.add(soft_shadow(svg, 48, 90, 38, 8))
    svg.add(circle(48, 52, 42, dark))
    face = svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.7)
    svg.add(circle(48, 47, 42, face, dark, 4))
    svg.add(ellipse(38, 26, 18, 8, WHITE, 'opacity="0.7"'))
    svg.add(path("M48,28 L48,66 M29,47 L67,47", "none", dark, 18))
    svg.add(path("M48,28 L48,66 M29,47 L67,47", "none", WHITE, 12))
    return svg


def btn_settings():
    # a round blue button with a white gear
    svg = Svg(120, 124)
    light, base, dark = PALETTE["blue"]
    svg.add(soft_shadow(svg, 60, 112, 50, 10))
    svg.add(circle(60, 64, 54, dark))
    face = svg.lin([(0, light), (0.6, base), (1, base)])
    svg.add(circle(60, 58, 54, face, dark, 4))
    svg.add(ellipse(60, 34, 36, 18, svg.lin([(0, WHITE, 0.7), (1, WHITE, 0.05)])))
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5 - 90)
        r = 36 if i % 2 == 0 else 27
        teeth.append((60 + r * math.cos(a), 60 + r * math.sin(a)))
    gear = rounded_poly(teeth, 4)
    svg.add(path(gear, dark, extra='transform="translate(0,3)"'))
    svg.add(path(gear, WHITE, dark, 3))
    svg.add(circle(60, 60, 12, base, dark, 3))
    return svg


def icon_cloud():
    # the save-progress button's cloud with an up arrow
    svg = Svg(120, 100)
    d = ("M30,84 C12,84 6,68 12,58 C16,48 28,46 34,48 C36,30 52,18 68,22 C82,24 90,34 92,44 "
         "C106,44 116,56 112,70 C110,80 102,84 94,84 Z")
    svg.add(path(d, PALETTE["blue"][2], extra='transform="translate(0,4)"'))
    svg.add(path(d, WHITE, PALETTE["blue"][2], 4))
    svg.add(path("M60,74 L60,44 M46,56 L60,42 L74,56", "none", PALETTE["blue"][1], 9))
    return svg


def title_plate():
    # the wooden sign the title screen's PLAY sits under: a tagline plate
    svg = Svg(240, 90, border=(50, 36, 50, 44))
    svg.add(glossy_rect(svg, 4, 4, 232, 82, 30, "purple", lip=8, outline=4))
    return svg


# --- the events page's card figures: one small scene per mini-game, 300 x 220 ------------------------------

def _tile(svg, x, y, s, glyphs, letter, colour="cream", rot=0):
    light, base, dark = PALETTE[colour]
    out = [f'<g transform="rotate({rot} {x + s / 2} {y + s / 2})">']
    out.append(rrect(x, y + s * 0.08, s, s * 0.92, s * 0.28, dark))
    face = svg.lin([(0, light), (1, base)])
    out.append(rrect(x, y, s, s * 0.92, s * 0.28, face, dark, 3))
    d = glyphs.text_path(letter, x + s / 2, y + s * 0.66, s * 0.56)
    out.append(path(d, INK if colour == "cream" else WHITE))
    out.append("</g>")
    return "\n".join(out)


def figure_association(glyphs):
    # two speech bubbles tied by a link: words that belong together
    svg = Svg(300, 220)
    svg.add(soft_shadow(svg, 150, 200, 120, 14))
    for (x, y, colour, word, tail) in ((20, 40, "teal", "SUN", 1), (150, 90, "purple", "DAY", -1)):
        light, base, dark = PALETTE[colour]
        b = f"M{x + 30},{y} L{x + 100},{y} Q{x + 130},{y} {x + 130},{y + 30} L{x + 130},{y + 50} " \
            f"Q{x + 130},{y + 80} {x + 100},{y + 80} L{x + 70},{y + 80} L{x + 65 - 25 * tail},{y + 102} " \
            f"L{x + 50},{y + 80} L{x + 30},{y + 80} Q{x},{y + 80} {x},{y + 50} L{x},{y + 30} Q{x},{y} {x + 30},{y} Z"
        svg.add(path(b, dark, extra='transform="translate(0,6)"'))
        svg.add(path(b, svg.lin([(0, light), (1, base)]), dark, 4))
        svg.add(rrect(x + 16, y + 8, 98, 16, 8, WHITE, extra='opacity="0.45"'))
        d = glyphs.text_path(word, x + 65, y + 56, 36)
        svg.add(path(d, WHITE, dark, 5))
        svg.add(path(d, WHITE))
    # the link
    svg.add(path("M128,96 Q150,84 166,100", "none", PALETTE["yellow"][2], 14))
    svg.add(path("M128,96 Q150,84 166,100", "none", PALETTE["yellow"][1], 8))
    for sx, sy in ((40, 24), (276, 70), (250, 200)):
        svg.add(path(rounded_poly(star_points(sx, sy, 11, 5), 2), "#FFF6B0", PALETTE["yellow"][2], 2))
    return svg


def figure_collect(glyphs):
    # letter tiles dropping into a woven basket
    svg = Svg(300, 220)
    svg.add(soft_shadow(svg, 150, 204, 110, 12))
    for x, y, ch, rot, col in ((70, 22, "W", -14, "cream"), (126, 4, "O", 6, "yellow"),
                               (182, 26, "R", 16, "cream"), (112, 62, "D", -4, "orange")):
        svg.add(_tile(svg, x, y, 54, glyphs, ch, col, rot))
    light, base, dark = PALETTE["wood"]
    basket = "M46,112 L254,112 L232,196 Q230,204 220,204 L80,204 Q70,204 68,196 Z"
    svg.add(path(basket, dark, extra='transform="translate(0,5)"'))
    svg.add(path(basket, svg.lin([(0, light), (1, base)]), dark, 4))
    for i in range(1, 7):
        x = 46 + i * 30
        svg.add(path(f"M{x},{114} L{x - 4 + (i - 3.5) * 2},{202}", "none", dark, 3, 'opacity="0.5"'))
    svg.add(path("M58,150 L242,150 M64,176 L236,176", "none", dark, 3, 'opacity="0.5"'))
    svg.add(rrect(36, 100, 228, 24, 12, svg.lin([(0, light), (1, base)]), dark, 4))
    svg.add(rrect(50, 104, 200, 7, 3.5, WHITE, extra='opacity="0.5"'))
    return svg


def figure_sort(glyphs):
    # two coloured bins, each taking its own tiles
    svg = Svg(300, 220)
    svg.add(soft_shadow(svg, 150, 206, 126, 12))
    for x, colour, ch in ((22, "blue", "A"), (162, "pink", "B")):
        light, base, dark = PALETTE[colour]
        b = f"M{x},{110} L{x + 116},{110} L{x + 104},{202} L{x + 12},{202} Z"
        svg.add(path(b, dark, extra='transform="translate(0,5)"'))
        svg.add(path(b, svg.lin([(0, light), (1, base)]), dark, 4))
        svg.add(rrect(x - 8, 98, 132, 24, 12, svg.lin([(0, light), (1, base)]), dark, 4))
        svg.add(rrect(x + 4, 102, 108, 7, 3.5, WHITE, extra='opacity="0.5"'))
        d = glyphs.text_path(ch, x + 58, 182, 46)
        svg.add(path(d, WHITE, dark, 6))
        svg.add(path(d, WHITE))
    svg.add(_tile(svg, 50, 30, 56, glyphs, "A", "cream", -10))
    svg.add(_tile(svg, 192, 22, 56, glyphs, "B", "cream", 12))
    # arrows into the bins
    for x0, x1 in ((96, 78), (206, 222)):
        svg.add(path(f"M{x0},92 Q{(x0 + x1) / 2},84 {x1},98", "none", PALETTE["yellow"][2], 8))
    return svg


def figure_search(glyphs):
    # a letter grid with a found word ringed, under a magnifying glass
    svg = Svg(300, 220)
    svg.add(soft_shadow(svg, 140, 206, 120, 12))
    light, base, dark = PALETTE["cream"]
    svg.add(rrect(30, 20, 200, 180, 30, "#E0AE66"))
    svg.add(rrect(30, 14, 200, 180, 30, svg.lin([(0, light), (1, base)]), dark, 4))
    grid = ["CATS", "ORBE", "WORD", "LIMP"]
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            d = glyphs.text_path(ch, 62 + c * 46, 52 + r * 40, 28)
            svg.add(path(d, INK, extra='opacity="0.85"'))
    tl, tb, td = PALETTE["teal"]
    svg.add(rrect(42, 108, 178, 40, 20, tl, td, 4, 'fill-opacity="0.45"'))
    # the glass
    svg.add(path("M226,150 L266,196", "none", PALETTE["wood"][2], 24))
    svg.add(path("M226,150 L266,196", "none", PALETTE["wood"][0], 14))
    svg.add(circle(206, 124, 44, PALETTE["blue"][2]))
    lens = svg.rad([(0, WHITE, 0.55), (0.8, "#BFE6FF", 0.45), (1, "#7FD3FF", 0.6)], cx=0.35, cy=0.3, r=0.8)
    svg.add(circle(206, 120, 40, lens, "#1A5FB4", 8))
    svg.add(ellipse(192, 104, 14, 8, WHITE, 'opacity="0.85" transform="rotate(-35 192 104)"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(nav_bar(), "Main/nav_bar")
    save(nav_highlight(), "Main/nav_highlight")
    for sel, suffix in ((False, "normal"), (True, "select")):
        save(icon_events(sel), f"Main/icon_events_{suffix}")
        save(icon_map(sel), f"Main/icon_map_{suffix}")
        save(icon_shop(sel), f"Main/icon_shop_{suffix}")
    save(coin_pill(), "Main/coin_pill")
    save(btn_add(), "Main/btn_add")
    save(btn_settings(), "Main/btn_settings")
    save(icon_cloud(), "Main/icon_cloud")
    save(title_plate(), "Main/title_plate")
    save(figure_association(glyphs), "Event/EventItem_Wordsassociation")
    save(figure_collect(glyphs), "Event/EventItem_WordCollect")
    save(figure_sort(glyphs), "Event/EventItem_Wordsort")
    save(figure_search(glyphs), "Event/EventItem_Wordsearch")
    return names
