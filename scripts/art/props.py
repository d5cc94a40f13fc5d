"""Chests in each look (closed, open, and the parts the chest widget stacks), map nodes, the guide hand and the
narrator owl."""
import math

from kit import (INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, path, rrect, soft_shadow, star_points,
                 rounded_poly)

# look -> (box light, box base, box dark, band light, band base, band dark)
CHEST_LOOKS = {
    "normal": (PALETTE["wood"], PALETTE["yellow"]),
    "green": (PALETTE["green"], PALETTE["yellow"]),
    "gray": (PALETTE["grey"], ("#FFFFFF", "#DDE3EA", "#8E98A6")),
}

GOLD = PALETTE["yellow"]
SILVER = ("#FFFFFF", "#DDE3EA", "#8E98A6")
# the chest of each kind of reward (named as the chest screen's kinds), closed and open
CHEST_KINDS = {
    "WordsChest": (PALETTE["purple"], GOLD),
    "LevelChest": (PALETTE["wood"], GOLD),
    "LevelBagChest": (PALETTE["pink"], GOLD),
    "AssociationChest": (PALETTE["teal"], GOLD),
    "CollectChest": (PALETTE["green"], GOLD),
    "TriviaBronzeChest": (("#FFD2B0", "#E0915C", "#8E4A22"), ("#FFF0DC", "#C9B8A8", "#6E5A48")),
    "TriviaGoldChest": (("#FFF08A", "#FFC21F", "#B87400"), SILVER),
    "WordSearchChest": (PALETTE["blue"], GOLD),
}
CHEST_LOOKS.update(CHEST_KINDS)

BODY = "M30,104 L170,104 L170,164 Q170,178 156,178 L44,178 Q30,178 30,164 Z"
LID = "M26,106 L26,84 Q28,52 100,50 Q172,52 174,84 L174,106 Z"
LID_OPEN = "M34,92 L42,36 Q100,20 158,36 L166,92 Z"


def _body(svg, look):
    (bl, bb, bd), (gl, gb, gd) = CHEST_LOOKS[look]
    out = [path(BODY, bd, extra='transform="translate(0,5)"'),
           path(BODY, svg.lin([(0, bl), (0.4, bb), (1, bb)]), bd, 4)]
    # planks
    out.append(path("M34,132 L166,132 M34,156 L166,156", "none", bd, 3, 'opacity="0.45"'))
    # bands and corners
    for x in (46, 136):
        out.append(rrect(x, 104, 18, 74, 4, svg.lin([(0, gl), (1, gb)]), gd, 3))
    out.append(path("M30,104 L170,104", "none", gd, 6))
    # lock plate
    out.append(rrect(86, 100, 28, 34, 8, svg.lin([(0, gl), (1, gb)]), gd, 3))
    out.append(circle(100, 114, 5, gd))
    out.append(path("M100,116 L100,126", "none", gd, 4))
    return "\n".join(out)


def _lid(svg, look):
    (bl, bb, bd), (gl, gb, gd) = CHEST_LOOKS[look]
    out = [path(LID, bd, extra='transform="translate(0,4)"'),
           path(LID, svg.lin([(0, bl), (1, bb)]), bd, 4)]
    for x in (46, 136):
        out.append(path(f"M{x},106 L{x},{62 if x < 100 else 62} Q{x + 9},{56} {x + 18},{62} L{x + 18},106 Z",
                        svg.lin([(0, gl), (1, gb)]), gd, 3))
    out.append(path("M38,70 Q100,56 162,70", "none", WHITE, 6, 'opacity="0.45"'))
    return "\n".join(out)


def _lid_open(svg, look):
    (bl, bb, bd), (gl, gb, gd) = CHEST_LOOKS[look]
    inside = svg.lin([(0, bd), (1, "#3A2412" if look != "gray" else "#5A6270")])
    out = [path(LID_OPEN, svg.lin([(0, bl), (1, bb)]), bd, 4),
           path("M44,88 L50,44 Q100,32 150,44 L156,88 Z", inside)]
    for x in (52, 130):
        out.append(path(f"M{x},90 L{x + 3},40 L{x + 18},38 L{x + 16},90 Z", svg.lin([(0, gl), (1, gb)]), gd, 3))
    return "\n".join(out)


def _top(svg, look):
    # the light out of an open chest
    warm = "#FFF3A0" if look != "gray" else "#F2F5FA"
    out = []
    glow = svg.rad([(0, warm, 0.95), (0.5, warm, 0.5), (1, warm, 0)], user=(100, 96, 90))
    rays = []
    for i in range(7):
        a = math.radians(-160 + i * 23)
        a2 = a + math.radians(9)
        rays.append(f"M100,100 L{100 + 120 * math.cos(a):.0f},{100 + 120 * math.sin(a):.0f} "
                    f"L{100 + 120 * math.cos(a2):.0f},{100 + 120 * math.sin(a2):.0f} Z")
    out.append(path(" ".join(rays), warm, extra='opacity="0.45"'))
    out.append(circle(100, 96, 90, glow))
    out.append(ellipse(100, 102, 62, 10, "#FFFFFF", 'opacity="0.9"'))
    for x, y, s in ((62, 52, 1.0), (140, 40, 0.8), (104, 26, 0.7)):
        out.append(path(f"M{x},{y - 12 * s} Q{x + 2 * s},{y - 2 * s} {x + 12 * s},{y} Q{x + 2 * s},{y + 2 * s} "
                        f"{x},{y + 12 * s} Q{x - 2 * s},{y + 2 * s} {x - 12 * s},{y} Q{x - 2 * s},{y - 2 * s} "
                        f"{x},{y - 12 * s} Z", WHITE))
    return "\n".join(out)


def chest(look, part):
    svg = Svg(200, 200)
    if part in ("closed", "open", "body"):
        svg.add(soft_shadow(svg, 100, 184, 82, 12))
    if part == "closed":
        svg.add(_body(svg, look))
        svg.add(_lid(svg, look))
    elif part == "open":
        svg.add(_lid_open(svg, look))
        svg.add(_top(svg, look))
        svg.add(_body(svg, look))
    elif part == "body":
        svg.add(_body(svg, look))
    elif part == "close":
        svg.add(_lid(svg, look))
    elif part == "lid_open":
        svg.add(_lid_open(svg, look))
    elif part == "top":
        svg.add(_top(svg, look))
    return svg


# --- map nodes -------------------------------------------------------------------------------------------------

def map_node(state):
    svg = Svg(140, 150)
    svg.add(soft_shadow(svg, 70, 136, 52, 10))
    colour = {"locked": PALETTE["grey"], "current": PALETTE["orange"], "passed": PALETTE["blue"]}[state]
    light, base, dark = colour
    if state == "current":
        glow = svg.rad([(0, "#FFF3A0", 0.9), (0.7, "#FFD23F", 0.35), (1, "#FFD23F", 0)])
        svg.add(circle(70, 66, 70, glow))
    svg.add(circle(70, 74, 52, dark))
    svg.add(circle(70, 66, 54, WHITE, dark, 4))
    face = svg.rad([(0, light), (0.7, base), (1, base)], cx=0.4, cy=0.35, r=0.75)
    svg.add(circle(70, 66, 44, face, dark, 3))
    svg.add(ellipse(58, 44, 18, 9, WHITE, 'opacity="0.6" transform="rotate(-20 58 44)"'))
    if state == "locked":
        # a small padlock below the middle
        svg.add(path("M58,66 L58,56 Q58,44 70,44 Q82,44 82,56 L82,66", "none", dark, 7))
        svg.add(rrect(52, 62, 36, 30, 8, svg.lin([(0, "#FFFFFF"), (1, "#DDE3EA")]), dark, 4))
        svg.add(circle(70, 74, 4, dark))
    if state == "passed":
        for i, dx in enumerate((-30, 0, 30)):
            st = rounded_poly(star_points(70 + dx, 126 - (8 if i == 1 else 0), 14, 6.5), 2)
            svg.add(path(st, "#FFD23F", "#D68F00", 3))
    return svg


# --- guide hand ------------------------------------------------------------------------------------------------

def guide_hand():
    # a cartoon hand pointing up with the index finger; the tip of the finger is the tap point (top middle)
    svg = Svg(160, 200)
    skin = svg.lin([(0, "#FFE2C6"), (1, "#F7C49A")])
    line = "#9A5A34"
    svg.add(ellipse(86, 188, 46, 8, SHADOW, 'opacity="0.2"'))
    # sleeve
    svg.add(rrect(52, 150, 76, 44, 14, svg.lin([(0, "#7FD3FF"), (1, "#2F9BF0")]), "#1A5FB4", 4))
    svg.add(rrect(48, 142, 84, 18, 9, WHITE, "#1A5FB4", 4))
    # palm with curled fingers
    palm = ("M58,146 L56,104 Q56,88 70,88 L122,88 Q138,90 136,108 L132,134 Q128,148 112,148 Z")
    svg.add(path(palm, skin, line, 5))
    for y in (96, 110, 124):
        svg.add(path(f"M86,{y} Q132,{y - 4} 130,{y + 10} Q128,{y + 16} 90,{y + 12}", skin, line, 4))
    # thumb
    svg.add(path("M58,110 Q36,104 32,120 Q30,132 58,136", skin, line, 5))
    # index finger
    svg.add(path("M62,98 L62,26 Q62,10 76,10 Q90,10 90,26 L90,96", skin, line, 5))
    svg.add(path("M68,22 Q70,16 76,16", "none", WHITE, 4, 'opacity="0.8"'))
    svg.add(path("M66,60 L86,60", "none", line, 3, 'opacity="0.35"'))
    return svg


def guide_ring():
    # the pulsing ring under the guide hand's finger and around a lesson's target
    svg = Svg(160, 160)
    glow = svg.rad([(0, WHITE, 0), (0.62, WHITE, 0), (0.78, "#FFF6B0", 0.7), (0.9, "#FFD23F", 0.35),
                    (1, "#FFD23F", 0)])
    svg.add(circle(80, 80, 80, glow))
    svg.add(circle(80, 80, 56, "none", WHITE, 8, 'opacity="0.95"'))
    svg.add(circle(80, 80, 56, "none", "#FFD23F", 3))
    svg.add(circle(80, 80, 36, WHITE, extra='opacity="0.25"'))
    return svg


# --- narrator --------------------------------------------------------------------------------------------------

def narrator():
    # the narrator: a friendly owl with round glasses and a little scarf
    svg = Svg(300, 340)
    body = svg.rad([(0, "#B48CFF"), (0.7, "#8E62F0"), (1, "#5331B0")], cx=0.45, cy=0.35, r=0.7)
    belly = svg.rad([(0, "#FFFFFF"), (1, "#FFF1D6")], cx=0.5, cy=0.35, r=0.7)
    dark = "#3A2188"
    svg.add(soft_shadow(svg, 150, 326, 110, 14))
    # feet
    for x in (118, 182):
        svg.add(path(f"M{x - 16},316 Q{x},296 {x + 16},316 Z", "#FF8A2B", "#C4530E", 4))
    # ear tufts
    svg.add(path("M70,96 L58,30 L118,70 Z", body, dark, 5))
    svg.add(path("M230,96 L242,30 L182,70 Z", body, dark, 5))
    # body
    svg.add(path("M150,52 C232,52 262,120 258,200 C254,278 210,316 150,316 C90,316 46,278 42,200 "
                 "C38,120 68,52 150,52 Z", body, dark, 5))
    # wings
    svg.add(path("M50,170 Q20,230 64,282 Q84,240 76,186 Z", "#7447D8", dark, 4))
    svg.add(path("M250,170 Q280,230 236,282 Q216,240 224,186 Z", "#7447D8", dark, 4))
    # belly with feather scallops
    svg.add(ellipse(150, 236, 70, 70, belly))
    for row, y in enumerate((206, 232, 258)):
        for i in range(3 - (row == 2)):
            x = 118 + i * 32 + (16 if row == 2 else 0)
            svg.add(path(f"M{x - 12},{y} Q{x},{y + 14} {x + 12},{y}", "none", "#E0AE66", 4))
    # face disc
    svg.add(path("M150,92 C196,80 232,108 226,146 C220,176 186,184 150,170 C114,184 80,176 74,146 "
                 "C68,108 104,80 150,92 Z", "#EEE4FF", dark, 4))
    # eyes behind glasses
    for x in (114, 186):
        svg.add(circle(x, 134, 30, WHITE, dark, 4))
        svg.add(circle(x + 4, 138, 15, INK))
        svg.add(circle(x + 9, 131, 6, WHITE))
        svg.add(circle(x - 2, 144, 3, WHITE))
        svg.add(circle(x, 134, 36, "none", "#FFB300", 6))
    svg.add(path("M146,128 Q150,122 154,128", "none", "#FFB300", 6))
    # brows (friendly)
    svg.add(path("M90,92 Q112,80 132,94", "none", dark, 6))
    svg.add(path("M168,94 Q188,80 210,92", "none", dark, 6))
    # beak
    svg.add(path("M138,160 Q150,152 162,160 L150,184 Z", svg.lin([(0, "#FFD23F"), (1, "#FF8A2B")]), "#C4530E", 4))
    # cheeks
    svg.add(ellipse(88, 170, 14, 8, "#FF8FBD", 'opacity="0.6"'))
    svg.add(ellipse(212, 170, 14, 8, "#FF8FBD", 'opacity="0.6"'))
    # scarf
    svg.add(path("M84,192 Q150,220 216,192 L220,208 Q150,238 80,208 Z", "#F4414A", "#A8142A", 4))
    svg.add(path("M186,212 L198,262 L174,258 L170,214 Z", "#F4414A", "#A8142A", 4))
    svg.add(path("M102,200 Q150,220 198,200", "none", WHITE, 4, 'opacity="0.5"'))
    # highlight on the head
    svg.add(ellipse(112, 74, 26, 10, WHITE, 'opacity="0.35" transform="rotate(-15 112 74)"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    for look in ("normal", "green", "gray"):
        for part in ("closed", "open", "body", "close", "lid_open", "top"):
            save(chest(look, part), f"Chest/{look}_{part}")
    for kind in CHEST_KINDS:
        for part in ("closed", "open"):
            save(chest(kind, part), f"Chest/{kind}_{part}")
    for state in ("locked", "current", "passed"):
        save(map_node(state), f"Map/node_{state}")
    save(guide_hand(), "Common/guide_hand")
    save(guide_ring(), "Common/guide_ring")
    save(narrator(), "Common/narrator")
    return names
