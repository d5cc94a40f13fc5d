"""The shop's pictures: bundle cards and their goods, coin piles, the row icons and the discount badge."""
from kit import (PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, soft_shadow,
                 star_points, rounded_poly)
import ui

BUNDLES = [("orange", "red"), ("purple", "purple"), ("blue", "blue")]


def coin_at(svg, cx, cy, r):
    """A coin lying face-on, lit from the top left, with the kit's star."""
    y = PALETTE["yellow"]
    out = [circle(cx, cy + r * 0.12, r, y[2])]
    face = svg.rad([(0, "#FFF6B0"), (0.6, y[1]), (1, "#F5A800")], cx=0.38, cy=0.32, r=0.75)
    out.append(circle(cx, cy, r, face, y[2], max(2, r * 0.08)))
    out.append(circle(cx, cy, r * 0.72, "none", "#E39A00", max(1.5, r * 0.07), 'opacity="0.7"'))
    st = rounded_poly(star_points(cx, cy + r * 0.04, r * 0.46, r * 0.21), r * 0.06)
    out.append(path(st, "#FFF3A0", "#E39A00", max(1, r * 0.04)))
    out.append(ellipse(cx - r * 0.36, cy - r * 0.44, r * 0.24, r * 0.12, WHITE,
                       f'opacity="0.8" transform="rotate(-30 {cx - r * 0.36:g} {cy - r * 0.44:g})"'))
    return "\n".join(out)


def coin_edge_at(svg, cx, cy, rx, ry):
    """A coin lying flat, seen from the side (for stacks)."""
    y = PALETTE["yellow"]
    out = [ellipse(cx, cy + ry * 0.9, rx, ry, y[2])]
    out.append(rrect(cx - rx, cy, 2 * rx, ry * 0.9, 0, "#E39A00"))
    face = svg.lin([(0, "#FFF08A"), (1, y[1])])
    out.append(ellipse(cx, cy, rx, ry, face, f'stroke="{y[2]}" stroke-width="2.5"'))
    out.append(ellipse(cx, cy, rx * 0.66, ry * 0.62, "none", 'stroke="#E39A00" stroke-width="2" opacity="0.6"'))
    return "\n".join(out)


def coin_stack(svg, cx, base_y, n, rx=34, ry=12):
    out = []
    for i in range(n):
        out.append(coin_edge_at(svg, cx, base_y - i * ry * 0.95, rx, ry))
    return "\n".join(out)


def bundle_bg(colour):
    # a big card: gradient face in the bundle's colour, a cream inset for the goods, gloss on top
    light, base, dark = PALETTE[colour]
    svg = Svg(480, 200, border=(64, 60, 64, 70))
    svg.add(rrect(6, 16, 468, 182, 44, SHADOW, extra='opacity="0.22"'))
    svg.add(rrect(4, 12, 472, 182, 44, dark))
    face = svg.lin([(0, light), (0.5, base), (1, base)])
    svg.add(rrect(4, 4, 472, 180, 44, face, dark, 5))
    gl = svg.lin([(0, WHITE, 0.55), (1, WHITE, 0.05)])
    svg.add(rrect(22, 10, 436, 54, 26, gl))
    svg.add(rrect(18, 18, 444, 154, 32, "none", WHITE, 3, 'opacity="0.4"'))
    return svg


def bundle_icon(level):
    # the goods of a bundle: a gift with coins, bigger and richer with the level
    p, yl = PALETTE["pink"], PALETTE["yellow"]
    w, h = 320, 260
    svg = Svg(w, h)
    svg.add(soft_shadow(svg, 160, 238, 130, 16))
    piles = {1: [(70, 226, 3)], 2: [(62, 226, 4), (258, 226, 3)], 3: [(52, 226, 6), (110, 230, 3), (264, 226, 5)]}
    for cx, by, n in piles[level]:
        svg.add(coin_stack(svg, cx, by, n))
    s = {1: 0.8, 2: 0.92, 3: 1.05}[level]
    gx, gy = 160, 150
    bw, bh = 150 * s, 100 * s
    svg.add(rrect(gx - bw / 2, gy - bh / 2 + 8, bw, bh, 18 * s, p[2]))
    svg.add(rrect(gx - bw / 2, gy - bh / 2, bw, bh, 18 * s, svg.lin([(0, p[0]), (1, p[1])]), p[2], 5))
    lw, lh = bw * 1.14, 38 * s
    svg.add(rrect(gx - lw / 2, gy - bh / 2 - lh + 6, lw, lh, 14 * s, svg.lin([(0, p[0]), (1, p[1])]), p[2], 5))
    svg.add(rrect(gx - 15 * s, gy - bh / 2 - lh + 6, 30 * s, bh + lh - 6, 5, yl[1], yl[2], 4))
    top = gy - bh / 2 - lh + 8
    for sx in (-1, 1):
        loop = (f"M{gx},{top} C{gx + sx * 14 * s},{top - 34 * s} {gx + sx * 62 * s},{top - 40 * s} "
                f"{gx + sx * 48 * s},{top - 2} Z")
        svg.add(path(loop, svg.lin([(0, yl[0]), (1, yl[1])]), yl[2], 4))
    svg.add(circle(gx, top, 12 * s, yl[1], yl[2], 4))
    svg.add(rrect(gx - bw / 2 + 10, gy - bh / 2 + 8, bw * 0.3, 10, 5, WHITE, extra='opacity="0.55"'))
    coins = {1: [(248, 196, 30)], 2: [(120, 214, 26), (214, 206, 32)],
             3: [(112, 208, 30), (204, 212, 34), (150, 226, 24), (286, 150, 26)]}
    for cx, cy, r in coins[level]:
        svg.add(coin_at(svg, cx, cy, r))
    if level >= 2:
        for sx, sy, sr in [(40, 60, 14), (286, 70, 10), (250, 30, 8)][: level]:
            svg.add(path(rounded_poly(star_points(sx, sy, sr, sr * 0.42, 4), 1), WHITE, extra='opacity="0.9"'))
    return svg


def coins_pile(level):
    # coin packs: one to six steps of a growing pile, the last ones in a wooden crate
    w, h = 240, 190
    svg = Svg(w, h)
    svg.add(soft_shadow(svg, 120, 176, 100, 12))
    layouts = {
        1: [(120, 168, 3)],
        2: [(92, 168, 3), (150, 168, 4)],
        3: [(70, 168, 3), (120, 170, 5), (172, 168, 4)],
        4: [(56, 166, 4), (100, 170, 6), (146, 170, 5), (190, 166, 3)],
    }
    if level <= 4:
        for cx, by, n in layouts[level]:
            svg.add(coin_stack(svg, cx, by, n))
        loose = {1: [(168, 150, 24)], 2: [(200, 152, 24), (50, 156, 20)], 3: [(120, 92, 26), (206, 150, 22)],
                 4: [(124, 84, 28), (66, 112, 22), (196, 114, 24)]}
        for cx, cy, r in loose[level]:
            svg.add(coin_at(svg, cx, cy, r))
        return svg
    wood = PALETTE["wood"]
    svg.add(rrect(30, 96, 180, 80, 16, wood[2]))
    svg.add(rrect(30, 90, 180, 78, 16, svg.lin([(0, wood[0]), (1, wood[1])]), wood[2], 5))
    heap = [(70, 86, 26), (112, 74, 28), (156, 80, 26), (92, 56, 24), (136, 50, 26), (116, 30, 22)]
    if level == 6:
        heap += [(60, 50, 20), (176, 52, 22), (150, 20, 18), (84, 22, 18)]
    for cx, cy, r in heap:
        svg.add(coin_at(svg, cx, cy + 10, r))
    svg.add(rrect(30, 120, 180, 14, 4, wood[2], extra='opacity="0.5"'))
    svg.add(rrect(112, 110, 16, 34, 5, PALETTE["yellow"][1], PALETTE["yellow"][2], 3))
    return svg


def icon_card(colour):
    light, base, dark = PALETTE[colour]
    svg = Svg(160, 160)
    svg.add(glossy_rect(svg, 6, 6, 148, 148, 32, colour, lip=12, outline=4))
    return svg, (light, base, dark)


def icon_noads(glyphs):
    svg, c = icon_card("red")
    svg.add(rrect(30, 40, 100, 62, 14, WHITE, c[2], 4))
    svg.add(path(glyphs.text_path("AD", 80, 88, 46), c[1]))
    svg.add(circle(80, 72, 52, "none", WHITE, 12))
    svg.add(path("M44,36 L116,108", "none", WHITE, 12))
    return svg


def icon_video():
    svg, c = icon_card("blue")
    svg.add(rrect(28, 38, 104, 72, 14, "#1B2346", WHITE, 5))
    svg.add(path("M68,56 L98,74 L68,92 Z", WHITE, WHITE, 4))
    svg.add(rrect(58, 114, 44, 10, 5, WHITE))
    return svg


def icon_restore():
    svg, c = icon_card("green")
    svg.add(path("M112,70 A34,34 0 1 0 104,100", "none", WHITE, 14))
    svg.add(path("M96,52 L124,66 L100,86 Z", WHITE, WHITE, 6))
    return svg


def discount_badge():
    r = PALETTE["red"]
    svg = Svg(150, 150)
    pts = star_points(75, 75, 70, 58, n=14)
    svg.add(path(rounded_poly([(x, y + 5) for x, y in pts], 4), SHADOW, extra='opacity="0.25"'))
    svg.add(path(rounded_poly(pts, 4), svg.rad([(0, r[0]), (0.7, r[1]), (1, r[1])], cx=0.4, cy=0.35, r=0.7),
                 r[2], 4))
    svg.add(circle(75, 75, 48, "none", WHITE, 3, 'opacity="0.6"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    for i, (card, ribbon) in enumerate(BUNDLES, start=1):
        save(bundle_bg(card), f"Shop/bundle_bg_{i}")
        save(ui.ribbon(ribbon), f"Shop/bundle_title_{i}")
        save(bundle_icon(i), f"Shop/bundle_icon_{i}")
    for i in range(1, 7):
        save(coins_pile(i), f"Shop/coins_{i}")
    save(icon_noads(glyphs), "Shop/icon_noads")
    save(icon_video(), "Shop/icon_video")
    save(icon_restore(), "Shop/icon_restore")
    save(discount_badge(), "Shop/discount_badge")
    return names
