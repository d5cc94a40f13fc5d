"""The level screen's own pieces: the board and card trays, the puzzle-word plate, the coin pill, the
button symbols (pause, how-to-play, respell, aimer), the spinning letter strip of the board's entry, the
letter trail, and the drifting bits of the six background effects."""
import math
import random

from kit import PALETTE, SHADOW, WHITE, Svg, circle, ellipse, path, rounded_poly, rrect, star_points


def tray(w, h, top, bottom, rim, r=48):
    # a translucent navy well with a soft light rim: the ground the board and the cards sit on
    svg = Svg(w, h, border=(r + 8, r + 8, r + 8, r + 12))
    svg.add(rrect(6, 14, w - 12, h - 18, r, SHADOW, extra='opacity="0.22"'))
    face = svg.lin([(0, top, 0.78), (1, bottom, 0.86)])
    svg.add(rrect(4, 4, w - 8, h - 14, r, face, rim, 4))
    gl = svg.lin([(0, WHITE, 0.22), (1, WHITE, 0)])
    svg.add(rrect(16, 10, w - 32, 40, 20, gl))
    return svg


def word_plate():
    # the puzzle word's cream banner with a wood frame
    w, h, r = 240, 170, 44
    svg = Svg(w, h, border=(60, 56, 60, 64))
    light, base, dark = PALETTE["wood"]
    svg.add(rrect(6, 16, w - 12, h - 20, r, SHADOW, extra='opacity="0.25"'))
    frame = svg.lin([(0, light), (1, base)])
    svg.add(rrect(4, 4, w - 8, h - 14, r, frame, dark, 4))
    inner = svg.lin([(0, "#FFFDF6"), (1, "#FFE9BE")])
    svg.add(rrect(18, 18, w - 36, h - 44, r - 14, inner, "#E0AE66", 3))
    svg.add(rrect(30, 24, w - 60, 22, 11, WHITE, extra='opacity="0.55"'))
    return svg


def coin_pill():
    # the coin counter's dark pill; the coin icon overlaps its left end
    w, h = 240, 88
    svg = Svg(w, h, border=(44, 40, 44, 44))
    svg.add(rrect(4, 10, w - 8, h - 12, 38, SHADOW, extra='opacity="0.25"'))
    face = svg.lin([(0, "#33437A"), (1, "#1F2B55")])
    svg.add(rrect(4, 4, w - 8, h - 12, 38, face, "#141C3A", 4))
    svg.add(rrect(20, 10, w - 40, 18, 9, WHITE, extra='opacity="0.14"'))
    return svg


def _symbol_canvas():
    return Svg(120, 120)


def icon_pause():
    svg = _symbol_canvas()
    for x in (36, 66):
        svg.add(rrect(x, 32, 20, 58, 8, PALETTE["blue"][2], extra='transform="translate(0,4)"'))
        svg.add(rrect(x, 32, 20, 58, 8, WHITE))
    return svg


def icon_howto(glyphs):
    svg = _symbol_canvas()
    d = glyphs.text_path("?", 60, 86, 78)
    svg.add(path(d, PALETTE["purple"][2], extra='transform="translate(0,4)"'))
    svg.add(path(d, WHITE))
    return svg


def icon_respell():
    # a circular arrow running back: send the letters home
    svg = _symbol_canvas()
    cx, cy, r = 60, 62, 30
    a0, a1 = math.radians(-60), math.radians(220)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M{x0:.1f},{y0:.1f} A{r},{r} 0 1 1 {x1:.1f},{y1:.1f}"
    tip = [(x0 + 16, y0 - 14), (x0 + 6, y0 + 16), (x0 - 16, y0 - 6)]
    for dy, colour in ((4, PALETTE["orange"][2]), (0, WHITE)):
        t = f'transform="translate(0,{dy})"'
        svg.add(path(arc, "none", colour, 13, t + ' stroke-linecap="round"'))
        svg.add(path(rounded_poly(tip, 3), colour, extra=t))
    return svg


def icon_aimer():
    # a target sight
    svg = _symbol_canvas()
    red = PALETTE["red"]
    for dy, colour in ((4, red[2]), (0, WHITE)):
        t = f'transform="translate(0,{dy})"'
        svg.add(circle(60, 60, 30, "none", colour, 9, t))
        svg.add(path("M60,18 L60,42 M60,78 L60,102 M18,60 L42,60 M78,60 L102,60", "none", colour, 9,
                     t + ' stroke-linecap="round"'))
    svg.add(circle(60, 60, 9, red[1], WHITE, 3))
    return svg


def aimer_mark():
    # the sight that lands on a board letter the aimer takes
    svg = Svg(140, 140)
    red = PALETTE["red"]
    svg.add(circle(70, 70, 52, "none", red[2], 10, 'opacity="0.35"'))
    svg.add(circle(70, 70, 48, "none", red[1], 7))
    svg.add(path("M70,8 L70,36 M70,104 L70,132 M8,70 L36,70 M104,70 L132,70", "none", red[1], 7,
                 'stroke-linecap="round"'))
    return svg


def roll_strip(glyphs):
    # a tall column of pale letters, streaked, for the board's spinning entry
    w, h = 128, 1200
    svg = Svg(w, h)
    rng = random.Random(7)
    letters = "QWERTYUIOPASDFGHJKLZXCVBNM"
    for i in range(10):
        y = 60 + i * 120
        svg.add(rrect(8, y - 56, w - 16, 112, 30, "#FFF1D6", extra='opacity="0.55"'))
        d = glyphs.text_path(rng.choice(letters), w / 2, y + 26, 76)
        svg.add(path(d, "#2A3A66", extra='opacity="0.55"'))
    streak = svg.lin([(0, WHITE, 0), (0.5, WHITE, 0.35), (1, WHITE, 0)], x1=0, y1=0, x2=1, y2=0)
    svg.add(rrect(20, 0, w - 40, h, 20, streak))
    return svg


def trail():
    # the spark that carries a collected letter to the puzzle word
    svg = Svg(120, 120)
    svg.add(circle(60, 60, 58, svg.rad([(0, "#FFF8C8", 0.95), (0.35, "#FFD23F", 0.7), (1, "#FF8A2B", 0)])))
    pts = star_points(60, 60, 34, 12, n=4, rot=-90)
    svg.add(path(rounded_poly(pts, 3), WHITE, extra='opacity="0.95"'))
    return svg


def tap_circle():
    # the ring that marks a letter a hint or the tutorial presses
    svg = Svg(160, 160)
    svg.add(circle(80, 80, 66, "none", WHITE, 10, 'opacity="0.9"'))
    svg.add(circle(80, 80, 66, "none", PALETTE["blue"][1], 4))
    svg.add(circle(80, 80, 44, svg.rad([(0, WHITE, 0.7), (1, WHITE, 0)])))
    return svg


def snowflake():
    svg = Svg(64, 64)
    arms = []
    for k in range(6):
        a = math.radians(k * 60)
        x, y = 32 + 26 * math.cos(a), 32 + 26 * math.sin(a)
        arms.append(f"M32,32 L{x:.1f},{y:.1f}")
    svg.add(path(" ".join(arms), "none", WHITE, 6, 'stroke-linecap="round" opacity="0.95"'))
    svg.add(circle(32, 32, 7, WHITE))
    return svg


def leaf(colour):
    svg = Svg(64, 64)
    light, base, dark = PALETTE[colour]
    d = "M32,4 C52,16 56,40 32,60 C8,40 12,16 32,4 Z"
    svg.add(path(d, svg.lin([(0, light), (1, base)]), dark, 3))
    svg.add(path("M32,10 L32,56", "none", dark, 3, 'stroke-linecap="round" opacity="0.7"'))
    return svg


def petal():
    svg = Svg(64, 64)
    light, base, dark = PALETTE["pink"]
    d = "M32,6 C50,14 54,40 32,58 C10,40 14,14 32,6 Z"
    svg.add(path(d, svg.lin([(0, "#FFE3EE"), (1, light)]), base, 2))
    svg.add(ellipse(27, 22, 6, 10, WHITE, 'opacity="0.6"'))
    return svg


def mote(colour):
    # a round glowing dot: fireflies, dust, night stars
    svg = Svg(48, 48)
    svg.add(circle(24, 24, 23, svg.rad([(0, WHITE, 1), (0.3, colour, 0.9), (1, colour, 0)])))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(tray(240, 200, "#25305C", "#18204A", "#7FD3FF"), "Game/board_tray")
    save(tray(240, 200, "#3B2A6E", "#241848", "#C7A6FF"), "Game/card_tray")
    save(word_plate(), "Game/word_plate")
    save(coin_pill(), "Game/coin_pill")
    save(icon_pause(), "Game/icon_pause")
    save(icon_howto(glyphs), "Game/icon_howto")
    save(icon_respell(), "Game/icon_respell")
    save(icon_aimer(), "Game/icon_aimer")
    save(aimer_mark(), "Game/aimer_mark")
    save(roll_strip(glyphs), "Game/roll_strip")
    save(trail(), "Game/trail")
    save(tap_circle(), "Game/tap_circle")
    save(snowflake(), "gameBg/fx_snow")
    save(leaf("orange"), "gameBg/fx_leaf")
    save(leaf("green"), "gameBg/fx_needle")
    save(petal(), "gameBg/fx_petal")
    save(mote("#FFF08A"), "gameBg/fx_firefly")
    save(mote("#FFC06A"), "gameBg/fx_dust")
    save(mote("#BFD8FF"), "gameBg/fx_star")
    return names
