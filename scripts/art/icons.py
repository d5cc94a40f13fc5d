"""Card icons (one symbol per effect on a card of its colour) and the free-standing resource icons."""
import math

from kit import (INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, soft_shadow,
                 star_points, rounded_poly)

EXTRA = {
    "lime": ("#E2F98A", "#A6D930", "#5E8A10"),
    "slate": ("#A9B4D6", "#5B6690", "#2E3658"),
    "navy": ("#5D6FD6", "#2B3A8F", "#141C52"),
}


def colours(name):
    return PALETTE.get(name) or EXTRA[name]


# --- shared shapes ---------------------------------------------------------------------------------------------

def heart_d(cx, cy, s):
    return (f"M{cx},{cy + 34 * s} C{cx - 8 * s},{cy + 26 * s} {cx - 44 * s},{cy + 4 * s} {cx - 44 * s},{cy - 14 * s} "
            f"C{cx - 44 * s},{cy - 34 * s} {cx - 22 * s},{cy - 44 * s} {cx},{cy - 24 * s} "
            f"C{cx + 22 * s},{cy - 44 * s} {cx + 44 * s},{cy - 34 * s} {cx + 44 * s},{cy - 14 * s} "
            f"C{cx + 44 * s},{cy + 4 * s} {cx + 8 * s},{cy + 26 * s} {cx},{cy + 34 * s} Z")


def bubble_d(x, y, w, h, r, tail_left=True):
    # a speech bubble with a small tail at the bottom
    tx = x + w * 0.28 if tail_left else x + w * 0.72
    tdir = -1 if tail_left else 1
    return (f"M{x + r},{y} L{x + w - r},{y} Q{x + w},{y} {x + w},{y + r} L{x + w},{y + h - r} "
            f"Q{x + w},{y + h} {x + w - r},{y + h} L{tx + 8},{y + h} L{tx + tdir * 14},{y + h + 16} "
            f"L{tx - 8},{y + h} L{x + r},{y + h} Q{x},{y + h} {x},{y + h - r} L{x},{y + r} Q{x},{y} {x + r},{y} Z")


def arrow_d(x0, y, x1, head=16, thick=14):
    # a thick horizontal arrow from x0 to x1 (either direction)
    d = 1 if x1 > x0 else -1
    t = thick / 2
    hx = x1 - d * head * 1.2
    return (f"M{x0},{y - t} L{hx},{y - t} L{hx},{y - head} L{x1},{y} L{hx},{y + head} L{hx},{y + t} "
            f"L{x0},{y + t} Z")


def clover(svg, cx, cy, s, leaf=None):
    leaf = leaf or colours("green")
    g = svg.rad([(0, leaf[0]), (0.8, leaf[1]), (1, leaf[1])], cx=0.35, cy=0.3, r=0.8)
    out = [path(f"M{cx},{cy + 6 * s} Q{cx + 6 * s},{cy + 30 * s} {cx + 18 * s},{cy + 42 * s}", "none", leaf[2],
                7 * s)]
    for a in (0, 90, 180, 270):
        h = heart_d(0, 0, 0.42 * s)
        out.append(f'<g transform="translate({cx},{cy}) rotate({a + 180}) translate(0,{-20 * s})">'
                   f'{path(h, g, leaf[2], 3)}</g>')
    out.append(circle(cx, cy, 5 * s, leaf[0]))
    return "\n".join(out)


def flame(svg, cx, cy, s):
    g = svg.lin([(0, "#FFE45C"), (0.5, "#FF8A2B"), (1, "#F4414A")])
    d = (f"M{cx},{cy - 26 * s} C{cx + 6 * s},{cy - 10 * s} {cx + 22 * s},{cy - 4 * s} {cx + 18 * s},{cy + 12 * s} "
         f"C{cx + 16 * s},{cy + 26 * s} {cx - 16 * s},{cy + 26 * s} {cx - 18 * s},{cy + 12 * s} "
         f"C{cx - 20 * s},{cy} {cx - 8 * s},{cy - 6 * s} {cx - 6 * s},{cy - 16 * s} "
         f"C{cx - 2 * s},{cy - 8 * s} {cx + 2 * s},{cy - 14 * s} {cx},{cy - 26 * s} Z")
    inner = (f"M{cx},{cy - 4 * s} C{cx + 4 * s},{cy + 4 * s} {cx + 10 * s},{cy + 8 * s} {cx + 8 * s},{cy + 14 * s} "
             f"C{cx + 6 * s},{cy + 20 * s} {cx - 6 * s},{cy + 20 * s} {cx - 8 * s},{cy + 14 * s} "
             f"C{cx - 9 * s},{cy + 8 * s} {cx - 3 * s},{cy + 4 * s} {cx},{cy - 4 * s} Z")
    return path(d, g, "#A8142A", 3) + path(inner, "#FFF6B0")


# --- card frame ------------------------------------------------------------------------------------------------

def card(colour, hard=False):
    c = colours(colour)
    svg = Svg(160, 160)
    svg.add(glossy_rect(svg, 6, 6, 148, 148, 32, c, lip=12, outline=4))
    svg.add(rrect(16, 14, 128, 118, 22, "none", WHITE, 3, 'opacity="0.45"'))
    if hard:
        svg.add(rrect(6, 6, 148, 136, 32, "none", "#FFD23F", 5))
    return svg, c


def on_card(svg, c, d, fill=WHITE, sw=12):
    """A symbol: dark rim of the card colour, then the white face."""
    svg.add(path(d, c[2], c[2], sw, 'transform="translate(0,3)"'))
    svg.add(path(d, fill, c[2], sw * 0.5))


# --- card symbols ----------------------------------------------------------------------------------------------

def synonym(colour="blue", hard=False):
    svg, c = card(colour, hard)
    on_card(svg, c, bubble_d(26, 30, 66, 50, 16, True))
    on_card(svg, c, bubble_d(66, 54, 68, 50, 16, False))
    svg.add(rrect(84, 68, 34, 8, 4, c[1]))
    svg.add(rrect(84, 82, 34, 8, 4, c[1]))
    if hard:
        svg.add(flame(svg, 128, 34, 0.9))
    return svg


def antonym(colour="orange", hard=False):
    svg, c = card(colour, hard)
    on_card(svg, c, arrow_d(34, 56, 128, 18, 16))
    on_card(svg, c, arrow_d(126, 96, 32, 18, 16))
    if hard:
        svg.add(flame(svg, 128, 30, 0.9))
    return svg


def homonym():
    svg, c = card("lime")
    on_card(svg, c, bubble_d(24, 36, 72, 58, 18, True))
    for i, r in enumerate((16, 30, 44)):
        a = f"M{96 + r * 0.5},{66 - r} Q{96 + r * 1.25},{66} {96 + r * 0.5},{66 + r}"
        svg.add(path(a, "none", c[2], 12, 'transform="translate(0,3)"'))
        svg.add(path(a, "none", WHITE, 7))
    svg.add(rrect(40, 56, 40, 7, 3.5, c[1]))
    svg.add(rrect(40, 70, 28, 7, 3.5, c[1]))
    return svg


def mirror():
    svg, c = card("purple")
    # an oval hand mirror in a gold frame, handle straight down; a shape and its reflection in the glass
    gold = colours("yellow")
    svg.add(rrect(70, 96, 20, 40, 8, c[2], extra='transform="translate(0,3)"'))
    svg.add(rrect(70, 96, 20, 40, 8, gold[1], gold[2], 4))
    svg.add(ellipse(80, 62, 40, 46, c[2], 'transform="translate(0,3)"'))
    svg.add(ellipse(80, 62, 40, 46, gold[1], f'stroke="{gold[2]}" stroke-width="4"'))
    glass = svg.rad([(0, "#FFFFFF"), (1, "#CFE3FF")], cx=0.35, cy=0.3, r=0.8)
    svg.add(ellipse(80, 62, 30, 36, glass))
    svg.add(path("M80,30 L80,94", "none", c[1], 3, 'stroke-dasharray="5 5"'))
    svg.add(path("M74,42 L74,82 L54,82 Z", c[1]))
    svg.add(path("M86,42 L86,82 L106,82 Z", c[0]))
    svg.add(path("M60,40 Q66,32 74,31", "none", WHITE, 5))
    return svg


def rotate():
    svg, c = card("green")
    cx, cy, r = 80, 72, 36
    a0, a1 = math.radians(-50), math.radians(215)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M{x0:.1f},{y0:.1f} A{r},{r} 0 1 1 {x1:.1f},{y1:.1f}"
    svg.add(path(arc, "none", c[2], 24, 'transform="translate(0,3)"'))
    svg.add(path(arc, "none", WHITE, 16))
    # the head at the end of the turn, pointing along it
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (x1 + tx * 32, y1 + ty * 32)
    b1 = (x1 + nx * 18 - tx * 6, y1 + ny * 18 - ty * 6)
    b2 = (x1 - nx * 18 - tx * 6, y1 - ny * 18 - ty * 6)
    on_card(svg, c, rounded_poly([tip, b1, b2], 4), sw=8)
    return svg


def separate():
    svg, c = card("red")
    left = "M30,40 L74,40 L66,58 L78,72 L66,88 L72,104 L30,104 Z"
    right = "M86,40 L130,40 L130,104 L84,104 L78,88 L90,72 L78,58 Z"
    on_card(svg, c, left, sw=10)
    on_card(svg, c, right, sw=10)
    svg.add(path("M44,30 L30,22 M116,30 L130,22", "none", WHITE, 6))
    svg.add(path("M44,114 L30,122 M116,114 L130,122", "none", WHITE, 6))
    return svg


def combine():
    svg, c = card("teal")
    left = "M26,46 L66,46 L66,58 Q80,58 80,72 Q80,86 66,86 L66,98 L26,98 Z"
    right = "M94,46 L134,46 L134,98 L94,98 L94,86 Q108,86 108,72 Q108,58 94,58 Z"
    on_card(svg, c, left, sw=10)
    on_card(svg, c, right, sw=10)
    svg.add(path("M86,20 L86,36 M78,28 L94,28", "none", WHITE, 6))
    svg.add(path("M40,118 L62,118 M120,118 L98,118", "none", WHITE, 6))
    svg.add(path("M56,112 L64,118 L56,124 M104,112 L96,118 L104,124", "none", WHITE, 5))
    return svg


def love():
    svg, c = card("pink")
    h = heart_d(80, 70, 1.05)
    svg.add(path(h, c[2], c[2], 12, 'transform="translate(0,3)"'))
    g = svg.rad([(0, "#FFFFFF"), (0.5, "#FFE0EC"), (1, "#FFB3CF")], cx=0.35, cy=0.3, r=0.8)
    svg.add(path(h, g, c[2], 5))
    svg.add(ellipse(62, 56, 10, 6, WHITE, 'transform="rotate(-30 62 56)"'))
    return svg


def hate():
    svg, c = card("slate")
    g = svg.lin([(0, "#E3E7EC"), (1, "#B7BFCA")])
    left = ("M76,104 C68,98 34,76 34,58 C34,38 56,28 76,46 L70,60 L82,72 L72,86 Z")
    right = ("M86,104 C94,98 128,76 128,58 C128,38 106,28 86,46 L80,60 L92,72 L82,86 Z")
    for d, dx in ((left, -4), (right, 6)):
        svg.add(path(d, c[2], c[2], 10, f'transform="translate({dx},3)"'))
        svg.add(path(d, g, c[2], 4, f'transform="translate({dx},0)"'))
    # a small storm cloud above
    svg.add(ellipse(112, 30, 18, 10, c[0]))
    svg.add(circle(104, 26, 9, c[0]))
    return svg


def need():
    svg, c = card("wood")
    red = colours("red")
    magnet = "M40,40 L62,40 L62,76 Q62,92 80,92 Q98,92 98,76 L98,40 L120,40 L120,76 Q120,114 80,114 Q40,114 40,76 Z"
    svg.add(path(magnet, c[2], c[2], 10, 'transform="translate(0,3)"'))
    g = svg.lin([(0, red[0]), (1, red[1])])
    svg.add(path(magnet, g, red[2], 4))
    svg.add(rrect(40, 34, 22, 20, 3, "#E3E7EC", "#7E8794", 3))
    svg.add(rrect(98, 34, 22, 20, 3, "#E3E7EC", "#7E8794", 3))
    for x, y in ((30, 26), (130, 24)):
        svg.add(path(f"M{x},{y - 8} L{x},{y + 8} M{x - 8},{y} L{x + 8},{y}", "none", "#FFF08A", 4))
    return svg


def lucky():
    svg, c = card("yellow")
    svg.add(clover(svg, 78, 64, 1.3))
    return svg


# --- free-standing icons ---------------------------------------------------------------------------------------

def coin(size=120):
    svg = Svg(size, size)
    s = size / 120
    y = colours("yellow")
    svg.add(soft_shadow(svg, 60 * s, 110 * s, 40 * s, 7 * s))
    svg.add(circle(60 * s, 62 * s, 50 * s, y[2]))
    face = svg.rad([(0, "#FFF6B0"), (0.6, y[1]), (1, "#F5A800")], cx=0.38, cy=0.32, r=0.75)
    svg.add(circle(60 * s, 56 * s, 50 * s, face, y[2], 4 * s))
    svg.add(circle(60 * s, 56 * s, 36 * s, "none", "#E39A00", 4 * s, 'opacity="0.7"'))
    st = rounded_poly(star_points(60 * s, 58 * s, 24 * s, 11 * s), 3 * s)
    svg.add(path(st, "#E39A00", extra=f'transform="translate(0,{2 * s})"'))
    svg.add(path(st, "#FFF3A0"))
    svg.add(ellipse(42 * s, 34 * s, 12 * s, 6 * s, WHITE, f'opacity="0.8" transform="rotate(-30 {42 * s} {34 * s})"'))
    return svg


def hint_bulb():
    svg = Svg(120, 140)
    y = colours("yellow")
    svg.add(soft_shadow(svg, 60, 132, 34, 6))
    glow = svg.rad([(0, "#FFF6B0", 0.8), (1, "#FFF6B0", 0)])
    svg.add(circle(60, 54, 56, glow))
    bulb = ("M60,10 C86,10 102,30 102,52 C102,70 90,80 84,90 L82,100 L38,100 L36,90 C30,80 18,70 18,52 "
            "C18,30 34,10 60,10 Z")
    svg.add(path(bulb, y[2], y[2], 8, 'transform="translate(0,3)"'))
    g = svg.rad([(0, "#FFFFFF"), (0.5, y[0]), (1, y[1])], cx=0.4, cy=0.35, r=0.7)
    svg.add(path(bulb, g, y[2], 4))
    svg.add(path("M46,76 Q52,56 60,74 Q68,56 74,76", "none", "#F5A800", 4))
    grey = colours("grey")
    for i, yy in enumerate((100, 112)):
        svg.add(rrect(38 + i * 3, yy, 44 - i * 6, 12, 6, grey[1], grey[2], 3))
    svg.add(rrect(50, 124, 20, 8, 4, grey[2]))
    svg.add(ellipse(40, 34, 10, 16, WHITE, 'opacity="0.8" transform="rotate(25 40 34)"'))
    return svg


def hint_chest():
    # the hint prize icon: a bulb on a small round badge
    svg = hint_bulb()
    return svg


def key(size=120):
    svg = Svg(size, size)
    s = size / 120
    y = colours("yellow")
    svg.add(soft_shadow(svg, 60 * s, 100 * s, 40 * s, 6 * s))
    body = (f"M{20 * s},{44 * s} A{24 * s},{24 * s} 0 1 1 {68 * s},{44 * s} L{104 * s},{44 * s} L{104 * s},{58 * s} "
            f"L{96 * s},{58 * s} L{96 * s},{72 * s} L{84 * s},{72 * s} L{84 * s},{58 * s} L{76 * s},{58 * s} "
            f"L{76 * s},{66 * s} L{66 * s},{66 * s} L{66 * s},{56 * s} A{24 * s},{24 * s} 0 0 1 {20 * s},{44 * s} Z")
    svg.add(f'<g transform="rotate(-30 {60 * s} {60 * s}) translate(0,{8 * s})">'
            + path(body, y[2], y[2], 8 * s, f'transform="translate(0,{3 * s})"')
            + path(body, svg.lin([(0, "#FFF3A0"), (1, y[1])]), y[2], 4 * s)
            + circle(40 * s, 44 * s, 9 * s, "#C47A00")
            + ellipse(34 * s, 32 * s, 8 * s, 4 * s, WHITE, 'opacity="0.8"') + "</g>")
    return svg


def star(filled=True):
    svg = Svg(120, 120)
    pts = star_points(60, 62, 52, 25)
    d = rounded_poly(pts, 8)
    if filled:
        y = colours("yellow")
        svg.add(soft_shadow(svg, 60, 112, 40, 6))
        svg.add(path(d, y[2], y[2], 8, 'transform="translate(0,4)"'))
        svg.add(path(d, svg.rad([(0, "#FFFBD0"), (0.6, y[1]), (1, "#FFB300")], cx=0.4, cy=0.35, r=0.7), y[2], 4))
        svg.add(ellipse(46, 42, 9, 5, WHITE, 'opacity="0.85" transform="rotate(-35 46 42)"'))
    else:
        svg.add(path(d, "#1B2346", "#1B2346", 8, 'opacity="0.25" transform="translate(0,4)"'))
        svg.add(path(d, "#C9CFE0", "#8A93B0", 4))
    return svg


def gift():
    svg = Svg(140, 140)
    p, y = colours("pink"), colours("yellow")
    svg.add(soft_shadow(svg, 70, 130, 54, 8))
    svg.add(rrect(20, 58, 100, 70, 14, p[2]))
    svg.add(rrect(20, 54, 100, 68, 14, svg.lin([(0, p[0]), (1, p[1])]), p[2], 4))
    svg.add(rrect(12, 40, 116, 28, 12, svg.lin([(0, p[0]), (1, p[1])]), p[2], 4))
    svg.add(rrect(60, 40, 20, 86, 4, y[1], y[2], 3))
    # bow
    for sx in (-1, 1):
        loop = f"M70,40 C{70 + sx * 10},18 {70 + sx * 44},14 {70 + sx * 34},38 Z"
        svg.add(path(loop, svg.lin([(0, y[0]), (1, y[1])]), y[2], 4))
    svg.add(circle(70, 40, 9, y[1], y[2], 3))
    svg.add(rrect(24, 44, 30, 8, 4, WHITE, extra='opacity="0.6"'))
    return svg


def clover_icon():
    svg = Svg(120, 120)
    svg.add(soft_shadow(svg, 60, 110, 36, 6))
    svg.add(clover(svg, 58, 52, 1.45))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(lucky(), "ResIcon/Lucky Letter")
    save(synonym(), "ResIcon/Synonym")
    save(antonym(), "ResIcon/Antonym")
    save(homonym(), "ResIcon/Homonym")
    save(mirror(), "ResIcon/Mirror")
    save(rotate(), "ResIcon/Rotate")
    save(separate(), "ResIcon/Separate")
    save(combine(), "ResIcon/Combine")
    save(love(), "ResIcon/Love")
    save(hate(), "ResIcon/Hate")
    save(synonym("navy", True), "ResIcon/Similar_hard")
    save(antonym("navy", True), "ResIcon/Opposite_hard")
    save(need(), "ResIcon/Need")
    save(coin(), "ResIcon/coin_L")
    save(hint_chest(), "ResIcon/btn_Hints_Chest")
    save(key(), "ResIcon/lock_key_s")
    save(coin(), "Common/coin")
    save(hint_bulb(), "Common/hint_bulb")
    save(key(), "Common/key")
    save(star(True), "Common/star")
    save(star(False), "Common/star_empty")
    save(gift(), "Common/gift")
    save(clover_icon(), "Common/clover")
    return names
