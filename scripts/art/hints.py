"""The level screen's hint layer and share pieces: the dark layer behind a hinted card, the card arrow above
it, the letter arrow over the typed word, the camera symbol of the share button and the share banner."""
from kit import PALETTE, SHADOW, WHITE, Svg, circle, path, rounded_poly, rrect


def hint_black_bg():
    # the dark layer: navy, a little lighter where the card and the word sit
    svg = Svg(108, 192)
    svg.add(rrect(0, 0, 108, 192, 0, "#0A0F26"))
    svg.add(rrect(0, 0, 108, 192, 0, svg.rad([(0, "#2A3A66", 0.45), (1, "#2A3A66", 0)], cx=0.5, cy=0.55, r=0.6)))
    return svg


def down_arrow(w, h, colour):
    # a chunky arrow pointing down, outlined like the buttons, with a gloss stripe on its shaft
    svg = Svg(w, h)
    light, base, dark = PALETTE[colour]
    sx0, sx1 = w * 0.3, w * 0.7
    head_y = h * 0.5
    pts = [(sx0, 6), (sx1, 6), (sx1, head_y), (w - 6, head_y), (w / 2, h - 8), (6, head_y), (sx0, head_y)]
    svg.add(path(rounded_poly([(x + 2, y + 5) for x, y in pts], 6), SHADOW, extra='opacity="0.25"'))
    body = svg.lin([(0, light), (1, base)])
    svg.add(path(rounded_poly(pts, 6), body, dark, 5))
    svg.add(rrect(sx0 + 7, 12, (sx1 - sx0) * 0.3, head_y - 16, 5, WHITE, extra='opacity="0.7"'))
    return svg


def icon_camera():
    svg = Svg(120, 120)
    ink = PALETTE["blue"][2]
    for dy, colour in ((4, ink), (0, WHITE)):
        t = f'transform="translate(0,{dy})"'
        svg.add(rrect(44, 26, 32, 16, 5, colour, extra=t))
        svg.add(rrect(18, 36, 84, 58, 14, colour, extra=t))
    svg.add(circle(60, 65, 20, PALETTE["blue"][1], ink, 4))
    svg.add(circle(60, 65, 9, PALETTE["blue"][0]))
    svg.add(circle(88, 48, 5, PALETTE["yellow"][1]))
    return svg


def share_banner():
    # a cream plate with a blue ribbon edge that drops over the top bar while the screen is captured
    w, h = 300, 160
    svg = Svg(w, h, border=(70, 50, 70, 60))
    svg.add(rrect(8, 18, w - 16, h - 22, 44, SHADOW, extra='opacity="0.25"'))
    light, base, dark = PALETTE["blue"]
    svg.add(rrect(4, 4, w - 8, h - 14, 44, svg.lin([(0, light), (1, base)]), dark, 4))
    cream = PALETTE["cream"]
    svg.add(rrect(18, 16, w - 36, h - 42, 32, svg.lin([(0, cream[0]), (1, cream[1])]), cream[2], 3))
    svg.add(rrect(34, 22, w - 68, 18, 9, WHITE, extra='opacity="0.6"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(hint_black_bg(), "Game/hint_black_bg")
    save(down_arrow(110, 130, "yellow"), "Game/hint_card_arrow")
    save(down_arrow(64, 76, "green"), "Game/hint_letter_arrow")
    save(icon_camera(), "Game/icon_camera")
    save(share_banner(), "Game/share_banner")
    return names
