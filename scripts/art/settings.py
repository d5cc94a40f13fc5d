"""The settings pop-up's own icons: the privacy shield and the rating star card."""
from kit import PALETTE, WHITE, path, rounded_poly, star_points
import shop


def icon_privacy():
    svg, c = shop.icon_card("teal")
    shield = "M80,30 L118,44 Q118,98 80,124 Q42,98 42,44 Z"
    svg.add(path(shield, WHITE, c[2], 5))
    svg.add(path("M62,76 L76,90 L100,62", "none", c[1], 10))
    return svg


def icon_rate():
    svg, c = shop.icon_card("yellow")
    svg.add(path(rounded_poly(star_points(80, 80, 50, 22), 5), WHITE, PALETTE["yellow"][2], 5))
    return svg


def build(root, glyphs):
    names = []
    for svg, name in [(icon_privacy(), "Setting/icon_privacy"), (icon_rate(), "Setting/icon_rate")]:
        svg.save(root, name)
        names.append(name)
    return names
