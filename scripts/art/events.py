"""The events page and the theme pack details screen: the pack card backgrounds (one scene per background
number of the pack table), tab buttons, the free tags, the new mark, the lock, the taken-chest figure, the
level cells in their three states, the play mark, the title board and the back button."""
import math

from kit import (INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, rounded_poly,
                 soft_shadow, star_points)

CARD_W, CARD_H = 940, 440


def _snowflake(x, y, r, colour, sw=5):
    d = []
    for i in range(6):
        a = math.radians(i * 60)
        ex, ey = x + r * math.cos(a), y + r * math.sin(a)
        d.append(f"M{x:.1f},{y:.1f} L{ex:.1f},{ey:.1f}")
        for s in (-1, 1):
            bx, by = x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a)
            b = a + s * math.radians(40)
            d.append(f"M{bx:.1f},{by:.1f} L{bx + r * 0.3 * math.cos(b):.1f},{by + r * 0.3 * math.sin(b):.1f}")
    return path(" ".join(d), "none", colour, sw, 'opacity="0.85"')


def _star(x, y, r, colour):
    return path(rounded_poly(star_points(x, y, r, r * 0.45), r * 0.12), colour, extra='opacity="0.9"')


def _leaf(x, y, r, colour, rot):
    d = f"M{x},{y - r} C{x + r * 0.9},{y - r * 0.4} {x + r * 0.7},{y + r * 0.7} {x},{y + r} " \
        f"C{x - r * 0.7},{y + r * 0.7} {x - r * 0.9},{y - r * 0.4} {x},{y - r} Z"
    vein = f"M{x},{y - r * 0.8} L{x},{y + r * 0.9}"
    return (f'<g transform="rotate({rot} {x} {y})">' + path(d, colour, extra='opacity="0.9"') +
            path(vein, "none", WHITE, 3, 'opacity="0.5"') + "</g>")


def _heart(x, y, r, colour):
    d = f"M{x},{y + r * 0.9} C{x - r * 1.4},{y - r * 0.1} {x - r * 0.7},{y - r * 1.1} {x},{y - r * 0.4} " \
        f"C{x + r * 0.7},{y - r * 1.1} {x + r * 1.4},{y - r * 0.1} {x},{y + r * 0.9} Z"
    return path(d, colour, extra='opacity="0.9"')


def _flower(x, y, r, colour, centre):
    out = [circle(x + r * 0.55 * math.cos(math.radians(a)), y + r * 0.55 * math.sin(math.radians(a)), r * 0.45,
                  colour, extra='opacity="0.92"') for a in range(0, 360, 72)]
    out.append(circle(x, y, r * 0.32, centre))
    return "\n".join(out)


def _bubble(x, y, r, colour):
    return circle(x, y, r, "none", colour, 4, 'opacity="0.8"') + ellipse(x - r * 0.35, y - r * 0.35, r * 0.22,
                                                                          r * 0.14, WHITE, 'opacity="0.8"')


def _links(x, y, r, colour):
    return (circle(x - r * 0.45, y, r * 0.6, "none", colour, 7, 'opacity="0.85"') +
            circle(x + r * 0.45, y, r * 0.6, "none", colour, 7, 'opacity="0.85"'))


def _bars(x, y, r, colour):
    return "\n".join(rrect(x - r + i * r * 0.7, y + r - (i + 1) * r * 0.5, r * 0.55, (i + 1) * r * 0.5, 6, colour,
                           extra='opacity="0.85"') for i in range(3))


def _grid(x, y, r, colour):
    s = r * 0.6
    return "\n".join(rrect(x - r + (i % 3) * s * 1.1, y - r + (i // 3) * s * 1.1, s, s, 6, colour,
                           extra=f'opacity="{0.5 + 0.15 * ((i * 7) % 3)}"') for i in range(9))


def _query(glyphs, x, y, r, colour):
    return path(glyphs.text_path("?", x, y + r * 0.5, r * 1.6), colour, extra='opacity="0.85"')


# background number -> colour of the sky, the motif and its colours
THEMES = {
    1: ("blue", "snow"), 2: ("purple", "star"), 3: ("orange", "leaf"), 4: ("pink", "heart"),
    5: ("green", "flower"), 6: ("teal", "bubble"), 7: ("teal", "links"), 8: ("yellow", "star"),
    9: ("purple", "bars"), 10: ("red", "query"), 11: ("green", "grid"),
}

# scattered motif places (x, y, size) over the card's edges, clear of the title and the button
SPOTS = [(70, 80, 34), (170, 380, 26), (860, 70, 40), (900, 190, 22), (900, 300, 30), (40, 260, 22),
         (520, 400, 20), (700, 330, 16)]


def card_background(glyphs, n):
    colour, motif = THEMES[n]
    light, base, dark = PALETTE[colour]
    svg = Svg(CARD_W, CARD_H)
    svg.add(rrect(6, 14, CARD_W - 12, CARD_H - 14, 52, SHADOW, extra='opacity="0.25"'))
    svg.add(rrect(0, 8, CARD_W, CARD_H - 12, 52, dark))
    sky = svg.lin([(0, light), (0.55, base), (1, dark)])
    svg.add(rrect(0, 0, CARD_W, CARD_H - 14, 52, sky, dark, 5))
    # a soft sun behind the middle and a hill along the bottom
    svg.add(ellipse(CARD_W / 2, 150, 300, 170, svg.rad([(0, WHITE, 0.45), (1, WHITE, 0)])))
    hill = f"M5,{CARD_H - 120} Q{CARD_W * 0.3},{CARD_H - 190} {CARD_W * 0.55},{CARD_H - 130} " \
           f"T{CARD_W - 5},{CARD_H - 150} L{CARD_W - 5},{CARD_H - 66} Q{CARD_W - 5},{CARD_H - 20} {CARD_W - 50},{CARD_H - 20} " \
           f"L50,{CARD_H - 20} Q5,{CARD_H - 20} 5,{CARD_H - 66} Z"
    svg.add(path(hill, dark, extra='opacity="0.35"'))
    mc = WHITE if motif not in ("leaf", "heart", "flower") else PALETTE["yellow" if motif == "leaf" else "red"
                                                                        if motif == "heart" else "pink"][0]
    for x, y, r in SPOTS:
        if motif == "snow":
            svg.add(_snowflake(x, y, r, WHITE))
        elif motif == "star":
            svg.add(_star(x, y, r, PALETTE["yellow"][0]))
        elif motif == "leaf":
            svg.add(_leaf(x, y, r, PALETTE["yellow"][1], (x * 7) % 90 - 45))
        elif motif == "heart":
            svg.add(_heart(x, y, r, PALETTE["red"][0] if x % 2 else WHITE))
        elif motif == "flower":
            svg.add(_flower(x, y, r, WHITE if x % 2 else PALETTE["pink"][0], PALETTE["yellow"][1]))
        elif motif == "bubble":
            svg.add(_bubble(x, y, r, WHITE))
        elif motif == "links":
            svg.add(_links(x, y, r, WHITE))
        elif motif == "bars":
            svg.add(_bars(x, y, r, WHITE))
        elif motif == "grid":
            svg.add(_grid(x, y, r, WHITE))
        elif motif == "query":
            svg.add(_query(glyphs, x, y, r, WHITE))
    del mc
    # the gloss along the top
    svg.add(rrect(40, 10, CARD_W - 80, 40, 20, svg.lin([(0, WHITE, 0.55), (1, WHITE, 0)])))
    return svg


# The selected tab's deep purple: its gold name (a fixed colour) needs a dark face to be read.
TAB_SELECTED = ("#6B47C9", "#44279A", "#2A1766")


def tab(selected):
    svg = Svg(420, 130, border=(60, 50, 60, 50))
    if not selected:
        svg.add(glossy_rect(svg, 4, 4, 412, 122, 56, "cream", lip=10, outline=4))
        return svg
    # the kit's body with its gloss kept to a thin band along the top, above the name
    light, base, dark = TAB_SELECTED
    svg.add(rrect(6, 18, 408, 112, 56, SHADOW, extra='opacity="0.18"'))
    svg.add(rrect(4, 14, 412, 112, 56, dark))
    svg.add(rrect(4, 4, 412, 112, 56, svg.lin([(0, light), (0.45, base), (1, base)]), dark, 4))
    svg.add(rrect(40, 9, 340, 16, 8, svg.lin([(0, WHITE, 0.55), (1, WHITE, 0.08)])))
    svg.add(ellipse(46, 20, 8, 5, WHITE, 'opacity="0.7"'))
    return svg


def tag_free():
    # the corner ribbon of a free period: a green banner with a notch
    svg = Svg(260, 90)
    light, base, dark = PALETTE["green"]
    d = "M8,10 L252,10 L232,45 L252,80 L8,80 Q2,80 2,72 L2,18 Q2,10 8,10 Z"
    svg.add(path(d, dark, extra='transform="translate(0,5)"'))
    svg.add(path(d, svg.lin([(0, light), (1, base)]), dark, 4))
    svg.add(rrect(14, 16, 200, 14, 7, WHITE, extra='opacity="0.45"'))
    return svg


def tag_time():
    # the corner ribbon of the next free entry: an orange banner with a small clock
    svg = Svg(260, 90)
    light, base, dark = PALETTE["orange"]
    d = "M8,10 L252,10 L232,45 L252,80 L8,80 Q2,80 2,72 L2,18 Q2,10 8,10 Z"
    svg.add(path(d, dark, extra='transform="translate(0,5)"'))
    svg.add(path(d, svg.lin([(0, light), (1, base)]), dark, 4))
    svg.add(circle(40, 45, 24, WHITE, dark, 4))
    svg.add(path("M40,30 L40,46 L52,52", "none", dark, 5))
    return svg


def new_mark(glyphs):
    svg = Svg(150, 84)
    light, base, dark = PALETTE["red"]
    svg.add(rrect(4, 10, 142, 70, 35, dark))
    svg.add(rrect(4, 4, 142, 70, 35, svg.lin([(0, light), (1, base)]), dark, 4))
    d = glyphs.text_path("NEW", 75, 54, 38)
    svg.add(path(d, WHITE, dark, 4))
    svg.add(path(d, WHITE))
    return svg


def lock():
    svg = Svg(110, 130)
    light, base, dark = PALETTE["grey"]
    svg.add(soft_shadow(svg, 55, 122, 44, 8))
    svg.add(path("M30,60 L30,40 C30,12 80,12 80,40 L80,60", "none", dark, 16))
    svg.add(path("M30,60 L30,40 C30,16 80,16 80,40 L80,60", "none", light, 7))
    svg.add(rrect(12, 58, 86, 64, 20, dark))
    svg.add(rrect(12, 54, 86, 62, 20, svg.lin([(0, PALETTE["yellow"][0]), (1, PALETTE["yellow"][1])]),
                  PALETTE["yellow"][2], 4))
    svg.add(circle(55, 80, 9, PALETTE["yellow"][2]))
    svg.add(rrect(51, 82, 8, 20, 4, PALETTE["yellow"][2]))
    return svg


def chest_taken():
    # the taken-chest figure: an open chest with a green check on a round badge
    svg = Svg(150, 150)
    wl, wb, wd = PALETTE["wood"]
    yl, yb, yd = PALETTE["yellow"]
    gl, gb, gd = PALETTE["green"]
    svg.add(soft_shadow(svg, 75, 138, 56, 9))
    svg.add(path("M26,58 L38,22 L112,22 L124,58 Z", wd, wd, 4))
    svg.add(path("M32,56 L42,28 L108,28 L118,56 Z", svg.lin([(0, wl), (1, wb)])))
    svg.add(rrect(20, 56, 110, 74, 14, wd))
    svg.add(rrect(20, 52, 110, 72, 14, svg.lin([(0, wl), (1, wb)]), wd, 4))
    svg.add(rrect(20, 66, 110, 12, 4, yb, yd, 3))
    svg.add(ellipse(75, 54, 40, 8, yl, 'opacity="0.9"'))
    svg.add(circle(110, 104, 30, gd))
    svg.add(circle(110, 100, 30, svg.lin([(0, gl), (1, gb)]), gd, 4))
    svg.add(path("M96,100 L106,110 L125,90", "none", WHITE, 8))
    return svg


def cell(state):
    # a level cell: a rounded plate (won: green, current: yellow, locked: grey) with a round letter window
    colour = {"done": "green", "current": "yellow", "lock": "grey"}[state]
    light, base, dark = PALETTE[colour]
    svg = Svg(280, 300)
    svg.add(rrect(8, 20, 264, 276, 48, SHADOW, extra='opacity="0.22"'))
    svg.add(rrect(4, 14, 272, 276, 48, dark))
    svg.add(rrect(4, 4, 272, 276, 48, svg.lin([(0, light), (1, base)]), dark, 5))
    svg.add(rrect(20, 12, 240, 40, 20, svg.lin([(0, WHITE, 0.6), (1, WHITE, 0.05)])))
    svg.add(circle(140, 122, 84, dark, extra='opacity="0.35"'))
    svg.add(circle(140, 118, 84, svg.rad([(0, WHITE), (0.8, PALETTE["cream"][1]), (1, PALETTE["cream"][2])]),
                   dark, 4))
    svg.add(rrect(38, 220, 204, 50, 25, dark, extra='opacity="0.55"'))
    return svg


def play_mark():
    # the badge on the current cell: a green round button with a white play triangle
    svg = Svg(110, 110)
    light, base, dark = PALETTE["green"]
    svg.add(soft_shadow(svg, 55, 100, 42, 8))
    svg.add(circle(55, 58, 46, dark))
    svg.add(circle(55, 53, 46, svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.7), dark, 4))
    svg.add(path(rounded_poly([(44, 32), (78, 53), (44, 74)], 6), WHITE, dark, 3))
    return svg


def title_board():
    # the board the pack title stands on
    svg = Svg(400, 200, border=(80, 70, 80, 70))
    svg.add(glossy_rect(svg, 4, 4, 392, 192, 70, "cream", lip=14, outline=5))
    return svg


def btn_back():
    svg = Svg(120, 124)
    light, base, dark = PALETTE["orange"]
    svg.add(soft_shadow(svg, 60, 112, 50, 10))
    svg.add(circle(60, 64, 54, dark))
    svg.add(circle(60, 58, 54, svg.lin([(0, light), (0.6, base), (1, base)]), dark, 4))
    svg.add(ellipse(60, 34, 36, 18, svg.lin([(0, WHITE, 0.7), (1, WHITE, 0.05)])))
    svg.add(path("M70,32 L42,58 L70,84", "none", dark, 18))
    svg.add(path("M70,32 L42,58 L70,84", "none", WHITE, 11))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    for n in THEMES:
        save(card_background(glyphs, n), f"EventItemBackground/{n}")
    save(tab(False), "Event/tab_normal")
    save(tab(True), "Event/tab_select")
    save(tag_free(), "Event/tag_free")
    save(tag_time(), "Event/tag_time")
    save(new_mark(glyphs), "Event/new_mark")
    save(lock(), "Event/lock")
    save(chest_taken(), "Event/chest_taken")
    for state in ("done", "current", "lock"):
        save(cell(state), f"LevelBag/cell_{state}")
    save(play_mark(), "LevelBag/play_mark")
    save(title_board(), "LevelBag/title_board")
    save(btn_back(), "LevelBag/btn_back")
    return names
