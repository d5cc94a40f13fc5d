"""The Word Search screen: the letter board, the selection bar (white, tinted per answer), the tip box behind
the traced letters, the answer panel and a hinted chip's background."""
from kit import PALETTE, SHADOW, WHITE, Svg, rrect


def bar():
    # a round-ended bar, white so that its image colour tints it; sliced along its length
    s = 201
    svg = Svg(s, s, border=(100, 100, 100, 100))
    svg.add(rrect(0, 0, s, s, s / 2, WHITE))
    svg.add(rrect(14, 14, s - 28, s - 28, (s - 28) / 2, "none", WHITE, 6, 'opacity="0.55"'))
    return svg


def chip_bg():
    # the coloured pill behind a hinted answer
    w, h = 240, 201
    svg = Svg(w, h, border=(100, 100, 100, 100))
    svg.add(rrect(0, 6, w, h - 6, (h - 6) / 2, SHADOW, extra='opacity="0.22"'))
    svg.add(rrect(0, 0, w, h - 8, (h - 8) / 2, WHITE))
    g = svg.lin([(0, WHITE, 0.0), (1, SHADOW, 0.12)])
    svg.add(rrect(0, 0, w, h - 8, (h - 8) / 2, g))
    return svg


def tip_box():
    w, h = 200, 130
    svg = Svg(w, h, border=(64, 60, 64, 66))
    svg.add(rrect(4, 10, w - 8, h - 10, 56, SHADOW, extra='opacity="0.25"'))
    svg.add(rrect(0, 0, w, h - 8, 58, WHITE))
    g = svg.lin([(0, WHITE, 0.45), (0.5, WHITE, 0.0)])
    svg.add(rrect(8, 6, w - 16, (h - 8) * 0.5, 40, g))
    return svg


def board():
    # the cream tray the letters sit on
    light, base, dark = PALETTE["cream"]
    w = h = 240
    svg = Svg(w, h, border=(70, 70, 70, 78))
    svg.add(rrect(4, 14, w - 8, h - 14, 52, SHADOW, extra='opacity="0.22"'))
    svg.add(rrect(0, 6, w, h - 6, 52, dark))
    face = svg.lin([(0, light), (1, base)])
    svg.add(rrect(0, 0, w, h - 10, 52, face, dark, 5))
    svg.add(rrect(22, 22, w - 44, h - 54, 34, "none", dark, 3, 'opacity="0.45" stroke-dasharray="2 10"'))
    return svg


def answer_panel():
    w, h = 240, 160
    svg = Svg(w, h, border=(60, 60, 60, 60))
    svg.add(rrect(0, 4, w, h - 4, 48, SHADOW, extra='opacity="0.18"'))
    svg.add(rrect(0, 0, w, h - 6, 48, WHITE, PALETTE["blue"][2], 4, 'fill-opacity="0.82" stroke-opacity="0.35"'))
    return svg


def build(root, glyphs):
    names = []
    for name, draw in (("bar", bar), ("chip_bg", chip_bg), ("tip_box", tip_box), ("board", board),
                       ("answer_panel", answer_panel)):
        draw().save(root, f"WordSearch/{name}")
        names.append(f"WordSearch/{name}")
    return names
