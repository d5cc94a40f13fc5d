"""The mini-games' pieces: the word chips' plate and highlight, the run's hearts (full and spent), the tick of a won rung, the tag that marks a run's
progress on the Trivia bar, the prize bubble with its arrow, the answer plate of the Trivia question screen
(white, tinted by the screen), the ladder's rungs rail, and Words Collect's target plate and flying spark."""
from icons import heart_d
from kit import PALETTE, SHADOW, WHITE, Svg, circle, ellipse, path, rrect, soft_shadow


def heart(colour):
    # a glossy heart on its contact shadow; the spent one is grey
    light, base, dark = PALETTE[colour]
    svg = Svg(120, 110)
    svg.add(soft_shadow(svg, 60, 100, 40, 7))
    d = heart_d(60, 50, 1.25)
    svg.add(path(d, dark, extra='transform="translate(0,5)"'))
    svg.add(path(d, svg.rad([(0, light), (0.65, base), (1, base)], cx=0.38, cy=0.3, r=0.75), dark, 4))
    svg.add(ellipse(40, 30, 13, 8, WHITE, 'opacity="0.7" transform="rotate(-30 40 30)"'))
    return svg


def heart_crack():
    # the jagged crack drawn over a heart as it breaks
    svg = Svg(120, 110)
    crack = "M60,22 L52,40 L66,52 L54,66 L62,80 L58,92"
    svg.add(path(crack, "none", PALETTE["red"][2], 9))
    svg.add(path(crack, "none", WHITE, 4))
    return svg


def tick():
    # a won rung: a green disc with a white tick and a golden rim
    svg = Svg(120, 120)
    light, base, dark = PALETTE["green"]
    gold = PALETTE["yellow"]
    svg.add(soft_shadow(svg, 60, 110, 44, 8))
    svg.add(circle(60, 62, 52, gold[2]))
    svg.add(circle(60, 58, 52, svg.rad([(0, gold[0]), (1, gold[1])]), gold[2], 4))
    svg.add(circle(60, 58, 40, svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.7), dark, 3))
    mark = "M38,58 L54,74 L84,42"
    svg.add(path(mark, "none", dark, 18, 'transform="translate(0,3)"'))
    svg.add(path(mark, "none", WHITE, 12))
    return svg


def progress_tag():
    # the pin under the bar that carries the levels won: a purple drop pointing up with a white face for
    # the number
    light, base, dark = PALETTE["purple"]
    svg = Svg(110, 130)
    drop = "M55,6 C66,30 100,46 100,78 C100,104 80,122 55,122 C30,122 10,104 10,78 C10,46 44,30 55,6 Z"
    svg.add(path(drop, dark, extra='transform="translate(0,4)"'))
    svg.add(path(drop, svg.lin([(0, light), (0.6, base), (1, base)]), dark, 4))
    svg.add(circle(55, 80, 32, WHITE, dark, 3))
    return svg


def btn_back():
    # the mini-game screens' back button: a round blue button with a white arrow to the left
    light, base, dark = PALETTE["blue"]
    svg = Svg(140, 140)
    svg.add(soft_shadow(svg, 70, 132, 48, 7))
    svg.add(circle(70, 72, 60, dark))
    svg.add(circle(70, 66, 58, svg.rad([(0, light), (0.6, base), (1, base)], cx=0.4, cy=0.3, r=0.8), dark, 4))
    svg.add(path("M30,50 Q70,14 110,50 Q70,34 30,50 Z", WHITE, extra='opacity="0.35"'))
    arrow = "M84,42 L56,68 L84,94"
    svg.add(path(arrow, "none", dark, 22, 'stroke-linecap="round" stroke-linejoin="round" transform="translate(0,3)"'))
    svg.add(path(arrow, "none", WHITE, 14, 'stroke-linecap="round" stroke-linejoin="round"'))
    return svg


def bubble():
    # the prize bubble's body (stretched); its arrow is a picture of its own
    svg = Svg(200, 160, border=(40, 40, 40, 40))
    svg.add(rrect(4, 10, 192, 146, 34, SHADOW, extra='opacity="0.2"'))
    svg.add(rrect(4, 4, 192, 146, 34, svg.lin([(0, "#FFFFFF"), (1, PALETTE["cream"][1])]), PALETTE["cream"][2], 4))
    return svg


def bubble_arrow():
    svg = Svg(60, 40)
    svg.add(path("M4,2 L56,2 L30,36 Z", PALETTE["cream"][1], PALETTE["cream"][2], 4))
    svg.add(rrect(6, 0, 48, 6, 2, PALETTE["cream"][1]))
    return svg


def answer_plate():
    # an answer of the question screen: white with a soft lip, tinted to its state by the screen (stretched)
    svg = Svg(240, 140, border=(50, 50, 50, 56))
    svg.add(rrect(6, 16, 228, 120, 44, SHADOW, extra='opacity="0.25"'))
    svg.add(rrect(4, 12, 232, 122, 44, "#D9DEE8"))
    svg.add(rrect(4, 4, 232, 118, 44, "#FFFFFF", "#C9D0DE", 4))
    svg.add(rrect(26, 12, 188, 26, 13, WHITE, extra='opacity="0.7"'))
    return svg


def rail():
    # the ladder's rail behind its three rungs (stretched vertically)
    light, base, dark = PALETTE["wood"]
    svg = Svg(60, 200, border=(0, 30, 0, 30))
    svg.add(rrect(10, 4, 40, 192, 20, dark))
    svg.add(rrect(14, 4, 32, 188, 16, svg.lin([(0, light), (1, base)], x2=1, y2=0)))
    return svg


def chip():
    # a word chip's highlight: white, tinted by the chip to its state (stretched)
    svg = Svg(200, 90, border=(40, 40, 40, 40))
    svg.add(rrect(2, 2, 196, 86, 40, WHITE))
    svg.add(rrect(14, 8, 172, 22, 11, WHITE, extra='opacity="0.6"'))
    return svg


def chip_plate():
    # a word chip at rest: a cream card with a soft rim (stretched)
    svg = Svg(200, 96, border=(40, 40, 40, 44))
    svg.add(rrect(4, 10, 192, 84, 38, SHADOW, extra='opacity="0.18"'))
    svg.add(rrect(4, 4, 192, 84, 38, svg.lin([(0, "#FFFFFF"), (1, PALETTE["cream"][1])]), PALETTE["cream"][2], 3))
    return svg


def target_plate():
    # a target word of Words Collect: a deep purple pill with a golden rim (stretched)
    light, base, dark = PALETTE["purple"]
    gold = PALETTE["yellow"]
    svg = Svg(240, 110, border=(54, 50, 54, 54))
    svg.add(rrect(6, 14, 228, 92, 46, SHADOW, extra='opacity="0.3"'))
    svg.add(rrect(4, 4, 232, 96, 46, gold[2]))
    svg.add(rrect(8, 8, 224, 88, 42, svg.lin([(0, base), (1, dark)]), gold[1], 3))
    svg.add(rrect(30, 14, 180, 22, 11, WHITE, extra='opacity="0.18"'))
    return svg


def collect_orb():
    # the head of a found word's flight: a golden spark with a white core and four rays
    gold = PALETTE["yellow"]
    svg = Svg(120, 120)
    svg.add(circle(60, 60, 56, svg.rad([(0, "#FFF8C0", 0.9), (0.45, gold[1], 0.55), (1, gold[1], 0)])))
    rays = "M60,4 L68,52 L116,60 L68,68 L60,116 L52,68 L4,60 L52,52 Z"
    svg.add(path(rays, "#FFF6B0", extra='opacity="0.9"'))
    svg.add(circle(60, 60, 20, svg.rad([(0, WHITE), (0.7, "#FFF3A0"), (1, gold[1])]), gold[0], 2))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(heart("red"), "MiniGame/heart_red")
    save(heart("grey"), "MiniGame/heart_black")
    save(heart_crack(), "MiniGame/heart_crack")
    save(tick(), "MiniGame/tick")
    save(progress_tag(), "MiniGame/progress_tag")
    save(bubble(), "MiniGame/bubble")
    save(bubble_arrow(), "MiniGame/bubble_arrow")
    save(answer_plate(), "MiniGame/answer_plate")
    save(rail(), "MiniGame/rail")
    save(btn_back(), "MiniGame/btn_back")
    save(chip(), "MiniGame/chip")
    save(chip_plate(), "MiniGame/chip_plate")
    save(target_plate(), "MiniGame/target_plate")
    save(collect_orb(), "MiniGame/collect_orb")
    return names
