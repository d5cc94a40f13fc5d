"""The level map of the main menu: six meadow tiles whose winding trail runs through the node template, the
level nodes by state and difficulty, the chapter lock with its gears, the cloud over the next chapter, the
coming-soon sign, the player's portrait, the current-level ring, the card frame and the chest plates."""
import math
import random

from kit import INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, path, rrect, rounded_poly, soft_shadow, star_points

# The 27 points of the node template (x from the centre line, height above the template's origin); they
# repeat every 6144 units, six tiles of 1024.
TEMPLATE = [(33, 85), (-86, 283), (-102, 534), (112, 761), (-63, 1014), (-131, 1322), (177, 1377), (249, 1669),
            (41, 1802), (-190, 1907), (-222, 2170), (-11, 2334), (192, 2502), (158, 2773), (3, 2998), (33, 3291),
            (170, 3497), (136, 3765), (-79, 3952), (-238, 4158), (-308, 4442), (-190, 4730), (-39, 4991),
            (56, 5235), (124, 5487), (22, 5775), (4, 6027)]
REPEAT = 6144
TILE_W, TILE_H = 1240, 1024


def _trail_points():
    # the template over three repetitions (the one before and after close the loop at the tile edges)
    pts = []
    for rep in (-1, 0, 1):
        pts += [(x, y + rep * REPEAT) for x, y in TEMPLATE]
    return pts


def _catmull(pts, steps=10):
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    return out


def _tree(svg, x, y, s, leaf, dark):
    svg.add(ellipse(x, y + 6 * s, 26 * s, 8 * s, SHADOW, 'opacity="0.18"'))
    svg.add(rrect(x - 5 * s, y - 22 * s, 10 * s, 28 * s, 4 * s, "#8A5A33", "#5E3A1E", 2))
    g = svg.lin([(0, leaf), (1, dark)])
    svg.add(circle(x, y - 40 * s, 30 * s, g, dark, 3))
    svg.add(circle(x - 18 * s, y - 26 * s, 20 * s, g, dark, 3))
    svg.add(circle(x + 18 * s, y - 26 * s, 20 * s, g, dark, 3))
    svg.add(ellipse(x - 10 * s, y - 54 * s, 10 * s, 6 * s, WHITE, 'opacity="0.45"'))


def _flower(svg, x, y, colour):
    for a in range(0, 360, 72):
        r = math.radians(a)
        svg.add(circle(x + 6 * math.cos(r), y + 6 * math.sin(r), 5, colour))
    svg.add(circle(x, y, 4, "#FFD23F"))


def _rock(svg, x, y, s):
    svg.add(ellipse(x, y + 8 * s, 24 * s, 7 * s, SHADOW, 'opacity="0.16"'))
    svg.add(path(f"M{x - 22 * s},{y + 6 * s} Q{x - 20 * s},{y - 14 * s} {x},{y - 16 * s} Q{x + 22 * s},{y - 12 * s} "
                 f"{x + 22 * s},{y + 6 * s} Z", "#C9CFD8", "#7E8794", 3))


def _pond(svg, x, y):
    svg.add(ellipse(x, y, 90, 40, "#2F9BF0", 'opacity="0.9"'))
    svg.add(ellipse(x, y - 4, 80, 32, "#7FD3FF"))
    svg.add(ellipse(x - 30, y - 14, 24, 6, WHITE, 'opacity="0.7"'))


def map_tile(t):
    # slot t of a repetition: template heights 1024 t (bottom edge) to 1024 (t + 1) (top edge)
    svg = Svg(TILE_W, TILE_H)
    tints = ["#93DA6C", "#8CD465", "#96DC70", "#8ED668", "#91D96B", "#8AD163"]
    svg.add(rrect(0, 0, TILE_W, TILE_H, 0, tints[t]))
    rng = random.Random(100 + t)
    # soft meadow patches, kept off the top and bottom edges so that tiles join
    for _ in range(9):
        x, y = rng.uniform(60, TILE_W - 60), rng.uniform(140, TILE_H - 140)
        svg.add(ellipse(x, y, rng.uniform(90, 180), rng.uniform(40, 80), "#B5EC8A", 'opacity="0.45"'))

    def to_svg(p):
        return (p[0] + TILE_W / 2, TILE_H - (p[1] - TILE_H * t))

    trail = [to_svg(p) for p in _catmull(_trail_points())]
    trail = [p for p in trail if -200 < p[1] < TILE_H + 200]
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in trail)
    svg.add(path(d, "none", "#C99B57", 92))
    svg.add(path(d, "none", "#F6DDA8", 74))
    svg.add(path(d, "none", "#FFF0CF", 10, 'stroke-dasharray="6 34" opacity="0.9"'))
    # trees, rocks, flowers and a pond, away from the trail and the tile edges
    nodes = [to_svg(p) for p in _trail_points()]

    def clear(x, y, gap):
        return all(math.hypot(x - px, y - py) > gap for px, py in trail[::3] + nodes)

    placed = 0
    for _ in range(400):
        if placed >= 26:
            break
        x, y = rng.uniform(40, TILE_W - 40), rng.uniform(110, TILE_H - 40)
        if not clear(x, y, 150):
            continue
        kind = rng.random()
        if kind < 0.55:
            leaf = rng.choice([("#7FD66A", "#2F8A1E"), ("#9BEA5A", "#3E9A2A"), ("#6CC75A", "#2A7A1C")])
            _tree(svg, x, y, rng.uniform(0.9, 1.4), *leaf)
        elif kind < 0.75:
            _rock(svg, x, y, rng.uniform(0.8, 1.3))
        elif kind < 0.95:
            for k in range(5):
                _flower(svg, x + rng.uniform(-40, 40), y + rng.uniform(-20, 20),
                        rng.choice(["#FF5C93", "#FFFFFF", "#C7A6FF", "#FF8A2B"]))
        elif clear(x, y, 220) and 150 < y < TILE_H - 150:
            _pond(svg, x, y)
        placed += 1
    return svg


NODE_LOOKS = {
    # name: (face colour, rim, glow, stars, ribbon)
    "locked": ("grey", None, False, False),
    "locked_hard": ("grey", "red", False, False),
    "locked_superhard": ("grey", "purple", False, False),
    "current": ("orange", None, True, False),
    "passed": ("blue", None, False, True),
    "open_hard": ("red", None, False, False),
    "open_superhard": ("purple", None, False, False),
}


def level_node(look):
    # the node's disc; its number is a label on top
    colour, rim, glow, stars = NODE_LOOKS[look]
    svg = Svg(140, 150)
    svg.add(soft_shadow(svg, 70, 136, 52, 10))
    light, base, dark = PALETTE[colour]
    if glow:
        g = svg.rad([(0, "#FFF3A0", 0.9), (0.7, "#FFD23F", 0.35), (1, "#FFD23F", 0)])
        svg.add(circle(70, 66, 70, g))
    ring = PALETTE[rim][1] if rim else WHITE
    ring_dark = PALETTE[rim][2] if rim else dark
    svg.add(circle(70, 74, 52, ring_dark))
    svg.add(circle(70, 66, 54, ring, ring_dark, 4))
    face = svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.75)
    svg.add(circle(70, 66, 44, face, dark, 3))
    svg.add(ellipse(56, 42, 18, 8, WHITE, 'opacity="0.55" transform="rotate(-20 56 42)"'))
    if look in ("open_hard", "open_superhard", "locked_hard", "locked_superhard"):
        # a skull-free "hard" mark: two small flames over the top of the ring
        fl = PALETTE["red" if "hard" in look and "super" not in look else "purple"]
        for dx in (-22, 22):
            svg.add(path(f"M{70 + dx},{6} Q{70 + dx + 12},{20} {70 + dx},{30} Q{70 + dx - 12},{20} {70 + dx},{6} Z",
                         fl[1], fl[2], 3))
    if stars:
        for i, dx in enumerate((-30, 0, 30)):
            st = rounded_poly(star_points(70 + dx, 126 - (8 if i == 1 else 0), 14, 6.5), 2)
            svg.add(path(st, "#FFD23F", "#D68F00", 3))
    return svg


def gear(colour="grey"):
    svg = Svg(120, 120)
    light, base, dark = PALETTE[colour]
    pts = []
    for i in range(20):
        a = math.radians(i * 18)
        r = 56 if i % 2 == 0 else 44
        pts.append((60 + r * math.cos(a), 60 + r * math.sin(a)))
    d = rounded_poly(pts, 4)
    svg.add(path(d, dark, extra='transform="translate(0,3)"'))
    g = svg.lin([(0, light), (1, base)])
    svg.add(path(d, g, dark, 4))
    svg.add(circle(60, 60, 18, dark))
    svg.add(circle(60, 60, 10, light))
    return svg


def chapter_lock():
    # a wooden gate across the trail, a big padlock in its middle and a plate for the key counter below
    svg = Svg(560, 440)
    svg.add(soft_shadow(svg, 280, 420, 250, 20))
    wl, wb, wd = PALETTE["wood"]
    for x in (40, 480):
        svg.add(rrect(x, 60, 40, 350, 14, svg.lin([(0, wl), (1, wb)]), wd, 4))
        svg.add(circle(x + 20, 60, 26, svg.lin([(0, wl), (1, wb)]), wd, 4))
    for y in (130, 250):
        svg.add(rrect(20, y, 520, 56, 22, svg.lin([(0, wl), (1, wb)]), wd, 4))
        svg.add(rrect(40, y + 8, 480, 12, 6, WHITE, extra='opacity="0.35"'))
    # padlock
    yl, yb, yd = PALETTE["yellow"]
    svg.add(path("M220,190 L220,140 Q220,84 280,84 Q340,84 340,140 L340,190", "none", "#7E8794", 26))
    svg.add(path("M220,190 L220,140 Q220,84 280,84 Q340,84 340,140 L340,190", "none", "#D7DCE3", 14))
    svg.add(rrect(188, 178, 184, 150, 34, yd))
    svg.add(rrect(188, 170, 184, 150, 34, svg.lin([(0, yl), (1, yb)]), yd, 5))
    svg.add(rrect(206, 180, 148, 40, 18, WHITE, extra='opacity="0.5"'))
    svg.add(circle(280, 236, 18, "#6E3A14"))
    svg.add(path("M272,240 L288,240 L292,290 L268,290 Z", "#6E3A14"))
    return svg


def counter_plate():
    svg = Svg(220, 90, border=(40, 40, 40, 40))
    svg.add(rrect(0, 8, 220, 82, 40, SHADOW, extra='opacity="0.22"'))
    svg.add(rrect(0, 0, 220, 82, 40, svg.lin([(0, "#3B4C80"), (1, INK)]), "#1B2346", 4))
    svg.add(rrect(20, 8, 180, 20, 10, WHITE, extra='opacity="0.18"'))
    return svg


def cloud_bank():
    svg = Svg(1160, 560)
    shade = "#D6E7F7"
    blobs = [(140, 330, 150), (320, 260, 190), (560, 220, 230), (800, 260, 200), (1000, 320, 160),
             (260, 420, 160), (560, 420, 200), (880, 420, 170)]
    for x, y, r in blobs:
        svg.add(circle(x, y + 26, r, shade))
    for x, y, r in blobs:
        svg.add(circle(x, y, r, WHITE))
    svg.add(rrect(80, 420, 1000, 140, 60, WHITE))
    for x, y, r in blobs[:5]:
        svg.add(ellipse(x - r * 0.3, y - r * 0.45, r * 0.35, r * 0.14, "#F4FAFF"))
    return svg


def coming_soon():
    svg = Svg(560, 360)
    svg.add(soft_shadow(svg, 280, 344, 200, 14))
    wl, wb, wd = PALETTE["wood"]
    svg.add(rrect(262, 170, 36, 180, 10, svg.lin([(0, wl), (1, wb)]), wd, 4))
    svg.add(rrect(20, 28, 520, 200, 48, wd))
    svg.add(rrect(20, 20, 520, 200, 48, svg.lin([(0, wl), (1, wb)]), wd, 5))
    svg.add(rrect(44, 34, 472, 50, 24, WHITE, extra='opacity="0.3"'))
    for x in (52, 508):
        svg.add(circle(x, 120, 9, wd))
    return svg


def portrait():
    # the player's marker: a round face in a white pin
    svg = Svg(150, 180)
    svg.add(soft_shadow(svg, 75, 170, 40, 8))
    pin = "M75,176 L50,132 A62,62 0 1,1 100,132 Z"
    svg.add(path(pin, "#C4530E", extra='transform="translate(0,4)"'))
    svg.add(path(pin, svg.lin([(0, WHITE), (1, "#FFE7BE")]), "#C4530E", 5))
    svg.add(circle(75, 78, 50, svg.rad([(0, "#FFE2C6"), (1, "#F7C49A")], cx=0.4, cy=0.35, r=0.7), "#9A5A34", 4))
    svg.add(path("M27,70 Q30,26 75,26 Q122,26 123,70 Q110,48 75,50 Q40,48 27,70 Z", "#6E3A14", "#4A260C", 3))
    svg.add(circle(58, 82, 6, INK))
    svg.add(circle(92, 82, 6, INK))
    svg.add(circle(56, 80, 2, WHITE))
    svg.add(circle(90, 80, 2, WHITE))
    svg.add(path("M60,102 Q75,116 90,102", "none", "#A8142A", 5))
    svg.add(ellipse(46, 100, 9, 5, "#FF8C8C", 'opacity="0.6"'))
    svg.add(ellipse(104, 100, 9, 5, "#FF8C8C", 'opacity="0.6"'))
    return svg


def select_ring():
    svg = Svg(220, 220)
    g = svg.rad([(0, "#FFF6B0", 0), (0.55, "#FFF6B0", 0), (0.7, "#FFD23F", 0.75), (0.85, "#FFD23F", 0.35),
                 (1, "#FFD23F", 0)])
    svg.add(circle(110, 110, 110, g))
    for a in range(0, 360, 45):
        r = math.radians(a)
        x, y = 110 + 96 * math.cos(r), 110 + 96 * math.sin(r)
        svg.add(path(rounded_poly(star_points(x, y, 9, 4, 4), 1), WHITE, extra='opacity="0.9"'))
    return svg


def card_frame():
    svg = Svg(110, 130)
    svg.add(soft_shadow(svg, 55, 122, 40, 7))
    light, base, dark = PALETTE["purple"]
    svg.add(rrect(8, 12, 94, 112, 20, dark))
    svg.add(rrect(8, 6, 94, 112, 20, svg.lin([(0, light), (1, base)]), dark, 4))
    svg.add(rrect(18, 14, 74, 34, 14, WHITE, extra='opacity="0.35"'))
    return svg


def chest_plate(ready):
    svg = Svg(200, 200)
    colour = PALETTE["yellow"] if ready else PALETTE["cream"]
    light, base, dark = colour
    if ready:
        g = svg.rad([(0, "#FFF6B0", 0.9), (0.7, "#FFD23F", 0.4), (1, "#FFD23F", 0)])
        svg.add(circle(100, 100, 100, g))
    svg.add(circle(100, 108, 78, dark))
    svg.add(circle(100, 100, 78, svg.rad([(0, light), (1, base)], cx=0.4, cy=0.35, r=0.7), dark, 5))
    svg.add(ellipse(80, 60, 34, 14, WHITE, 'opacity="0.55"'))
    return svg


def unlock_burst():
    svg = Svg(300, 300)
    g = svg.rad([(0, WHITE, 0.95), (0.35, "#FFF08A", 0.8), (1, "#FFD23F", 0)])
    svg.add(circle(150, 150, 150, g))
    for a in range(0, 360, 30):
        r = math.radians(a)
        svg.add(path(f"M150,150 L{150 + 150 * math.cos(r - 0.08):.1f},{150 + 150 * math.sin(r - 0.08):.1f} "
                     f"L{150 + 150 * math.cos(r + 0.08):.1f},{150 + 150 * math.sin(r + 0.08):.1f} Z",
                     "#FFF6B0", extra='opacity="0.55"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    for t in range(6):
        save(map_tile(t), f"Map/tile_{t}")
    for look in NODE_LOOKS:
        save(level_node(look), f"Map/level_{look}")
    save(gear(), "Map/gear")
    save(gear("yellow"), "Map/gear_gold")
    save(chapter_lock(), "Map/lock")
    save(counter_plate(), "Map/counter_plate")
    save(cloud_bank(), "Map/cloud")
    save(coming_soon(), "Map/coming_soon")
    save(portrait(), "Map/portrait")
    save(select_ring(), "Map/select_ring")
    save(card_frame(), "Map/card_frame")
    save(chest_plate(False), "Map/chest_plate")
    save(chest_plate(True), "Map/chest_plate_ready")
    save(unlock_burst(), "Map/unlock_burst")
    return names
