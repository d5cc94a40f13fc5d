"""Letter tiles in every state, the banner's "W" mark, the logo and the lucky-letter cards."""
from kit import (INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, soft_shadow)

# state file name -> colours (light, base, dark); index order of the letter button's six backgrounds
TILE_STATES = [
    ("tile_normal", ("#FFFFFF", "#FFF4DE", "#D89A4A")),
    ("tile_selected", PALETTE["yellow"]),
    ("tile_green", PALETTE["green"]),
    ("tile_locked", PALETTE["grey"]),
    ("tile_highlight", PALETTE["blue"]),
    ("tile_error", PALETTE["red"]),
]


def tile(colours):
    svg = Svg(128, 136)
    svg.add(glossy_rect(svg, 6, 6, 116, 124, 30, colours, lip=12, outline=4))
    return svg


def tile_light():
    # the out-light overlay flashed over a tile
    svg = Svg(128, 136)
    g = svg.rad([(0, WHITE, 0.95), (0.55, WHITE, 0.55), (1, "#FFF6B0", 0)])
    svg.add(rrect(0, 0, 128, 136, 36, g))
    return svg


def w_mark(glyphs):
    svg = Svg(96, 104)
    svg.add(glossy_rect(svg, 4, 4, 88, 96, 24, PALETTE["green"], lip=9, outline=4))
    d = glyphs.text_path("W", 48, 70, 62)
    svg.add(path(d, PALETTE["green"][2], extra='transform="translate(0,3)"'))
    svg.add(path(d, WHITE))
    return svg


def banner():
    # the top banner strip: a rounded navy bar with a bright rim, stretched to the message
    svg = Svg(320, 140, border=(70, 60, 70, 70))
    svg.add(rrect(8, 20, 304, 114, 50, SHADOW, extra='opacity="0.28"'))
    rim = svg.lin([(0, "#FFE58A"), (1, "#FFB300")])
    svg.add(rrect(4, 6, 312, 118, 52, rim, "#C77A00", 4))
    face = svg.lin([(0, "#4F6BD0"), (1, "#2B3C8F")])
    svg.add(rrect(14, 16, 292, 98, 42, face))
    gl = svg.lin([(0, WHITE, 0.3), (1, WHITE, 0)])
    svg.add(rrect(28, 20, 264, 36, 18, gl))
    return svg


def logo(glyphs):
    # "qivwords": chunky letters on coloured tiles-in-spirit, bright outline, soft shadow
    text = "qivwords"
    colours = ["#FFD23F", "#FF8A2B", "#FF5C93", "#8E62F0", "#2F9BF0", "#25C9B0", "#5CC93B", "#FFD23F"]
    svg = Svg(760, 260)
    svg.add(soft_shadow(svg, 380, 222, 330, 26, 0.25))
    size = 150
    adv = [glyphs.advance(c) * size / glyphs.upm for c in text]
    gap = -4
    total = sum(adv) + gap * (len(text) - 1)
    x = 380 - total / 2
    for i, c in enumerate(text):
        cx = x + adv[i] / 2
        y = 160 + (8 if i % 2 else -6)
        d = glyphs.text_path(c, cx, y, size)
        svg.add(path(d, INK, INK, 30))  # dark outer outline
        svg.add(path(d, WHITE, WHITE, 18))  # white rim
        g = svg.lin([(0, WHITE), (0.35, colours[i]), (1, colours[i])])
        svg.add(path(d, g, colours[i], 4))
        x += adv[i] + gap
    # sparkles
    for sx, sy, s in [(70, 60, 1.2), (700, 70, 1.0), (640, 210, 0.7)]:
        svg.add(path(f"M{sx},{sy - 20 * s} Q{sx + 4 * s},{sy - 4 * s} {sx + 20 * s},{sy} "
                     f"Q{sx + 4 * s},{sy + 4 * s} {sx},{sy + 20 * s} Q{sx - 4 * s},{sy + 4 * s} {sx - 20 * s},{sy} "
                     f"Q{sx - 4 * s},{sy - 4 * s} {sx},{sy - 20 * s} Z", "#FFF6B0", INK, 3))
    return svg


def lucky_letter(glyphs, letter):
    # the lucky-letter card: a golden card with a clover corner and the letter
    svg = Svg(140, 176)
    svg.add(soft_shadow(svg, 70, 166, 60, 10))
    svg.add(rrect(6, 12, 128, 156, 24, "#B36A00"))
    face = svg.lin([(0, "#FFF3A8"), (0.5, "#FFD23F"), (1, "#FFB300")])
    svg.add(rrect(6, 6, 128, 156, 24, face, "#B36A00", 4))
    svg.add(rrect(16, 16, 108, 136, 16, "none", WHITE, 3, 'opacity="0.75"'))
    gl = svg.lin([(0, WHITE, 0.7), (1, WHITE, 0)])
    svg.add(rrect(16, 14, 108, 54, 16, gl))
    # clover in the corner
    for dx, dy in [(-7, -7), (7, -7), (-7, 7), (7, 7)]:
        svg.add(circle(112 + dx * 0.9, 34 + dy * 0.9, 8, "#5CC93B", "#2F8A1E", 2))
    svg.add(circle(112, 34, 3, "#9BEA5A"))
    d = glyphs.text_path(letter, 70, 118, 92)
    svg.add(path(d, "#9A5600", "#9A5600", 16, 'transform="translate(0,4)"'))
    svg.add(path(d, "#C77A00", "#C77A00", 14))
    svg.add(path(d, WHITE))
    return svg


def title_letter(glyphs, letter):
    # one letter of a pack title: a chunky white letter, coloured rim, soft drop; as wide as the letter
    size = 96
    w = round(glyphs.advance(letter) * size / glyphs.upm + 24)
    svg = Svg(w, 124)
    d = glyphs.text_path(letter, w / 2, 96, size)
    svg.add(path(d, SHADOW, SHADOW, 20, 'opacity="0.25" transform="translate(0,6)"'))
    svg.add(path(d, "#5331B0", "#5331B0", 18))
    svg.add(path(d, svg.lin([(0, "#FFFFFF"), (0.6, "#FFF6D8"), (1, "#FFE08A")]), "#FFFFFF", 4))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    for name, colours in TILE_STATES:
        save(tile(colours), f"Letter/{name}")
    save(tile_light(), "Letter/tile_light")
    save(w_mark(glyphs), "Common/banner_W")
    save(banner(), "Common/banner")
    save(logo(glyphs), "Common/logo")
    for i in range(26):
        c = chr(ord("A") + i)
        save(lucky_letter(glyphs, c), f"LuckyLetterIcon/Lucky-Letter_{c}")
        save(title_letter(glyphs, c), f"WORD/{c}")
    return names
