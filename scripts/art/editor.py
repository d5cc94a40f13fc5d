"""The level editor's desk pieces: a workspace backdrop, list rows, text fields, check boxes, drop-down arrows."""
from kit import INK, PALETTE, SHADOW, WHITE, Svg, path, rrect


def desk():
    # the editor's backdrop: a calm blue-grey gradient (stretched over the whole screen)
    svg = Svg(192, 108)
    face = svg.lin([(0, "#EEF3FA"), (1, "#D9E2EE")])
    svg.add(rrect(0, 0, 192, 108, 0, face))
    return svg


def card():
    # a white working card with a thin ink rim and a soft shadow (sliced)
    svg = Svg(120, 120, border=(28, 28, 28, 32))
    svg.add(rrect(4, 8, 112, 110, 22, SHADOW, extra='opacity="0.14"'))
    svg.add(rrect(2, 2, 116, 112, 22, WHITE, "#C6D0DE", 2))
    return svg


def row():
    # a list row: white face, grey rim; tinted by the code for the selected row (sliced)
    svg = Svg(100, 60, border=(20, 20, 20, 20))
    svg.add(rrect(2, 4, 96, 54, 14, SHADOW, extra='opacity="0.10"'))
    svg.add(rrect(2, 2, 96, 52, 14, WHITE, "#B7BFCA", 2))
    return svg


def field():
    # a text field: an inset white well with a blue-grey rim (sliced)
    svg = Svg(80, 48, border=(14, 14, 14, 14))
    svg.add(rrect(1, 1, 78, 46, 10, "#F7F9FC", "#8E9BB0", 2))
    svg.add(rrect(4, 4, 72, 6, 3, "#DDE3EC", extra='opacity="0.8"'))
    return svg


def check_box():
    svg = Svg(48, 48)
    svg.add(rrect(2, 4, 44, 42, 10, SHADOW, extra='opacity="0.12"'))
    svg.add(rrect(2, 2, 44, 42, 10, WHITE, PALETTE["blue"][2], 3))
    return svg


def check_mark():
    svg = Svg(48, 48)
    svg.add(rrect(6, 6, 36, 34, 8, PALETTE["blue"][1]))
    svg.add(path("M14,24 L21,31 L35,15", "none", WHITE, 6))
    return svg


def arrow_down():
    svg = Svg(32, 32)
    svg.add(path("M7,11 L16,21 L25,11", "none", INK, 5))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(desk(), "Editor/desk")
    save(card(), "Editor/card")
    save(row(), "Editor/row")
    save(field(), "Editor/field")
    save(check_box(), "Editor/check_box")
    save(check_mark(), "Editor/check_mark")
    save(arrow_down(), "Editor/arrow_down")
    return names
