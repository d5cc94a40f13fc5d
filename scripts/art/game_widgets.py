"""The level screen's widget pieces: card faces and back, the card tip, the step rows and the record box,
the combine slots, the hint arrow, the picture check mark, and the glow, flash and burst effects."""
import math

from kit import (INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rounded_poly, rrect,
                 soft_shadow, star_points)


def card_face():
    # 160 x 210: a cream playing card with a warm frame; the card icon sits on its upper middle
    svg = Svg(160, 210)
    svg.add(rrect(6, 12, 150, 196, 26, SHADOW, extra='opacity="0.22"'))
    frame = svg.lin([(0, "#FFFFFF"), (1, "#FFE2B0")])
    svg.add(rrect(4, 4, 152, 196, 26, frame, PALETTE["cream"][2], 4))
    face = svg.lin([(0, "#FFFDF7"), (1, "#FFF0D0")])
    svg.add(rrect(14, 14, 132, 176, 18, face, "#F1D3A0", 2))
    svg.add(rrect(22, 18, 116, 34, 14, WHITE, extra='opacity="0.6"'))
    return svg


def card_back():
    # the back of an empty slot: a deep purple card with a star in a ring
    svg = Svg(160, 210)
    light, base, dark = PALETTE["purple"]
    svg.add(rrect(6, 12, 150, 196, 26, SHADOW, extra='opacity="0.22"'))
    body = svg.lin([(0, light), (0.5, base), (1, dark)])
    svg.add(rrect(4, 4, 152, 196, 26, body, dark, 4))
    svg.add(rrect(16, 16, 128, 172, 18, "none", WHITE, 3, 'opacity="0.45"'))
    svg.add(circle(80, 104, 40, "none", WHITE, 5, 'opacity="0.55"'))
    pts = star_points(80, 106, 28, 12)
    svg.add(path(rounded_poly(pts, 3), PALETTE["yellow"][1], PALETTE["yellow"][2], 3))
    svg.add(rrect(24, 20, 112, 30, 14, WHITE, extra='opacity="0.25"'))
    return svg


def word_cell():
    # one letter of the puzzle word while missing: a deep navy well, the letter shows pale on it
    svg = Svg(112, 120)
    svg.add(rrect(6, 12, 100, 104, 26, SHADOW, extra='opacity="0.2"'))
    face = svg.lin([(0, "#27335F"), (1, "#3A4C86")])
    svg.add(rrect(4, 4, 104, 108, 26, face, "#1B2346", 4))
    svg.add(rrect(14, 10, 84, 22, 11, WHITE, extra='opacity="0.08"'))
    return svg


def word_cell_get():
    # the collected overlay: the well turns golden
    svg = Svg(112, 120)
    light, base, dark = PALETTE["yellow"]
    svg.add(glossy_rect(svg, 4, 4, 104, 112, 26, "yellow", lip=8, outline=4))
    return svg


def tip_bubble():
    # 480 x 180: a white speech bubble with its tail pointing down at the card
    svg = Svg(480, 180)
    svg.add(rrect(10, 16, 464, 140, 40, SHADOW, extra='opacity="0.2"'))
    tail = "M218,146 L240,176 L262,146 Z"
    svg.add(path(tail, "#FFF3DC", PALETTE["cream"][2], 4))
    face = svg.lin([(0, WHITE), (1, "#FFF3DC")])
    svg.add(rrect(6, 6, 468, 144, 40, face, PALETTE["cream"][2], 4))
    svg.add(path("M221,146 L240,172 L259,146 Z", "#FFF3DC"))
    svg.add(rrect(30, 14, 420, 34, 17, WHITE, extra='opacity="0.7"'))
    return svg


def new_mark(glyphs):
    svg = Svg(96, 48)
    light, base, dark = PALETTE["red"]
    svg.add(glossy_rect(svg, 2, 2, 92, 44, 20, "red", lip=5, outline=3))
    d = glyphs.text_path("NEW", 48, 32, 26)
    svg.add(path(d, WHITE, dark, 2, 'paint-order="stroke"'))
    svg.add(path(d, WHITE))
    return svg


def change_letter():
    # a small round green button with two turning arrows
    svg = Svg(64, 64)
    light, base, dark = PALETTE["green"]
    svg.add(circle(32, 35, 28, dark))
    face = svg.lin([(0, light), (1, base)])
    svg.add(circle(32, 31, 28, face, dark, 3))
    svg.add(path("M18,30 A14,14 0 0 1 44,24", "none", WHITE, 5))
    svg.add(path("M46,34 A14,14 0 0 1 20,40", "none", WHITE, 5))
    svg.add(path("M40,16 L47,25 L37,28 Z", WHITE))
    svg.add(path("M24,48 L17,39 L27,36 Z", WHITE))
    return svg


def step_row():
    svg = Svg(623, 56, border=(28, 20, 28, 20))
    face = svg.lin([(0, "#FFFFFF", 0.95), (1, "#FFF1D6", 0.95)])
    svg.add(rrect(2, 3, 619, 50, 25, face, "#F0CF97", 2))
    return svg


def step_arrow():
    svg = Svg(26, 26)
    svg.add(path("M8,5 L18,13 L8,21", "none", PALETTE["orange"][1], 5))
    return svg


def combine_slot():
    svg = Svg(250, 130, border=(36, 36, 36, 36))
    svg.add(rrect(8, 10, 234, 116, 30, SHADOW, extra='opacity="0.18"'))
    face = svg.lin([(0, "#FFF6E6"), (1, "#F6DDB3")])
    svg.add(rrect(6, 6, 238, 114, 30, face, "#E0AE66", 3))
    svg.add(path("M125,36 L125,96", "none", "#E0AE66", 3, 'stroke-dasharray="6 8"'))
    return svg


def hint_arrow():
    # a yellow arrow pointing down, outlined like the buttons
    svg = Svg(70, 80)
    light, base, dark = PALETTE["yellow"]
    pts = [(22, 6), (48, 6), (48, 40), (64, 40), (35, 74), (6, 40), (22, 40)]
    svg.add(path(rounded_poly([(x + 2, y + 4) for x, y in pts], 5), SHADOW, extra='opacity="0.2"'))
    body = svg.lin([(0, light), (1, base)])
    svg.add(path(rounded_poly(pts, 5), body, dark, 4))
    svg.add(rrect(27, 10, 8, 26, 4, WHITE, extra='opacity="0.7"'))
    return svg


def winter_ok():
    svg = Svg(150, 150)
    light, base, dark = PALETTE["green"]
    svg.add(soft_shadow(svg, 75, 138, 55, 10))
    svg.add(circle(75, 79, 62, dark))
    face = svg.lin([(0, light), (1, base)])
    svg.add(circle(75, 73, 62, face, dark, 5))
    svg.add(path("M44,74 L66,96 L108,52", "none", dark, 20, 'transform="translate(0,4)"'))
    svg.add(path("M44,74 L66,96 L108,52", "none", WHITE, 14))
    return svg


def record_panel():
    svg = Svg(200, 96, border=(44, 40, 44, 40))
    svg.add(rrect(4, 8, 192, 86, 36, SHADOW, extra='opacity="0.25"'))
    face = svg.lin([(0, "#3A4C86", 0.92), (1, "#27335F", 0.92)])
    svg.add(rrect(2, 2, 196, 86, 36, face, "#1B2346", 3))
    svg.add(rrect(16, 8, 168, 20, 10, WHITE, extra='opacity="0.12"'))
    return svg


def record_show():
    svg = Svg(72, 72)
    light, base, dark = PALETTE["blue"]
    svg.add(circle(36, 39, 31, dark))
    face = svg.lin([(0, light), (1, base)])
    svg.add(circle(36, 35, 31, face, dark, 3))
    svg.add(path("M22,30 L36,44 L50,30", "none", WHITE, 7))
    return svg


def glow(w, h, colour, ring=False):
    svg = Svg(w, h)
    if ring:
        g = svg.rad([(0, colour, 0), (0.62, colour, 0), (0.8, colour, 0.9), (1, colour, 0)])
    else:
        g = svg.rad([(0, WHITE, 0.95), (0.35, colour, 0.75), (1, colour, 0)])
    svg.add(ellipse(w / 2, h / 2, w / 2, h / 2, g))
    return svg


def sparkle():
    svg = Svg(260, 260)
    halo = svg.rad([(0, WHITE, 0.9), (0.3, "#FFE58A", 0.6), (1, "#FFD23F", 0)])
    svg.add(circle(130, 130, 130, halo))
    pts = star_points(130, 130, 118, 18, n=4, rot=-90)
    ray = svg.rad([(0, WHITE), (1, "#FFF08A", 0.6)])
    svg.add(path(rounded_poly(pts, 4), ray))
    pts = star_points(130, 130, 64, 12, n=4, rot=-45)
    svg.add(path(rounded_poly(pts, 3), WHITE, extra='opacity="0.8"'))
    return svg


def burst():
    svg = Svg(360, 360)
    halo = svg.rad([(0, WHITE, 0.85), (0.4, "#FFD23F", 0.45), (1, "#FF8A2B", 0)])
    svg.add(circle(180, 180, 180, halo))
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 180 + 60 * math.cos(a), 180 + 60 * math.sin(a)
        x2, y2 = 180 + 168 * math.cos(a), 180 + 168 * math.sin(a)
        svg.add(path(f"M{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}", "none", "#FFF4B0", 10 if i % 2 else 6,
                     'opacity="0.85"'))
    return svg


def light_flow():
    # the bright outline that runs round the selected card
    svg = Svg(112, 140)
    g = svg.lin([(0, "#FFF8C2"), (0.5, "#FFD23F"), (1, "#FFF8C2")], 0, 0, 1, 1)
    svg.add(rrect(5, 5, 102, 130, 18, "none", "#FFD23F", 8, 'opacity="0.35"'))
    svg.add(rrect(7, 7, 98, 126, 16, "none", g, 4))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(word_cell(), "Game/word_cell")
    save(word_cell_get(), "Game/word_cell_get")
    save(card_face(), "Card/card_face")
    save(card_back(), "Card/card_back")
    save(tip_bubble(), "Card/tip_bubble")
    save(new_mark(glyphs), "Card/new_mark")
    save(change_letter(), "Card/change_letter")
    save(step_row(), "Game/step_row")
    save(step_arrow(), "Game/step_arrow")
    save(combine_slot(), "Game/combine_slot")
    save(hint_arrow(), "Game/hint_arrow")
    save(winter_ok(), "Game/winter_ok")
    save(record_panel(), "Game/record_panel")
    save(record_show(), "Game/record_show")
    save(glow(190, 200, "#FFE58A"), "Effects/glow_soft")
    save(glow(200, 210, "#FFD23F", ring=True), "Effects/glow_ring")
    save(glow(860, 150, "#FFE58A"), "Effects/glow_wide")
    save(sparkle(), "Effects/sparkle")
    save(burst(), "Effects/burst")
    save(light_flow(), "Effects/light_flow")
    return names
