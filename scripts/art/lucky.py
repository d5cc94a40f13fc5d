"""The lucky-letter pictures (the grass that grows when the lucky card acts, the chooser's letter cells and
card glow) and the hidden-words pictures (the word rows of the pop-up and the rows of the level list)."""
import math

from kit import INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, soft_shadow


def grass():
    # a strip of grass blades that grows up under the end of the typed word
    svg = Svg(520, 180)
    light, base, dark = PALETTE["green"]
    svg.add(soft_shadow(svg, 260, 168, 240, 12, 0.22))
    blade = svg.lin([(0, light), (1, base)])
    for i in range(22):
        x = 20 + i * 22.5
        h = 90 + 60 * abs(math.sin(i * 1.7))
        lean = 14 * math.sin(i * 2.3)
        d = f"M{x - 11:.1f},168 Q{x + lean * 0.4:.1f},{168 - h * 0.6:.1f} {x + lean:.1f},{168 - h:.1f} " \
            f"Q{x + 4 + lean * 0.3:.1f},{168 - h * 0.5:.1f} {x + 11:.1f},168 Z"
        svg.add(path(d, blade, dark, 3))
    svg.add(rrect(0, 150, 520, 30, 15, svg.lin([(0, base), (1, dark)])))
    for x in (60, 170, 300, 430):
        svg.add(circle(x, 120, 9, PALETTE["yellow"][1], PALETTE["yellow"][2], 2))
        svg.add(circle(x, 120, 3.5, WHITE))
    return svg


def clover():
    # the lucky four-leaf clover that pops up where the letter lands
    svg = Svg(150, 150)
    light, base, dark = PALETTE["green"]
    svg.add(soft_shadow(svg, 75, 140, 50, 8))
    svg.add(path("M75,82 Q82,118 98,140", "none", dark, 7, 'stroke-linecap="round"'))
    leaf = svg.lin([(0, light), (1, base)])
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        cx, cy = 75 + 26 * math.cos(r), 72 + 26 * math.sin(r)
        svg.add(circle(cx, cy, 26, leaf, dark, 4))
        svg.add(ellipse(cx - 7, cy - 9, 8, 5, WHITE, 'opacity="0.6"'))
    svg.add(circle(75, 72, 8, PALETTE["yellow"][1], PALETTE["yellow"][2], 2))
    return svg


def letter_cell(colours, mark=False):
    # a chooser cell: the house tile; the stored letter's cell carries a small clover
    svg = Svg(128, 136)
    svg.add(glossy_rect(svg, 6, 6, 116, 124, 30, colours, lip=12, outline=4))
    if mark:
        light, base, dark = PALETTE["green"]
        for dx, dy in [(-6, -6), (6, -6), (-6, 6), (6, 6)]:
            svg.add(circle(104 + dx, 30 + dy, 7, light, dark, 2))
        svg.add(circle(104, 30, 3, WHITE))
    return svg


def card_glow():
    # the soft golden halo behind the chooser's large card
    svg = Svg(400, 400)
    svg.add(circle(200, 200, 200, svg.rad([(0, "#FFF6B0", 0.9), (0.45, PALETTE["yellow"][1], 0.45),
                                             (1, PALETTE["yellow"][1], 0)])))
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 200 + 70 * math.cos(a), 200 + 70 * math.sin(a)
        x2, y2 = 200 + 190 * math.cos(a - 0.08), 200 + 190 * math.sin(a - 0.08)
        x3, y3 = 200 + 190 * math.cos(a + 0.08), 200 + 190 * math.sin(a + 0.08)
        svg.add(path(f"M{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f} L{x3:.1f},{y3:.1f} Z", WHITE, extra='opacity="0.28"'))
    return svg


def word_row():
    # one hidden word of the pop-up: a cream plate (nine-slice)
    svg = Svg(240, 100, border=(40, 40, 40, 48))
    light, base, dark = PALETTE["cream"]
    svg.add(rrect(4, 12, 232, 84, 34, SHADOW, extra='opacity="0.16"'))
    svg.add(rrect(4, 8, 232, 84, 34, dark))
    svg.add(rrect(4, 4, 232, 80, 34, svg.lin([(0, WHITE), (1, base)]), dark, 3))
    return svg


def level_row():
    # one row of the level list: a blue plate with a gloss, the level name on the left, Play on the right
    svg = Svg(300, 139, border=(56, 50, 56, 60))
    light, base, dark = PALETTE["blue"]
    svg.add(rrect(6, 16, 288, 118, 44, SHADOW, extra='opacity="0.2"'))
    svg.add(rrect(6, 12, 288, 118, 44, dark))
    svg.add(rrect(6, 6, 288, 114, 44, svg.lin([(0, light), (0.6, base), (1, base)]), dark, 4))
    svg.add(rrect(24, 12, 252, 40, 20, svg.lin([(0, WHITE, 0.7), (1, WHITE, 0.08)])))
    return svg


def count_pill():
    # the found / total count on a level row
    svg = Svg(160, 70, border=(34, 30, 34, 30))
    svg.add(rrect(2, 6, 156, 62, 31, SHADOW, extra='opacity="0.35"'))
    svg.add(rrect(2, 2, 156, 62, 31, INK, extra='opacity="0.55"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(grass(), "Effects/lucky_grass")
    save(clover(), "Effects/lucky_clover")
    save(letter_cell(("#FFFFFF", "#FFF4DE", "#D89A4A")), "LuckyLetter/cell_plain")
    save(letter_cell(PALETTE["yellow"]), "LuckyLetter/cell_selected")
    save(letter_cell(PALETTE["green"], mark=True), "LuckyLetter/cell_stored")
    save(card_glow(), "LuckyLetter/card_glow")
    save(word_row(), "HiddenWords/word_row")
    save(level_row(), "LevelList/row")
    save(count_pill(), "LevelList/count_pill")
    return names
