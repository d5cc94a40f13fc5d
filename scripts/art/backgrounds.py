"""Chapter and theme backgrounds "gameBg/<n>": 1080 x 1920 landscapes, one mood each, calm behind the UI."""
import math
import random

from kit import Svg, WHITE, SHADOW, circle, ellipse, path, rrect, star_points, rounded_poly

W, H = 1080, 1920


def smooth_path(pts, bottom=H):
    """Closed area under a smooth curve through pts (Catmull-Rom to cubic Bezier)."""
    d = [f"M0,{bottom} L{pts[0][0]:.1f},{pts[0][1]:.1f}"]
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    d.append(f"L{W},{bottom} Z")
    return " ".join(d)


def ridge(rng, base, amp, waves, phase):
    pts = []
    n = 12
    for i in range(n + 1):
        x = -40 + (W + 80) * i / n
        y = base - amp * (0.6 * math.sin(waves * math.pi * i / n + phase) +
                          0.4 * math.sin(2.3 * waves * math.pi * i / n + phase * 1.7))
        pts.append((x, y + rng.uniform(-6, 6)))
    return pts


def ridge_y(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            t = (x - x0) / (x1 - x0)
            return y0 + (y1 - y0) * t
    return pts[-1][1]


def cloud(svg, cx, cy, s, tint="#FFFFFF", shade="#CFE3F7", alpha=1):
    g = svg.lin([(0, tint), (0.7, tint), (1, shade)])
    parts = [ellipse(cx, cy + 26 * s, 150 * s, 16 * s, SHADOW, 'opacity="0.06"')]
    blobs = [(-90, 10, 52), (-35, -20, 70), (35, -30, 82), (100, 0, 58), (0, 14, 70)]
    d = []
    for bx, by, br in blobs:
        parts.append(circle(cx + bx * s, cy + by * s, br * s, g, extra=f'opacity="{alpha}"'))
    parts.append(ellipse(cx - 20 * s, cy - 40 * s, 40 * s, 14 * s, WHITE, 'opacity="0.6"'))
    return "\n".join(parts + d)


def tree(svg, x, y, s, leaf, leaf_dark, trunk="#8A5A33", kind="round"):
    out = [ellipse(x, y + 4 * s, 46 * s, 10 * s, SHADOW, 'opacity="0.14"'),
           rrect(x - 8 * s, y - 60 * s, 16 * s, 64 * s, 6 * s, trunk)]
    if kind == "pine":
        g = svg.lin([(0, leaf), (1, leaf_dark)])
        for i, (w, top) in enumerate([(62, 150), (50, 115), (38, 80)]):
            yy = y - 40 * s - i * 34 * s
            out.append(path(rounded_poly([(x - w * s, yy), (x + w * s, yy), (x, yy - top * s * 0.62)], 8 * s), g))
        return "\n".join(out)
    g = svg.rad([(0, leaf), (1, leaf_dark)], cx=0.35, cy=0.3, r=0.8)
    for bx, by, br in [(-24, -78, 36), (24, -80, 38), (0, -112, 42)]:
        out.append(circle(x + bx * s, y + by * s, br * s, g))
    out.append(ellipse(x - 14 * s, y - 130 * s, 14 * s, 8 * s, WHITE, 'opacity="0.35"'))
    return "\n".join(out)


def sparkle(x, y, s, colour=WHITE, alpha=0.9):
    d = (f"M{x},{y - 18 * s} Q{x + 3 * s},{y - 3 * s} {x + 18 * s},{y} Q{x + 3 * s},{y + 3 * s} {x},{y + 18 * s} "
         f"Q{x - 3 * s},{y + 3 * s} {x - 18 * s},{y} Q{x - 3 * s},{y - 3 * s} {x},{y - 18 * s} Z")
    return path(d, colour, extra=f'opacity="{alpha}"')


def snowflake(x, y, s, alpha):
    arms = []
    for i in range(6):
        a = math.radians(i * 60)
        ex, ey = x + 16 * s * math.cos(a), y + 16 * s * math.sin(a)
        arms.append(f"M{x:.1f},{y:.1f} L{ex:.1f},{ey:.1f}")
    return path(" ".join(arms), "none", WHITE, 3 * s, f'opacity="{alpha}"')


def petal(x, y, s, rot, colour, alpha):
    return ellipse(0, 0, 12 * s, 7 * s, colour,
                   f'opacity="{alpha}" transform="translate({x:.1f},{y:.1f}) rotate({rot:.0f})"')


THEMES = {
    # sky top, sky horizon, sun, hills far/mid/near (light, dark), tree leaf light/dark, extras
    0: dict(sky=("#55BFF6", "#C9F0FF"), sun="#FFF4B0", far=("#9FDDB9", "#7CCB9E"), mid=("#7BD46A", "#4FB04A"),
            near=("#5CC24A", "#3C9A35"), leaf=("#8BE36B", "#3F9E3A"), extra="sparkle", trees="round"),
    1: dict(sky=("#3FB5E8", "#D7F7EC"), sun="#FFFBD0", far=("#A5E3C8", "#7FCFAE"), mid=("#6CCB78", "#3FA75A"),
            near=("#49B45A", "#2D8A45"), leaf=("#7BDB76", "#2E8F4A"), extra="sparkle", trees="pine"),
    2: dict(sky=("#FF9A7A", "#FFE3A3"), sun="#FFF1C2", far=("#F9B98A", "#EE9A6E"), mid=("#F2C46B", "#DFA24A"),
            near=("#E8A94E", "#C98633"), leaf=("#9BD65E", "#4E9A33"), extra="sparkle", trees="round"),
    3: dict(sky=("#7EC8F2", "#EAF7FF"), sun="#FFFFFF", far=("#DDEFFC", "#C3DFF5"), mid=("#F4FAFF", "#D3E7F7"),
            near=("#FFFFFF", "#DCEBF7"), leaf=("#6FC8A8", "#2E7F70"), extra="snow", trees="pine"),
    4: dict(sky=("#2B2A78", "#8C6AD8"), sun="#FFF6C8", far=("#5B4BB0", "#4A3C98"), mid=("#4A3D9E", "#372C80"),
            near=("#3A3088", "#2A2266"), leaf=("#5BC2A0", "#2A6E6A"), extra="stars", trees="pine", moon=True),
    5: dict(sky=("#FFB45E", "#FFE9B8"), sun="#FFF3C8", far=("#F6C28A", "#E9A772"), mid=("#E7A24A", "#C97F2E"),
            near=("#D98A3A", "#B56A22"), leaf=("#FF9E45", "#D0561E"), extra="leaves", trees="round"),
    6: dict(sky=("#FF9CC4", "#FFE6F0"), sun="#FFF8FB", far=("#F5C6DC", "#EAA9C8"), mid=("#A8E07E", "#74C45A"),
            near=("#86D06A", "#56AC47"), leaf=("#FFC1DA", "#F06FA5"), extra="petals", trees="round"),
}


def landscape(n, seed):
    t = THEMES[n]
    rng = random.Random(seed)
    svg = Svg(W, H)
    sky = svg.lin([(0, t["sky"][0]), (0.75, t["sky"][1]), (1, t["sky"][1])], user=(0, 0, 0, 1250))
    svg.add(f'<rect width="{W}" height="{H}" fill="{sky}"/>')
    sx, sy = (790, 360) if not t.get("moon") else (800, 330)
    glow = svg.rad([(0, t["sun"], 0.9), (0.35, t["sun"], 0.35), (1, t["sun"], 0)], user=(sx, sy, 520))
    svg.add(circle(sx, sy, 520, glow))
    if t.get("moon"):
        svg.add(circle(sx, sy, 92, "#FFF6C8"))
        svg.add(circle(sx + 40, sy - 26, 82, t["sky"][0], extra='opacity="0.9"'))
    else:
        disc = svg.rad([(0, WHITE), (0.7, t["sun"]), (1, t["sun"], 0.9)])
        svg.add(circle(sx, sy, 110, disc))
    if t["extra"] == "stars":
        for _ in range(70):
            x, y = rng.uniform(20, W - 20), rng.uniform(20, 1100)
            svg.add(circle(x, y, rng.uniform(1.5, 4), WHITE, extra=f'opacity="{rng.uniform(0.4, 0.95):.2f}"'))
        for _ in range(8):
            svg.add(sparkle(rng.uniform(60, W - 60), rng.uniform(80, 900), rng.uniform(0.6, 1.2), "#FFF6C8", 0.9))
    else:
        tint = WHITE
        shade = {2: "#FFD7C2", 5: "#FFE0BE", 6: "#FFD3E6"}.get(n, "#D3E7F7")
        for (cx, cy, s) in [(200, 260, 1.2), (640, 620, 0.9), (950, 160, 0.7), (120, 860, 0.75)]:
            svg.add(cloud(svg, cx + rng.uniform(-40, 40), cy + rng.uniform(-30, 30), s, tint, shade))
    # three ridges: far, mid, near
    far = ridge(rng, 1260, 70, 2.0, rng.uniform(0, 6))
    mid = ridge(rng, 1440, 80, 1.6, rng.uniform(0, 6))
    near = ridge(rng, 1640, 60, 1.2, rng.uniform(0, 6))
    for pts, (lt, dk), top in [(far, t["far"], 1180), (mid, t["mid"], 1360), (near, t["near"], 1580)]:
        g = svg.lin([(0, lt), (1, dk)], user=(0, top, 0, H))
        svg.add(path(smooth_path(pts), g))
        # a soft light rim along the ridge
        rim = " ".join(("M" if i == 0 else "L") + f"{x:.1f},{y + 4:.1f}" for i, (x, y) in enumerate(pts))
        svg.add(path(rim, "none", WHITE, 6, 'opacity="0.22"'))
        if pts is far:
            continue
        count = 4 if pts is mid else 3
        xs = sorted(rng.uniform(60, W - 60) for _ in range(count))
        s = 0.9 if pts is mid else 1.35
        for x in xs:
            svg.add(tree(svg, x, ridge_y(pts, x) + 24 * s, s, t["leaf"][0], t["leaf"][1], kind=t["trees"]))
    # foreground bushes and flowers
    for x in [90, 330, 760, 1000]:
        y = 1870 + rng.uniform(-20, 20)
        g = svg.rad([(0, t["near"][0]), (1, t["near"][1])], cx=0.4, cy=0.3, r=0.8)
        for bx, br in [(-50, 56), (0, 76), (55, 60)]:
            svg.add(circle(x + bx, y, br, g))
        if t["extra"] not in ("snow", "stars"):
            for fx in (-40, 10, 50):
                svg.add(circle(x + fx, y - 40 + rng.uniform(-10, 10), 9, WHITE))
                svg.add(circle(x + fx, y - 40 + rng.uniform(-10, 10), 4, "#FFD23F"))
    if t["extra"] == "snow":
        for _ in range(46):
            svg.add(snowflake(rng.uniform(10, W - 10), rng.uniform(10, H - 200), rng.uniform(0.5, 1.2),
                              f"{rng.uniform(0.5, 0.95):.2f}"))
    elif t["extra"] == "petals":
        for _ in range(34):
            svg.add(petal(rng.uniform(10, W - 10), rng.uniform(10, H - 300), rng.uniform(0.8, 1.5),
                          rng.uniform(0, 180), "#FFFFFF" if rng.random() < 0.4 else "#FF8FBD",
                          f"{rng.uniform(0.55, 0.9):.2f}"))
    elif t["extra"] == "leaves":
        for _ in range(24):
            svg.add(petal(rng.uniform(10, W - 10), rng.uniform(10, H - 300), rng.uniform(1.2, 1.9),
                          rng.uniform(0, 180), rng.choice(["#FF8A2B", "#F4414A", "#FFC04A"]),
                          f"{rng.uniform(0.6, 0.9):.2f}"))
    else:
        for _ in range(10):
            svg.add(sparkle(rng.uniform(40, W - 40), rng.uniform(60, 1100), rng.uniform(0.5, 1.0), WHITE, 0.7))
    # gentle vignette keeps the edges calm under the UI
    vig = svg.rad([(0, "#000000", 0), (0.75, "#000000", 0), (1, SHADOW, 0.22)], user=(W / 2, H / 2, 1150))
    svg.add(f'<rect width="{W}" height="{H}" fill="{vig}"/>')
    return svg


def trivia(glyphs, seed):
    """The quiz stage: violet sunburst, spotlights and floating question marks."""
    rng = random.Random(seed)
    svg = Svg(W, H)
    bg = svg.rad([(0, "#B58CFF"), (0.5, "#7A4FE0"), (1, "#3B2190")], user=(W / 2, 760, 1300))
    svg.add(f'<rect width="{W}" height="{H}" fill="{bg}"/>')
    cx, cy = W / 2, 760
    rays = []
    for i in range(24):
        if i % 2:
            continue
        a0, a1 = math.radians(i * 15), math.radians(i * 15 + 15)
        rays.append(f"M{cx},{cy} L{cx + 2400 * math.cos(a0):.0f},{cy + 2400 * math.sin(a0):.0f} "
                    f"L{cx + 2400 * math.cos(a1):.0f},{cy + 2400 * math.sin(a1):.0f} Z")
    svg.add(path(" ".join(rays), WHITE, extra='opacity="0.07"'))
    glow = svg.rad([(0, "#FFE6FF", 0.55), (1, "#FFE6FF", 0)], user=(cx, cy, 560))
    svg.add(circle(cx, cy, 560, glow))
    for x, tilt in [(160, 18), (920, -18)]:
        beam = svg.lin([(0, "#FFF6C8", 0.35), (1, "#FFF6C8", 0)])
        svg.add(path(f"M{x - 30},0 L{x + 30},0 L{x + 260 * (1 if tilt < 0 else -1) + 200},1500 "
                     f"L{x + 260 * (1 if tilt < 0 else -1) - 200},1500 Z", beam))
    colours = ["#FFD23F", "#FF5C93", "#25C9B0", "#7FD3FF", "#FF8A2B"]
    for i in range(9):
        x, y = rng.uniform(90, W - 90), rng.uniform(120, 1300)
        size = rng.uniform(90, 170)
        rot = rng.uniform(-20, 20)
        col = colours[i % len(colours)]
        d = glyphs.text_path("?", 0, size * 0.36, size)
        shadow = path(d, SHADOW, extra='opacity="0.18" transform="translate(6,8)"')
        svg.add(f'<g transform="translate({x:.0f},{y:.0f}) rotate({rot:.0f})">{shadow}{path(d, col, WHITE, 6)}</g>')
    for _ in range(18):
        svg.add(sparkle(rng.uniform(30, W - 30), rng.uniform(30, 1500), rng.uniform(0.5, 1.1), WHITE, 0.8))
    # the stage
    floor = svg.lin([(0, "#5B35C8"), (1, "#2A1570")], user=(0, 1500, 0, H))
    svg.add(path(f"M-60,{H} L-60,1560 Q{W / 2},1430 {W + 60},1560 L{W + 60},{H} Z", floor))
    svg.add(path(f"M-60,1560 Q{W / 2},1430 {W + 60},1560", "none", "#C7A6FF", 10, 'opacity="0.7"'))
    for i in range(9):
        x = 60 + i * 120
        svg.add(circle(x, 1560 - 110 * math.sin(math.pi * (x + 60) / (W + 120)) + 36, 10, "#FFD23F"))
    return svg


def build(root, glyphs):
    names = []
    for n in range(7):
        landscape(n, 1000 + n).save(root, f"gameBg/{n}")
        names.append(f"gameBg/{n}")
    trivia(glyphs, 77).save(root, "gameBg/7")
    names.append("gameBg/7")
    loading_screen(glyphs, 5).save(root, "Common/loading_bg")
    names.append("Common/loading_bg")
    return names


def loading_screen(glyphs, seed):
    """The loading screen's backdrop: a warm sunburst over the meadow with letter tiles drifting up."""
    from kit import PALETTE, glossy_rect
    rng = random.Random(seed)
    svg = Svg(W, H)
    sky = svg.rad([(0, "#FFF6C8"), (0.35, "#8FDCFF"), (1, "#2F8FE0")], user=(W / 2, 700, 1400))
    svg.add(f'<rect width="{W}" height="{H}" fill="{sky}"/>')
    cx, cy = W / 2, 700
    rays = []
    for i in range(0, 32, 2):
        a0, a1 = math.radians(i * 11.25), math.radians(i * 11.25 + 11.25)
        rays.append(f"M{cx},{cy} L{cx + 2400 * math.cos(a0):.0f},{cy + 2400 * math.sin(a0):.0f} "
                    f"L{cx + 2400 * math.cos(a1):.0f},{cy + 2400 * math.sin(a1):.0f} Z")
    svg.add(path(" ".join(rays), WHITE, extra='opacity="0.10"'))
    for (x, y, s) in [(170, 300, 1.1), (900, 520, 0.9), (260, 1050, 0.8)]:
        svg.add(cloud(svg, x, y, s, WHITE, "#D3E7F7"))
    colours = ["yellow", "orange", "pink", "purple", "blue", "teal", "green", "yellow"]
    for i, ch in enumerate("QIVWORDS"):
        # one row on a gentle arc, in reading order, each tile a little tilted
        x = 85 + i * 130
        y = 1480 - 70 * math.sin(math.pi * (i + 0.5) / 8) + rng.uniform(-12, 12)
        rot = (i - 3.5) * 4 + rng.uniform(-6, 6)
        size = 112
        c = PALETTE[colours[i]]
        tile = glossy_rect(svg, -size / 2, -size / 2, size, size * 1.06, size * 0.26, c, lip=size * 0.09)
        letter = path(glyphs.text_path(ch, 0, size * 0.24, size * 0.66), WHITE, c[2], 8)
        letter_fill = path(glyphs.text_path(ch, 0, size * 0.24, size * 0.66), WHITE)
        svg.add(f'<g transform="translate({x:.0f},{y:.0f}) rotate({rot:.0f})">{tile}{letter}{letter_fill}</g>')
    hills = ridge(rng, 1720, 50, 1.4, 1.0)
    g = svg.lin([(0, "#7BD46A"), (1, "#3C9A35")], user=(0, 1640, 0, H))
    svg.add(path(smooth_path(hills), g))
    for _ in range(14):
        svg.add(sparkle(rng.uniform(40, W - 40), rng.uniform(60, 1100), rng.uniform(0.6, 1.2), WHITE, 0.8))
    return svg
