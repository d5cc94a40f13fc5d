"""The Word Search screen: the letter board, the selection bar (white, tinted per answer), the tip box behind
the traced letters, the answer panel and a hinted chip's background; the level map's cells (done, in progress,
locked), their number badge and the play marker."""
from kit import INK, PALETTE, SHADOW, WHITE, Svg, circle, glossy_rect, path, rrect, soft_shadow


def bar():
    # a round-ended bar, white so that its image colour tints it; sliced along its length only (its height is
    # always its own), with a stretchable middle wide enough to sample when drawn small and turned
    w, h = 241, 201
    svg = Svg(w, h, border=(100, 0, 100, 0))
    svg.add(rrect(0, 0, w, h, h / 2, WHITE))
    svg.add(rrect(14, 14, w - 28, h - 28, (h - 28) / 2, "none", WHITE, 6, 'opacity="0.55"'))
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


def level_card(colour):
    # a wide rounded card with a lip; sliced so that it spans the column
    w, h = 300, 266
    svg = Svg(w, h, border=(90, 90, 90, 100))
    svg.add(soft_shadow(svg, w / 2, h - 14, w / 2 - 10, 16, 0.22))
    svg.add(glossy_rect(svg, 6, 8, w - 12, h - 28, 56, colour, lip=18, outline=5))
    return svg


def level_badge():
    svg = Svg(160, 160)
    svg.add(circle(80, 86, 70, SHADOW, extra='opacity="0.2"'))
    svg.add(circle(80, 80, 70, WHITE, PALETTE["cream"][2], 6))
    svg.add(circle(80, 80, 56, "none", PALETTE["cream"][1], 5))
    return svg


def play_marker():
    # a round green button with a white play triangle
    svg = Svg(150, 150)
    light, base, dark = PALETTE["green"]
    svg.add(soft_shadow(svg, 75, 140, 52, 8))
    svg.add(circle(75, 80, 64, dark))
    g = svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.3, r=0.8)
    svg.add(circle(75, 72, 62, g, dark, 5))
    svg.add(path("M60,44 L106,72 L60,100 Z", WHITE, INK, 0, 'opacity="0.95"'))
    svg.add(path("M36,48 Q75,14 114,48 Q75,32 36,48 Z", WHITE, extra='opacity="0.35"'))
    return svg


def build(root, glyphs):
    names = []
    for name, draw in (("bar", bar), ("chip_bg", chip_bg), ("tip_box", tip_box), ("board", board),
                       ("answer_panel", answer_panel), ("level_complete", lambda: level_card("teal")),
                       ("level_progress", lambda: level_card("orange")), ("level_lock", lambda: level_card("blue")),
                       ("level_badge", level_badge), ("play_marker", play_marker)):
        draw().save(root, f"WordSearch/{name}")
        names.append(f"WordSearch/{name}")
    return names
