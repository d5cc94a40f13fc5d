"""The offer pop-ups' pictures: the coin-reserve jar and its bar marks, the valentine hearts, the holiday
bundle with its tree and snow, the holiday icon and its sale badge."""
from kit import (PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, soft_shadow,
                 star_points, rounded_poly)
import shop


def heart_path(cx, cy, s):
    return (f"M{cx:g},{cy + 0.9 * s:g} C{cx - 1.3 * s:g},{cy + 0.1 * s:g} {cx - 1.1 * s:g},{cy - 0.9 * s:g} "
            f"{cx - 0.5 * s:g},{cy - 0.9 * s:g} C{cx - 0.15 * s:g},{cy - 0.9 * s:g} {cx:g},{cy - 0.6 * s:g} "
            f"{cx:g},{cy - 0.45 * s:g} C{cx:g},{cy - 0.6 * s:g} {cx + 0.15 * s:g},{cy - 0.9 * s:g} "
            f"{cx + 0.5 * s:g},{cy - 0.9 * s:g} C{cx + 1.1 * s:g},{cy - 0.9 * s:g} {cx + 1.3 * s:g},{cy + 0.1 * s:g} "
            f"{cx:g},{cy + 0.9 * s:g} Z")


def heart(svg, cx, cy, s, colour="pink"):
    light, base, dark = PALETTE[colour]
    out = [path(heart_path(cx, cy + s * 0.12, s), dark)]
    out.append(path(heart_path(cx, cy, s), svg.rad([(0, light), (0.7, base), (1, base)], cx=0.38, cy=0.3, r=0.75),
                    dark, max(2, s * 0.08)))
    out.append(ellipse(cx - s * 0.5, cy - s * 0.45, s * 0.22, s * 0.12, WHITE,
                       f'opacity="0.75" transform="rotate(-30 {cx - s * 0.5:g} {cy - s * 0.45:g})"'))
    return "\n".join(out)


def reserve_jar():
    # the coin reserve: a glass jar with a pink lid, half full of coins
    svg = Svg(240, 260)
    p = PALETTE["pink"]
    svg.add(soft_shadow(svg, 120, 244, 96, 12))
    body = "M44,74 Q30,74 30,100 L30,210 Q30,238 60,238 L180,238 Q210,238 210,210 L210,100 Q210,74 196,74 Z"
    svg.add(path(body, "#DDF3FF", "#7FB8D8", 5, 'fill-opacity="0.85"'))
    for cx, cy, r in [(78, 206, 26), (130, 210, 28), (176, 204, 24), (100, 170, 24), (154, 168, 26),
                      (126, 136, 22)]:
        svg.add(shop.coin_at(svg, cx, cy, r))
    svg.add(path(body, "none", "#7FB8D8", 5))
    svg.add(rrect(44, 92, 18, 120, 9, WHITE, extra='opacity="0.55"'))
    svg.add(rrect(40, 36, 160, 46, 16, p[2]))
    svg.add(rrect(40, 30, 160, 44, 16, svg.lin([(0, p[0]), (1, p[1])]), p[2], 5))
    svg.add(rrect(56, 36, 128, 12, 6, WHITE, extra='opacity="0.55"'))
    svg.add(rrect(100, 18, 40, 18, 8, PALETTE["yellow"][1], PALETTE["yellow"][2], 4))
    return svg


def arrow():
    # the minimum's arrow above the bar, pointing down
    y = PALETTE["yellow"]
    svg = Svg(60, 56)
    svg.add(path("M8,10 L52,10 L30,48 Z", SHADOW, extra='opacity="0.22" transform="translate(0,4)"'))
    svg.add(path(rounded_poly([(8, 8), (52, 8), (30, 46)], 5), svg.lin([(0, y[0]), (1, y[1])]), y[2], 4))
    return svg


def min_marker():
    # the minimum's tag under the bar (stretched)
    svg = Svg(120, 64, border=(28, 24, 28, 28))
    svg.add(glossy_rect(svg, 2, 2, 116, 60, 24, "orange", lip=6, outline=3))
    return svg


def holiday_bundle():
    # the holiday bundle: a snowy fir tree with a gift and coins at its foot
    svg = Svg(420, 380)
    g, r, yl = PALETTE["green"], PALETTE["red"], PALETTE["yellow"]
    svg.add(soft_shadow(svg, 210, 360, 170, 18))
    svg.add(rrect(192, 290, 36, 60, 8, PALETTE["wood"][1], PALETTE["wood"][2], 4))
    for top, half, base in [(40, 90, 150), (100, 125, 230), (170, 160, 310)]:
        tier = rounded_poly([(210, top), (210 + half, base), (210 - half, base)], 14)
        svg.add(path(tier, g[2], extra='transform="translate(0,8)"'))
        svg.add(path(tier, svg.lin([(0, g[0]), (1, g[1])]), g[2], 5))
        svg.add(path(f"M{210 - half + 20},{base - 4} Q210,{base - 30} {210 + half - 20},{base - 4}", "none", WHITE,
                     9, 'opacity="0.9"'))
    svg.add(path(rounded_poly(star_points(210, 36, 34, 15), 3), svg.lin([(0, yl[0]), (1, yl[1])]), yl[2], 4))
    for cx, cy, col in [(180, 130, "red"), (246, 200, "blue"), (160, 250, "purple"), (262, 276, "red"),
                        (214, 190, "yellow")]:
        c = PALETTE[col]
        svg.add(circle(cx, cy, 12, svg.rad([(0, c[0]), (1, c[1])], cx=0.35, cy=0.3, r=0.8), c[2], 3))
    gx, gy, bw, bh = 92, 300, 96, 66
    svg.add(rrect(gx - bw / 2, gy - bh / 2 + 6, bw, bh, 14, r[2]))
    svg.add(rrect(gx - bw / 2, gy - bh / 2, bw, bh, 14, svg.lin([(0, r[0]), (1, r[1])]), r[2], 4))
    svg.add(rrect(gx - 10, gy - bh / 2, 20, bh, 4, yl[1], yl[2], 3))
    svg.add(circle(gx, gy - bh / 2, 11, yl[1], yl[2], 3))
    for cx, cy, rr in [(320, 318, 28), (360, 330, 22), (336, 290, 20)]:
        svg.add(shop.coin_at(svg, cx, cy, rr))
    return svg


def snowflake():
    svg = Svg(80, 80)
    for a in (0, 60, 120):
        svg.add(path("M40,6 L40,74", "none", WHITE, 6, f'transform="rotate({a} 40 40)"'))
        svg.add(path("M30,14 L40,24 L50,14 M30,66 L40,56 L50,66", "none", WHITE, 4, f'transform="rotate({a} 40 40)"'))
    return svg


def holiday_icon():
    # the side icon: a round red button with a small gift and a bow
    svg = Svg(140, 140)
    r, yl = PALETTE["red"], PALETTE["yellow"]
    svg.add(soft_shadow(svg, 70, 130, 56, 9))
    svg.add(circle(70, 74, 60, r[2]))
    svg.add(circle(70, 68, 60, svg.rad([(0, r[0]), (0.7, r[1]), (1, r[1])], cx=0.4, cy=0.35, r=0.7), r[2], 4))
    svg.add(rrect(38, 60, 64, 44, 10, WHITE, "#C9D6E8", 3))
    svg.add(rrect(32, 46, 76, 20, 8, WHITE, "#C9D6E8", 3))
    svg.add(rrect(63, 46, 14, 58, 3, yl[1], yl[2], 3))
    for sx in (-1, 1):
        svg.add(path(f"M70,46 C{70 + sx * 8},26 {70 + sx * 30},24 {70 + sx * 24},46 Z", yl[1], yl[2], 3))
    svg.add(ellipse(46, 34, 16, 8, WHITE, 'opacity="0.55" transform="rotate(-25 46 34)"'))
    return svg


def sale_badge(glyphs):
    # "SALE" on a yellow tag
    y = PALETTE["yellow"]
    svg = Svg(120, 56)
    svg.add(glossy_rect(svg, 2, 2, 116, 52, 20, "yellow", lip=6, outline=3))
    svg.add(path(glyphs.text_path("SALE", 60, 38, 30), PALETTE["red"][2]))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    save(reserve_jar(), "Offer/reserve_jar")
    save(arrow(), "Offer/arrow")
    save(min_marker(), "Offer/min_marker")
    save(_heart_svg(), "Offer/heart")
    save(holiday_bundle(), "Offer/holiday_bundle")
    save(snowflake(), "Offer/snowflake")
    save(holiday_icon(), "Offer/icon_holiday")
    save(sale_badge(glyphs), "Offer/sale_badge")
    return names


def _heart_svg():
    svg = Svg(120, 120)
    svg.add(heart(svg, 60, 58, 44))
    return svg
