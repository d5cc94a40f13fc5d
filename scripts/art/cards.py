"""The magic cards' drag layers and effect pictures: the dark mask, the block background, the outline light
round the typed word, and the effect pictures the card animators and figures move."""
import math

from kit import PALETTE, SHADOW, WHITE, Svg, circle, ellipse, path, rounded_poly, rrect, star_points


def card_mask():
    # stretched over the screen and faded to half alpha: a deep blue-violet night, never black
    svg = Svg(1080, 1920)
    svg.add(rrect(0, 0, 1080, 1920, 0, svg.lin([(0, "#1B2346"), (1, "#241848")])))
    return svg


def card_block_bg():
    # a light veil while a card acts: barely visible, it only stops taps
    svg = Svg(1080, 1920)
    svg.add(rrect(0, 0, 1080, 1920, 0, svg.rad([(0, SHADOW, 0.0), (1, SHADOW, 0.22)])))
    return svg


def card_outlight():
    # the glowing frame round the typed word that says "drop here"
    svg = Svg(240, 120, border=(60, 56, 60, 56))
    light, base, _ = PALETTE["yellow"]
    svg.add(rrect(6, 6, 228, 108, 48, "none", base, 12, 'opacity="0.35"'))
    svg.add(rrect(12, 12, 216, 96, 42, "none", svg.lin([(0, WHITE), (1, light)]), 6))
    svg.add(rrect(18, 18, 204, 84, 36, "none", WHITE, 2, 'opacity="0.6"'))
    return svg


def card_swirl():
    # the word cards' magic: a ring of purple and gold comets round a bright core
    svg = Svg(300, 300)
    light, base, dark = PALETTE["purple"]
    svg.add(circle(150, 150, 150, svg.rad([(0, WHITE, 0.9), (0.25, light, 0.7), (0.7, base, 0.25), (1, base, 0)])))
    for i in range(6):
        a0 = math.radians(i * 60)
        pts = []
        for k in range(12):
            a = a0 + k * 0.12
            r = 120 - k * 6
            pts.append(f"{150 + r * math.cos(a):.1f},{150 + r * math.sin(a):.1f}")
        svg.add(path("M" + " L".join(pts), "none", "#FFE58A" if i % 2 else WHITE, 10 - i % 2 * 3, 'opacity="0.9"'))
    svg.add(path(rounded_poly(star_points(150, 150, 46, 16, n=4), 3), WHITE))
    return svg


def card_mirror():
    # a standing glass pane with a bright sheen
    svg = Svg(240, 280)
    light, base, dark = PALETTE["blue"]
    svg.add(ellipse(120, 266, 90, 12, svg.rad([(0, SHADOW, 0.3), (1, SHADOW, 0)])))
    svg.add(rrect(24, 10, 192, 250, 40, svg.lin([(0, light, 0.85), (1, base, 0.55)]), dark, 6))
    svg.add(path("M60,40 L100,40 L52,210 L40,170 Z", WHITE, extra='opacity="0.55"'))
    svg.add(path("M118,40 L134,40 L86,220 L74,220 Z", WHITE, extra='opacity="0.35"'))
    return svg


def card_rotate():
    # two curved arrows chasing each other
    svg = Svg(260, 260)
    light, base, dark = PALETTE["teal"]
    svg.add(circle(130, 130, 126, svg.rad([(0, WHITE, 0.5), (0.6, light, 0.25), (1, light, 0)])))
    for rot in (0, 180):
        g = f'transform="rotate({rot} 130 130)"'
        svg.add(path("M40,130 A90,90 0 0 1 190,62", "none", dark, 30, g))
        svg.add(path("M40,130 A90,90 0 0 1 190,62", "none", base, 20, g))
        svg.add(path("M176,30 L224,70 L166,96 Z", base, dark, 5, g))
    return svg


def card_hammer():
    # a wooden mallet with a gold band
    svg = Svg(200, 200)
    light, base, dark = PALETTE["wood"]
    svg.add(rrect(88, 70, 24, 120, 12, svg.lin([(0, light), (1, base)]), dark, 4))
    svg.add(rrect(30, 20, 140, 70, 26, svg.lin([(0, light), (1, base)]), dark, 5))
    svg.add(rrect(88, 20, 24, 70, 4, PALETTE["yellow"][1], PALETTE["yellow"][2], 4))
    svg.add(rrect(42, 28, 116, 16, 8, WHITE, extra='opacity="0.45"'))
    return svg


def card_blade():
    # a swift silver slash with sparks
    svg = Svg(320, 320)
    svg.add(path("M40,280 Q160,160 290,30 Q190,180 60,296 Z", svg.lin([(0, WHITE), (1, PALETTE["blue"][0])]),
                 PALETTE["blue"][2], 4))
    for cx, cy, r in ((250, 60, 16), (210, 120, 10), (120, 220, 12)):
        svg.add(path(rounded_poly(star_points(cx, cy, r * 2, r * 0.5, n=4), 2), "#FFF4B0"))
    return svg


def card_merge():
    # a glowing orb: two of them fly together into one letter
    svg = Svg(200, 200)
    light, base, dark = PALETTE["orange"]
    svg.add(circle(100, 100, 98, svg.rad([(0, WHITE, 0.95), (0.35, light, 0.8), (0.8, base, 0.3), (1, base, 0)])))
    svg.add(path(rounded_poly(star_points(100, 100, 60, 14, n=4, rot=-45), 3), WHITE, extra='opacity="0.85"'))
    return svg


def card_heart():
    svg = Svg(260, 240)
    light, base, dark = PALETTE["pink"]
    d = "M130,220 C40,160 10,110 20,70 C32,20 100,14 130,62 C160,14 228,20 240,70 C250,110 220,160 130,220 Z"
    svg.add(ellipse(130, 228, 80, 10, svg.rad([(0, SHADOW, 0.25), (1, SHADOW, 0)])))
    svg.add(path(d, svg.lin([(0, light), (1, base)]), dark, 6))
    svg.add(ellipse(80, 70, 30, 18, WHITE, 'opacity="0.7" transform="rotate(-30 80 70)"'))
    return svg


def card_storm():
    # a grumpy grey cloud with a bolt
    svg = Svg(320, 220)
    light, base, dark = PALETTE["grey"]
    svg.add(path("M150,120 L120,200 L160,170 L140,218 L200,140 L164,150 L186,120 Z", PALETTE["yellow"][1],
                 PALETTE["yellow"][2], 5))
    body = svg.lin([(0, light), (1, base)])
    for cx, cy, r in ((90, 90, 56), (160, 64, 64), (230, 92, 52)):
        svg.add(circle(cx, cy, r, body, dark, 5))
    svg.add(rrect(40, 90, 240, 50, 25, body, dark, 5))
    svg.add(rrect(44, 86, 232, 50, 22, body))
    svg.add(ellipse(140, 44, 30, 14, WHITE, 'opacity="0.7"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(card_mask(), "Game/card_mask")
    save(card_block_bg(), "Game/card_block_bg")
    save(card_outlight(), "Game/card_outlight")
    save(card_swirl(), "Effects/card_swirl")
    save(card_mirror(), "Effects/card_mirror")
    save(card_rotate(), "Effects/card_rotate")
    save(card_hammer(), "Effects/card_hammer")
    save(card_blade(), "Effects/card_blade")
    save(card_merge(), "Effects/card_merge")
    save(card_heart(), "Effects/card_heart")
    save(card_storm(), "Effects/card_storm")
    return names
