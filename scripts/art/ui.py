"""Stretchable UI pieces: buttons, panels, ribbons, bars, badges and the framework's overlays."""
import math

from kit import (INK, PALETTE, SHADOW, WHITE, Svg, circle, ellipse, glossy_rect, path, rrect, soft_shadow)

BUTTON_COLOURS = ["green", "blue", "orange", "purple", "grey"]


def button(colour):
    # 220 x 110, radius 34; the border keeps the rounded ends and the lip whole when stretched
    svg = Svg(220, 110, border=(48, 50, 48, 56))
    svg.add(glossy_rect(svg, 4, 4, 212, 100, 34, colour, lip=9, outline=4))
    return svg


def button_round(colour):
    svg = Svg(120, 124)
    light, base, dark = PALETTE[colour]
    svg.add(soft_shadow(svg, 60, 112, 50, 10))
    svg.add(circle(60, 64, 54, dark))
    face = svg.lin([(0, light), (0.6, base), (1, base)])
    svg.add(circle(60, 58, 54, face, dark, 4))
    gl = svg.lin([(0, WHITE, 0.8), (1, WHITE, 0.05)])
    svg.add(ellipse(60, 36, 38, 22, gl))
    return svg


def close_button():
    svg = button_round("red")
    d = "M40,38 L80,78 M80,38 L40,78"
    svg.add(path(d, "none", PALETTE["red"][2], 20, 'transform="translate(0,3)"'))
    svg.add(path(d, "none", WHITE, 14))
    return svg


def panel():
    # the pop-up card: white frame, warm cream face, soft drop shadow
    svg = Svg(240, 240, border=(64, 64, 64, 72))
    svg.add(rrect(6, 14, 228, 222, 48, SHADOW, extra='opacity="0.22"'))
    frame = svg.lin([(0, "#FFFFFF"), (1, "#FFE7BE")])
    svg.add(rrect(4, 4, 232, 224, 48, frame, PALETTE["cream"][2], 5))
    face = svg.lin([(0, "#FFFCF3"), (1, "#FFF0D2")])
    svg.add(rrect(20, 20, 200, 192, 34, face, "#F3D7A6", 3))
    svg.add(rrect(30, 26, 180, 28, 14, WHITE, extra='opacity="0.55"'))
    return svg


def panel_inner():
    # an inset well inside a panel (lists, prize rows)
    svg = Svg(120, 120, border=(30, 32, 30, 30))
    svg.add(rrect(2, 2, 116, 116, 26, "#F6DDB3"))
    well = svg.lin([(0, "#EFD2A2"), (0.2, "#FBEBD0"), (1, "#FFF6E6")])
    svg.add(rrect(2, 5, 116, 113, 26, well, "#E6BF85", 3))
    return svg


def panel_dark():
    # the translucent navy panel used for tips and the top banner
    svg = Svg(200, 120, border=(50, 46, 50, 54))
    svg.add(rrect(4, 12, 192, 104, 40, SHADOW, extra='opacity="0.25"'))
    face = svg.lin([(0, "#4A5FB0", 0.96), (1, "#2A3A7E", 0.96)])
    svg.add(rrect(4, 4, 192, 104, 40, face, "#9FB4FF", 4))
    gl = svg.lin([(0, WHITE, 0.35), (1, WHITE, 0)])
    svg.add(rrect(18, 10, 164, 36, 18, gl))
    return svg


def ribbon(colour):
    # a title ribbon with folded tails; stretches in the middle only
    light, base, dark = PALETTE[colour]
    svg = Svg(360, 120, border=(110, 20, 110, 40))
    svg.add(ellipse(180, 108, 170, 10, SHADOW, 'opacity="0.15"'))
    tail = svg.lin([(0, base), (1, dark)])
    svg.add(path("M8,40 L78,40 L78,100 L8,100 L34,70 Z", tail, dark, 4))
    svg.add(path("M352,40 L282,40 L282,100 L352,100 L326,70 Z", tail, dark, 4))
    svg.add(path("M62,90 L92,104 L92,90 Z", dark))
    svg.add(path("M298,90 L268,104 L268,90 Z", dark))
    face = svg.lin([(0, light), (0.55, base), (1, base)])
    svg.add(path("M60,14 Q180,4 300,14 L300,90 Q180,80 60,90 Z", face, dark, 4))
    svg.add(path("M72,22 Q180,13 288,22 L288,40 Q180,32 72,40 Z", WHITE, extra='opacity="0.35"'))
    return svg


def progress_bg():
    svg = Svg(200, 48, border=(26, 23, 26, 24))
    svg.add(rrect(2, 5, 196, 42, 21, WHITE, extra='opacity="0.6"'))
    track = svg.lin([(0, "#2C3A6E"), (1, "#4A5A94")])
    svg.add(rrect(2, 2, 196, 42, 21, track, "#1E2A55", 3))
    return svg


def progress_fill(colour="yellow"):
    light, base, dark = PALETTE[colour]
    svg = Svg(200, 36, border=(18, 17, 18, 18))
    face = svg.lin([(0, light), (0.6, base), (1, dark)])
    svg.add(rrect(2, 2, 196, 32, 15, face))
    svg.add(rrect(10, 6, 180, 9, 4.5, WHITE, extra='opacity="0.55"'))
    return svg


def badge_red():
    svg = Svg(64, 64)
    svg.add(circle(32, 35, 27, SHADOW, extra='opacity="0.25"'))
    face = svg.rad([(0, "#FF8C8C"), (0.7, "#F4414A"), (1, "#C81E2E")], cx=0.4, cy=0.35, r=0.7)
    svg.add(circle(32, 31, 26, face, WHITE, 5))
    svg.add(ellipse(25, 22, 9, 5, WHITE, 'opacity="0.7"'))
    return svg


def loading_figure():
    # eight dots on a ring, brightest first; the mask spins the object
    svg = Svg(160, 160)
    colours = ["#FFD23F", "#FF8A2B", "#FF5C93", "#8E62F0", "#2F9BF0", "#25C9B0", "#5CC93B", "#FFF08A"]
    for i, c in enumerate(colours):
        a = math.radians(-90 + i * 45)
        x, y = 80 + 48 * math.cos(a), 80 + 48 * math.sin(a)
        r = 15 - i * 1.1
        svg.add(circle(x, y, r, c, WHITE, 3, f'opacity="{1 - i * 0.08:.2f}"'))
        svg.add(circle(x - r * 0.3, y - r * 0.35, r * 0.3, WHITE, extra='opacity="0.7"'))
    return svg


def capture_flash():
    # the white flash over a screenshot: bright centre, slightly soft edges
    svg = Svg(108, 192)
    g = svg.rad([(0, WHITE, 1), (0.7, WHITE, 0.95), (1, "#FFF8E0", 0.85)], user=(54, 96, 110))
    svg.add(f'<rect width="108" height="192" fill="{g}"/>')
    return svg


def word_slot(filled):
    # one cell of the typed-word row
    svg = Svg(80, 96)
    if filled:
        svg.add(rrect(6, 10, 68, 80, 18, SHADOW, extra='opacity="0.18"'))
        face = svg.lin([(0, "#FFFFFF"), (1, "#E9F3FF")])
        svg.add(rrect(6, 6, 68, 80, 18, face, "#9CC3EE", 3))
    else:
        svg.add(rrect(6, 6, 68, 80, 18, WHITE, extra='opacity="0.35"'))
        svg.add(rrect(6, 6, 68, 80, 18, "none", WHITE, 3, 'opacity="0.8" stroke-dasharray="10 8"'))
    svg.add(rrect(18, 74, 44, 5, 2.5, INK, extra='opacity="0.25"'))
    return svg


def word_row():
    # the tray the typed letters sit on
    svg = Svg(240, 120, border=(56, 54, 56, 62))
    svg.add(rrect(4, 14, 232, 100, 46, SHADOW, extra='opacity="0.18"'))
    face = svg.lin([(0, "#FFFFFF", 0.9), (1, "#E4F1FF", 0.9)])
    svg.add(rrect(4, 6, 232, 100, 46, face, "#FFFFFF", 5))
    svg.add(rrect(20, 80, 200, 10, 5, "#9CC3EE", extra='opacity="0.45"'))
    return svg


def build(root, glyphs):
    names = []

    def save(svg, name):
        svg.save(root, name)
        names.append(name)

    for c in BUTTON_COLOURS:
        save(button(c), f"Common/btn_{c}")
        save(button_round(c), f"Common/btn_round_{c}")
    save(close_button(), "Common/btn_close")
    save(panel(), "Common/panel")
    save(panel_inner(), "Common/panel_inner")
    save(panel_dark(), "Common/panel_dark")
    for c in ["red", "blue", "green", "purple"]:
        save(ribbon(c), f"Common/ribbon_{c}")
    save(progress_bg(), "Common/progress_bg")
    save(progress_fill("yellow"), "Common/progress_fill")
    save(progress_fill("green"), "Common/progress_fill_green")
    save(badge_red(), "Common/badge_red")
    save(loading_figure(), "Common/loading")
    save(capture_flash(), "Common/capture_flash")
    save(word_slot(False), "Letter/slot_empty")
    save(word_slot(True), "Letter/slot_filled")
    save(word_row(), "Letter/word_row")
    return names
