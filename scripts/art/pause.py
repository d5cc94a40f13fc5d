"""The pause pop-up's round switch icons (music, sound, vibration; on and off) and its contact and follow icons."""
from kit import PALETTE, WHITE, Svg, circle, path, rrect, soft_shadow


def disc(colour):
    svg = Svg(140, 140)
    c = PALETTE[colour]
    svg.add(soft_shadow(svg, 70, 132, 48, 7))
    svg.add(circle(70, 72, 60, c[2]))
    g = svg.rad([(0, c[0]), (0.6, c[1]), (1, c[1])], cx=0.4, cy=0.3, r=0.8)
    svg.add(circle(70, 66, 58, g, c[2], 4))
    svg.add(path("M30,50 Q70,14 110,50 Q70,34 30,50 Z", WHITE, extra='opacity="0.35"'))
    return svg, c


def slash(svg):
    svg.add(path("M38,100 L104,34", "none", PALETTE["red"][2], 16))
    svg.add(path("M38,100 L104,34", "none", PALETTE["red"][1], 9))


def music(on):
    svg, c = disc("purple" if on else "grey")
    ink = c[2]
    svg.add(path("M58,36 L96,28 L96,84", "none", ink, 14))
    svg.add(path("M58,36 L58,92", "none", ink, 14))
    for d in ((58, 92), (96, 84)):
        svg.add(f'<ellipse cx="{d[0] - 10}" cy="{d[1]}" rx="14" ry="11" fill="{ink}"/>')
    svg.add(path("M58,36 L96,28 L96,84", "none", WHITE, 7))
    svg.add(path("M58,36 L58,92", "none", WHITE, 7))
    for d in ((58, 92), (96, 84)):
        svg.add(f'<ellipse cx="{d[0] - 10}" cy="{d[1]}" rx="10" ry="7.5" fill="{WHITE}"/>')
    if not on:
        slash(svg)
    return svg


def sound(on):
    svg, c = disc("blue" if on else "grey")
    ink = c[2]
    cone = "M34,54 L50,54 L72,36 L72,96 L50,78 L34,78 Z"
    svg.add(path(cone, ink, ink, 10))
    svg.add(path(cone, WHITE, WHITE, 2))
    for r in (14, 26):
        arc = f"M{80 + r * 0.2},{66 - r} Q{80 + r * 1.1},66 {80 + r * 0.2},{66 + r}"
        svg.add(path(arc, "none", ink, 11))
        svg.add(path(arc, "none", WHITE, 5))
    if not on:
        slash(svg)
    return svg


def vibration(on):
    svg, c = disc("orange" if on else "grey")
    ink = c[2]
    svg.add(rrect(50, 30, 40, 70, 9, ink))
    svg.add(rrect(55, 35, 30, 60, 6, WHITE))
    svg.add(rrect(60, 42, 20, 40, 3, c[1]))
    for x, s in ((38, -1), (102, 1)):
        zig = f"M{x},46 L{x + s * 8},56 L{x},66 L{x + s * 8},76 L{x},86"
        svg.add(path(zig, "none", ink, 9))
        svg.add(path(zig, "none", WHITE, 4))
    if not on:
        slash(svg)
    return svg


def mail():
    svg, c = disc("green")
    ink = c[2]
    svg.add(rrect(32, 42, 76, 52, 8, ink))
    svg.add(rrect(36, 46, 68, 44, 6, WHITE))
    svg.add(path("M38,50 L70,74 L102,50", "none", c[1], 6))
    return svg


def follow():
    svg, c = disc("pink")
    ink = c[2]
    for cx, cy, r, body in ((50, 50, 11, "M32,92 Q32,68 50,68 Q68,68 68,92 Z"),
                            (90, 50, 11, "M72,92 Q72,68 90,68 Q108,68 108,92 Z"),
                            (70, 44, 14, "M46,98 Q46,66 70,66 Q94,66 94,98 Z")):
        svg.add(circle(cx, cy, r + 3, ink))
        svg.add(path(body, ink, ink, 6))
        svg.add(circle(cx, cy, r, WHITE))
        svg.add(path(body, WHITE))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    for name, draw in (("music", music), ("sound", sound), ("vibration", vibration)):
        save(draw(True), f"Pause/icon_{name}_on")
        save(draw(False), f"Pause/icon_{name}_off")
    save(mail(), "Pause/icon_mail")
    save(follow(), "Pause/icon_follow")
    return names
