"""The reward pop-ups' pieces: the daily reward's day cells (ahead, today, day 3, day 7), the check mark of a
received day, the rewarded-video mark of the double buttons and the aimer's timer pill."""
from kit import PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, soft_shadow


def day_cell(colour, border=(44, 44, 44, 52)):
    # a day of the cycle: a glossy rounded card, stretched to the cell
    svg = Svg(200, 240, border=border)
    svg.add(glossy_rect(svg, 4, 4, 192, 232, 40, colour, lip=14, outline=4))
    return svg


def day_cell_today():
    # today: the yellow card with a warm halo inside the rim
    svg = Svg(200, 240, border=(44, 44, 44, 52))
    svg.add(glossy_rect(svg, 4, 4, 192, 232, 40, "yellow", lip=14, outline=4))
    svg.add(rrect(14, 14, 172, 196, 32, "none", WHITE, 5, 'stroke-opacity="0.75"'))
    return svg


def check():
    # the received mark: a green disc with a white tick
    svg = Svg(120, 120)
    light, base, dark = PALETTE["green"]
    svg.add(soft_shadow(svg, 60, 110, 44, 8))
    svg.add(circle(60, 62, 50, dark))
    svg.add(circle(60, 57, 50, svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.7), dark, 4))
    svg.add(ellipse(46, 32, 20, 9, WHITE, 'opacity="0.6" transform="rotate(-20 46 32)"'))
    tick = "M34,58 L52,76 L86,40"
    svg.add(path(tick, "none", dark, 20, 'transform="translate(0,3)"'))
    svg.add(path(tick, "none", WHITE, 14))
    return svg


def icon_video():
    # the rewarded-video mark: a white film screen with a play triangle
    svg = Svg(96, 80)
    dark = PALETTE["purple"][2]
    svg.add(rrect(6, 10, 84, 62, 16, dark))
    svg.add(rrect(6, 6, 84, 62, 16, WHITE, dark, 4))
    svg.add(path("M40,22 L62,37 L40,52 Z", PALETTE["orange"][1], PALETTE["orange"][2], 3))
    return svg


def time_pill():
    # the countdown capsule under a button or on a pop-up (stretched)
    svg = Svg(160, 64, border=(32, 30, 32, 30))
    svg.add(rrect(2, 6, 156, 56, 28, SHADOW, extra='opacity="0.22"'))
    svg.add(rrect(2, 2, 156, 56, 28, svg.lin([(0, "#3A4E8C"), (1, "#24336A")]), WHITE, 3, 'stroke-opacity="0.8"'))
    svg.add(rrect(18, 8, 124, 12, 6, WHITE, extra='opacity="0.18"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(day_cell("cream"), "Reward/day_cell")
    save(day_cell_today(), "Reward/day_cell_today")
    save(day_cell("blue"), "Reward/day_cell_day3")
    save(day_cell("purple", border=(48, 48, 48, 56)), "Reward/day7")
    save(day_cell("orange", border=(48, 48, 48, 56)), "Reward/day7_today")
    save(check(), "Reward/check")
    save(icon_video(), "Reward/icon_video")
    save(time_pill(), "Reward/time_pill")
    return names
