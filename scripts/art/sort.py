"""Words Sort's pieces: the tray that holds one row of word chips (white, tinted by the screen per row) and the
home mark that a chip in its own row wears on its corner."""
from kit import PALETTE, SHADOW, WHITE, Svg, circle, path, rrect, soft_shadow


def row_box():
    # a shallow tray: a soft shadow, a rim and a lighter floor (stretched; tinted per row)
    svg = Svg(240, 160, border=(56, 56, 56, 60))
    svg.add(rrect(6, 14, 228, 142, 48, SHADOW, extra='opacity="0.2"'))
    svg.add(rrect(6, 6, 228, 142, 48, "#E9EEF6", "#C3CCDA", 4))
    svg.add(rrect(18, 18, 204, 118, 38, svg.lin([(0, "#F3F6FB"), (1, WHITE)])))
    svg.add(rrect(30, 10, 180, 10, 5, WHITE, extra='opacity="0.8"'))
    return svg


def home_mark():
    # a green disc with a white tick and a white rim
    light, base, dark = PALETTE["green"]
    svg = Svg(64, 64)
    svg.add(soft_shadow(svg, 32, 58, 22, 5))
    svg.add(circle(32, 32, 28, WHITE))
    svg.add(circle(32, 32, 23, svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.7), dark, 2))
    mark = "M20,33 L29,42 L45,24"
    svg.add(path(mark, "none", dark, 9, 'transform="translate(0,2)"'))
    svg.add(path(mark, "none", WHITE, 6))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(row_box(), "Sort/row_box")
    save(home_mark(), "Sort/home_mark")
    return names
