"""Shared drawing helpers and the palette of docs/art.md, for the generated picture families.

The SVG loader of the player draws paths, basic shapes, linear and radial gradients and opacity; it has no
text, filters, clip paths or <use>. Everything here sticks to that: soft shadows are translucent shapes or
radial gradients, highlights are white gradients, letters are glyph outlines taken from the display font.
"""
import math
import os

# Palette: name -> (light, base, dark). Outlines and lips use "dark", fills run light -> base.
PALETTE = {
    "green": ("#9BEA5A", "#5CC93B", "#2F8A1E"),
    "blue": ("#7FD3FF", "#2F9BF0", "#1A5FB4"),
    "orange": ("#FFC06A", "#FF8A2B", "#C4530E"),
    "purple": ("#C7A6FF", "#8E62F0", "#5331B0"),
    "grey": ("#E3E7EC", "#B7BFCA", "#7E8794"),
    "red": ("#FF8C8C", "#F4414A", "#A8142A"),
    "yellow": ("#FFF08A", "#FFD23F", "#D68F00"),
    "pink": ("#FFB3CF", "#FF5C93", "#C22463"),
    "teal": ("#8FF0E0", "#25C9B0", "#0E7F70"),
    "cream": ("#FFFDF6", "#FFF1D6", "#E0AE66"),
    "wood": ("#E8A765", "#B96B30", "#6E3A14"),
}
INK = "#2A3A66"  # text and fine lines on light ground
WHITE = "#FFFFFF"
SHADOW = "#1B2346"  # soft shadow colour, always used translucent

DISPLAY_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


class Svg:
    """One picture: defs (gradients) plus body, written with a viewBox of w x h."""

    def __init__(self, w, h, border=None):
        self.w, self.h, self.border = w, h, border
        self.defs, self.body, self._ids = [], [], 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        """Linear gradient; stops are (offset, colour[, opacity]). user=(x1,y1,x2,y2) in viewBox units."""
        gid = self.uid("g")
        if user:
            a = f'gradientUnits="userSpaceOnUse" x1="{user[0]}" y1="{user[1]}" x2="{user[2]}" y2="{user[3]}"'
        else:
            a = f'x1="{_pc(x1)}" y1="{_pc(y1)}" x2="{_pc(x2)}" y2="{_pc(y2)}"'
        self.defs.append(f'<linearGradient id="{gid}" {a}>{_stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=None):
        gid = self.uid("r")
        if user:
            a = f'gradientUnits="userSpaceOnUse" cx="{user[0]}" cy="{user[1]}" r="{user[2]}"'
        else:
            a = f'cx="{_pc(cx)}" cy="{_pc(cy)}" r="{_pc(r)}"'
        self.defs.append(f'<radialGradient id="{gid}" {a}>{_stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def add(self, s):
        self.body.append(s)
        return self

    def text(self):
        b = f' data-border="{" ".join(str(v) for v in self.border)}"' if self.border else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"{b}>\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")

    def save(self, root, name):
        path = os.path.join(root, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())


def _pc(v):
    # bounding-box gradient coordinates as percentages: the loader reads bare fractions as pixels
    return f"{v * 100:g}%"


def _stops(stops):
    out = []
    for s in stops:
        op = f' stop-opacity="{s[2]}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{s[0]}" stop-color="{s[1]}"{op}/>')
    return "".join(out)


def rrect(x, y, w, h, r, fill, stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" ry="{r:g}" fill="{fill}"{st} {extra}/>'


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"{st} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}" {extra}/>'


def path(d, fill, stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st} {extra}/>'


def soft_shadow(svg, cx, cy, rx, ry, strength=0.28):
    """A blurred contact shadow: a radial gradient from translucent shadow to nothing."""
    g = svg.rad([(0, SHADOW, strength), (0.6, SHADOW, strength * 0.45), (1, SHADOW, 0)])
    return ellipse(cx, cy, rx, ry, g)


def glossy_rect(svg, x, y, w, h, r, colour, lip=None, outline=4):
    """The house button/tile body: drop shadow, darker lip below, gradient face, outline, top gloss."""
    light, base, dark = PALETTE[colour] if isinstance(colour, str) else colour
    lip = h * 0.08 if lip is None else lip
    out = []
    out.append(rrect(x + 2, y + lip + 4, w - 4, h - lip, r, SHADOW, extra='opacity="0.18"'))
    out.append(rrect(x, y + lip, w, h - lip, r, dark))
    face = svg.lin([(0, light), (0.55, base), (1, base)])
    out.append(rrect(x, y, w, h - lip, r, face, dark, outline))
    gl = svg.lin([(0, WHITE, 0.85), (1, WHITE, 0.12)])
    gh = (h - lip) * 0.42
    out.append(rrect(x + outline + r * 0.35, y + outline + 2, w - 2 * outline - r * 0.7, gh, min(r, gh / 2), gl))
    out.append(ellipse(x + r * 0.75, y + (h - lip) * 0.28, max(3, r * 0.18), max(2, r * 0.11), WHITE,
                       'opacity="0.85"'))
    return "\n".join(out)


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(pts, rad):
    """Closed path through pts with corners rounded by quadratic curves of size rad."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        k1, k2 = min(rad, l1 / 2) / l1, min(rad, l2 / 2) / l2
        a = (p1[0] + v1[0] * k1, p1[1] + v1[1] * k1)
        b = (p1[0] + v2[0] * k2, p1[1] + v2[1] * k2)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.1f},{a[1]:.1f}")
        d.append(f"Q{p1[0]:.1f},{p1[1]:.1f} {b[0]:.1f},{b[1]:.1f}")
    return " ".join(d) + " Z"


class Glyphs:
    """Outlines of the display font as SVG path data, placed by size and centre."""

    def __init__(self, font_path=DISPLAY_FONT):
        from fontTools.ttLib import TTFont
        self.font = TTFont(font_path)
        self.gs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upm = self.font["head"].unitsPerEm
        os2 = self.font["OS/2"]
        self.cap = getattr(os2, "sCapHeight", 0) or self.upm * 0.7

    def _glyph(self, ch):
        return self.gs[self.cmap[ord(ch)]]

    def advance(self, ch):
        return self._glyph(ch).width

    def text_path(self, text, cx, baseline, size, spacing=0.0):
        """Path data of text, centred on cx, baseline at y, font size size (em) in viewBox units."""
        from fontTools.pens.svgPathPen import SVGPathPen
        from fontTools.pens.transformPen import TransformPen
        s = size / self.upm
        total = sum(self.advance(c) for c in text) + spacing * self.upm * (len(text) - 1)
        x = cx / s - total / 2
        parts = []
        for c in text:
            pen = SVGPathPen(self.gs)
            tp = TransformPen(pen, (s, 0, 0, -s, x * s, baseline))
            self._glyph(c).draw(tp)
            parts.append(pen.getCommands())
            x += self.advance(c) + spacing * self.upm
        return " ".join(parts)

    def cap_height(self, size):
        return self.cap * size / self.upm
