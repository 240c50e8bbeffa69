"""Drawings of the builder, as SVG text: colour blobs, figures, the cards no icon fits, hexagons, cups.

Flat style to match the Fluent Emoji Flat icons: plain fills, one soft highlight, one darker side, no outlines
except the grey rim of the white blob. Every drawing is on a 256 x 256 view box unless it says otherwise."""
import math

import animals

HONEY = "#FFBA00"
HONEY_DARK = "#E59400"
HONEY_LIGHT = "#FFE082"
INK = "#6B3A00"  # dark honey-brown for glyphs on light buttons


def luminance(hex_colour):
    """Relative luminance of an sRGB colour '#RRGGBB'."""
    channels = [int(hex_colour.lstrip("#")[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    """Contrast ratio of two colours (1 to 21): 4.5 suits text, 3 large bold text and glyphs."""
    high, low = sorted([luminance(a), luminance(b)], reverse=True)
    return (high + 0.05) / (low + 0.05)


def glyph_colour(background):
    """White on a deep button, dark ink on a light one: whichever stands out more."""
    return "#FFFFFF" if contrast("#FFFFFF", background) >= contrast(INK, background) else INK


def svg(body, w=256, h=256, vw=None, vh=None, defs=""):
    vw = vw or w
    vh = vh or h
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {vw} {vh}"><defs>{defs}</defs>{body}</svg>')


def shade(hex_colour, factor):
    """Lighter (factor > 1) or darker (< 1) version of #RRGGBB."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor >= 1:
        t = factor - 1
        r, g, b = (round(c + (255 - c) * t) for c in (r, g, b))
    else:
        r, g, b = (round(c * factor) for c in (r, g, b))
    return "#%02X%02X%02X" % tuple(max(0, min(255, c)) for c in (r, g, b))


def hex_points(cx, cy, r, flat_top=False):
    start = 0 if flat_top else 30
    pts = []
    for i in range(6):
        a = math.radians(start + 60 * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon(pts, radius):
    """Path of a polygon with rounded corners."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(f"{'M' if i == 0 else 'L'}{a[0]:.2f},{a[1]:.2f} Q{p1[0]:.2f},{p1[1]:.2f} {b[0]:.2f},{b[1]:.2f}")
    return " ".join(d) + " Z"


def hexagon_path(cx, cy, r, corner=None, flat_top=False):
    return rounded_polygon(hex_points(cx, cy, r, flat_top), corner if corner is not None else r * 0.18)


# ---------------------------------------------------------------- colours


def blob(colour):
    """A soft paint blob of one colour; the white one gets a grey rim so it shows on white cards."""
    d = ("M128,28 C176,26 224,52 228,104 C232,150 214,196 170,218 C132,238 84,232 56,206 "
         "C28,180 22,134 34,98 C46,60 84,30 128,28 Z")
    rim = 'stroke="#BDBDBD" stroke-width="7"' if colour.upper() == "#FFFFFF" else ""
    dark = shade(colour, 0.82) if colour.upper() != "#212121" else "#000000"
    light = shade(colour, 1.45) if colour.upper() not in ("#FFFFFF",) else "#FFFFFF"
    body = (f'<path d="{d}" fill="{colour}" {rim}/>'
            f'<path d="M60,190 C96,224 150,226 186,204 C206,190 220,168 226,140 C214,188 170,222 122,222 '
            f'C96,222 74,210 60,190 Z" fill="{dark}" opacity="0.55"/>'
            f'<ellipse cx="92" cy="84" rx="30" ry="18" transform="rotate(-30 92 84)" fill="{light}" opacity="0.7"/>'
            f'<circle cx="132" cy="64" r="8" fill="{light}" opacity="0.7"/>')
    if colour.upper() == "#FFFFFF":
        body = body.replace(f'fill="{dark}" opacity="0.55"', 'fill="#E0E0E0" opacity="0.8"')
    return svg(body)


def _ramp(*colours):
    """feComponentTransfer tables that carry grey 0..1 through the given colours, dark to light."""
    channels = [[int(c[i:i + 2], 16) / 255 for c in colours] for i in (1, 3, 5)]
    return "".join(f'<feFunc{name} type="table" tableValues="{" ".join(f"{v:.3f}" for v in values)}"/>'
                   for name, values in zip("RGB", channels))


# The tones of the thing drawn on a colour blob, as shades of the blob's own colour (dark, middle, light): far
# enough from the blob for the thing's shape to show under every kind of colour vision, near enough that the
# card is still all one colour. White and black have no shades of their own: greys stand in.
CUE_TONES = (0.42, 0.74, 1.45)
CUE_GREYS = {"#FFFFFF": ("#5E5E5E", "#A8A8A8", "#F4F4F4"), "#212121": ("#000000", "#5A5A5A", "#A0A0A0"),
             "#9E9E9E": ("#3A3A3A", "#6A6A6A", "#E6E6E6")}


def blob_with_cue(colour, cue_group):
    """A colour blob with a thing typical of that colour drawn on it in the blob's own tones (a red strawberry,
    a yellow chick...): a child who cannot tell two colours apart can still tell the two cards apart and name
    them. cue_group is the thing as an SVG group on a 256 view box."""
    tones = CUE_GREYS.get(colour.upper()) or tuple(shade(colour, t) for t in CUE_TONES)
    plain = blob(colour)
    start = plain.index("</defs>") + len("</defs>")
    # The thing in the blob's tones, with a thin rim of the darkest tone round it so its outline reads.
    defs = ('<filter id="cue" x="-0.1" y="-0.1" width="1.2" height="1.2" color-interpolation-filters="sRGB">'
            '<feColorMatrix in="SourceGraphic" type="saturate" values="0" result="grey"/>'
            f'<feComponentTransfer in="grey" result="toned">{_ramp(*tones)}</feComponentTransfer>'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="5" result="wide"/>'
            f'<feFlood flood-color="{tones[0]}" flood-opacity="0.8"/>'
            '<feComposite operator="in" in2="wide" result="rim"/>'
            '<feMerge><feMergeNode in="rim"/><feMergeNode in="toned"/></feMerge></filter>')
    thing = f'<g transform="translate(52 58) scale(0.6)" filter="url(#cue)">{cue_group}</g>'
    return svg(plain[start:plain.rindex("</svg>")] + thing, defs=defs)


# ---------------------------------------------------------------- figures


def _grad(gid, c1, c2, x2="1", y2="0"):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')


def shape(name):
    c = {"square": "#FFB300", "circle": "#EF5350", "triangle": "#66BB6A", "rectangle": "#42A5F5",
         "oval": "#AB47BC", "rhombus": "#26C6DA", "ring": "#EC407A", "cone": "#FF8A65", "pyramid": "#FFCA28",
         "cylinder": "#9CCC65", "cube": "#5C9CE6", "sphere": "#F06292"}[name]
    hi = shade(c, 1.35)
    dk = shade(c, 0.78)
    defs = ""
    if name == "square":
        body = f'<path d="{rounded_polygon([(40, 40), (216, 40), (216, 216), (40, 216)], 18)}" fill="{c}"/>'
    elif name == "circle":
        # flat: a plain disc with a rim, no shine, so it never reads as the ball of the sphere
        body = f'<circle cx="128" cy="128" r="94" fill="{c}" stroke="{dk}" stroke-width="10"/>'
    elif name == "triangle":
        body = f'<path d="{rounded_polygon([(128, 30), (230, 212), (26, 212)], 16)}" fill="{c}"/>'
    elif name == "rectangle":
        body = f'<path d="{rounded_polygon([(18, 70), (238, 70), (238, 186), (18, 186)], 14)}" fill="{c}"/>'
    elif name == "oval":
        body = f'<ellipse cx="128" cy="128" rx="110" ry="70" fill="{c}"/>'
    elif name == "rhombus":
        body = f'<path d="{rounded_polygon([(128, 22), (218, 128), (128, 234), (38, 128)], 14)}" fill="{c}"/>'
    elif name == "ring":
        body = (f'<path fill-rule="evenodd" fill="{c}" d="M128,30 a98,98 0 1,0 0.01,0 Z '
                f'M128,82 a46,46 0 1,1 -0.01,0 Z"/>')
    elif name == "cone":
        defs = _grad("g", dk, hi)
        body = (f'<path d="M128,22 L216,196 A88,28 0 0,1 40,196 Z" fill="url(#g)"/>'
                f'<ellipse cx="128" cy="196" rx="88" ry="28" fill="{dk}" opacity="0.35"/>'
                f'<path d="M128,22 L216,196 A88,28 0 0,1 40,196 Z" fill="none"/>')
    elif name == "pyramid":
        body = (f'<path d="{rounded_polygon([(128, 28), (150, 216), (30, 190)], 8)}" fill="{hi}"/>'
                f'<path d="{rounded_polygon([(128, 28), (226, 186), (150, 216)], 8)}" fill="{dk}"/>')
    elif name == "cylinder":
        defs = _grad("g", dk, hi)
        body = (f'<path d="M52,62 L52,194 A76,26 0 0,0 204,194 L204,62 Z" fill="url(#g)"/>'
                f'<ellipse cx="128" cy="62" rx="76" ry="26" fill="{hi}"/>')
    elif name == "cube":
        body = (f'<path d="M128,30 L218,74 L128,118 L38,74 Z" fill="{hi}"/>'
                f'<path d="M38,74 L128,118 L128,228 L38,184 Z" fill="{c}"/>'
                f'<path d="M218,74 L128,118 L128,228 L218,184 Z" fill="{dk}"/>')
    elif name == "sphere":
        defs = (f'<radialGradient id="g" cx="0.36" cy="0.32" r="0.75"><stop offset="0" stop-color="{shade(c, 1.6)}"/>'
                f'<stop offset="0.55" stop-color="{c}"/><stop offset="1" stop-color="{dk}"/></radialGradient>')
        # a ball: shaded, standing on its shadow, with an equator and a meridian curving round it
        body = (f'<ellipse cx="128" cy="226" rx="70" ry="10" fill="#000" opacity="0.12"/>'
                f'<circle cx="128" cy="124" r="96" fill="url(#g)"/>'
                f'<path d="M32,124 A96,30 0 0,0 224,124" fill="none" stroke="{dk}" stroke-width="5" opacity="0.55"/>'
                f'<path d="M128,28 A34,96 0 0,0 128,220" fill="none" stroke="{dk}" stroke-width="5" opacity="0.45"/>')
    else:
        raise ValueError(f"unknown figure {name}")
    if name in ("square", "triangle", "rectangle", "oval", "rhombus", "ring"):
        body += f'<ellipse cx="86" cy="80" rx="22" ry="12" transform="rotate(-35 86 80)" fill="#FFFFFF" opacity="0.35"/>' \
            if name not in ("rectangle", "oval", "ring") else \
            f'<ellipse cx="70" cy="{100 if name != "ring" else 70}" rx="22" ry="10" transform="rotate(-25 70 100)" fill="#FFFFFF" opacity="0.35"/>'
    return svg(body, defs=defs)


# ---------------------------------------------------------------- drawn cards


def _leaf(x, y, angle, length=46, width=20, colour="#6DBE45"):
    return (f'<path transform="translate({x} {y}) rotate({angle})" fill="{colour}" '
            f'd="M0,0 C{width},{-length * 0.3} {width},{-length * 0.75} 0,{-length} '
            f'C{-width},{-length * 0.75} {-width},{-length * 0.3} 0,0 Z"/>')


def _berry(x, y, r, colour, shine=True):
    s = f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}"/>'
    if shine:
        s += f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.38:.1f}" r="{r * 0.25:.1f}" fill="#FFFFFF" opacity="0.55"/>'
    return s


def _drupelets(cx, cy, colour, top_colour="#5BAA3B"):
    """A raspberry-like cone of little round drupelets with a green cap."""
    dark = shade(colour, 0.8)
    out = [f'<path d="M60,96 C60,190 110,232 128,232 C146,232 196,190 196,96 Z" fill="{dark}"/>']
    rows = [(100, 6, 62), (126, 6, 60), (152, 5, 52), (178, 4, 42), (204, 3, 28)]
    for y, n, half in rows:
        for i in range(n):
            x = cx - half + (2 * half) * (i / (n - 1) if n > 1 else 0.5)
            out.append(_berry(x, y + cy - 128, 16, colour))
    out.append(f'<path d="M128,92 L96,70 L118,78 L112,50 L128,72 L144,50 L138,78 L160,70 Z" fill="{top_colour}"/>')
    out.append(f'<path d="M128,64 L128,30" stroke="{top_colour}" stroke-width="8" stroke-linecap="round"/>')
    return "".join(out)


def _stem(d, colour="#6D8B3A", width=6):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>'


def drawing(name):
    b = []
    if name == "raspberry":
        b.append(_drupelets(128, 128, "#E8336B"))
    elif name == "blackberry":
        # two bumpy oblong berries hanging from a thorny bramble with a leaf: not the one red cone
        b.append(_stem("M40,40 C90,52 130,70 150,110 M150,110 C146,120 132,128 116,134 M150,110 C170,114 182,120 188,128",
                       "#7B4A3A", 7))
        for x, y, a in [(70, 48, 70), (112, 62, 60), (146, 96, 40)]:
            b.append(f'<path transform="translate({x} {y}) rotate({a})" d="M0,-4 L-6,-14 L4,-6 Z" fill="#7B4A3A"/>')
        b.append('<path d="M58,56 C30,90 44,132 96,138 C108,100 96,70 58,56 Z" fill="#4E8F2E"/>'
                 '<path d="M60,60 C72,86 84,110 94,134" stroke="#A5D67D" stroke-width="4" fill="none"/>')
        for cx, cy, k in [(112, 182, 1.0), (188, 178, 0.85)]:
            # the drupelets make the outline
            b.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{30 * k:.0f}" ry="{40 * k:.0f}" fill="#1E1230"/>')
            for dy, n, half in [(-36, 3, 16), (-18, 4, 26), (0, 4, 30), (18, 4, 26), (36, 3, 16)]:
                for i in range(n):
                    x = cx + (-half + 2 * half * i / (n - 1)) * k
                    b.append(_berry(round(x, 1), round(cy + dy * k, 1), round(13 * k, 1), "#3F2A63"))
            b.append(f'<path d="M{cx - 16 * k:.0f},{cy - 44 * k:.0f} L{cx},{cy - 58 * k:.0f} L{cx + 16 * k:.0f},'
                     f'{cy - 44 * k:.0f} Z" fill="#4E8F2E"/>')
    elif name == "currant":
        b.append(_stem("M60,40 C110,46 150,60 200,96"))
        b.append(_leaf(70, 44, -60, 60, 26))
        for x, y in [(96, 92), (130, 110), (164, 132), (110, 140), (146, 164), (186, 176), (126, 196), (86, 150)]:
            b.append(_stem(f"M{x},{y} L{x + (140 - x) * 0.2:.0f},{y - 30}", width=3))
        for x, y in [(96, 92), (130, 110), (164, 132), (110, 140), (146, 164), (186, 176), (126, 196), (86, 150)]:
            b.append(_berry(x, y, 21, "#3B2A5A"))  # black currant on its hanging strand, apart from red viburnum
    elif name == "gooseberry":
        for x, y, a in [(88, 150, -14), (168, 146, 16), (128, 186, 0)]:
            b.append(f'<g transform="rotate({a} {x} {y})"><ellipse cx="{x}" cy="{y}" rx="46" ry="54" fill="#9CCC65"/>'
                     f'<path d="M{x},{y - 50} C{x - 20},{y - 20} {x - 20},{y + 20} {x},{y + 52} M{x},{y - 50} '
                     f'C{x + 20},{y - 20} {x + 20},{y + 20} {x},{y + 52} M{x},{y - 52} L{x},{y + 52}" '
                     f'fill="none" stroke="#DCEDC8" stroke-width="4"/>'
                     f'<ellipse cx="{x - 18}" cy="{y - 22}" rx="10" ry="14" fill="#FFFFFF" opacity="0.4"/>'
                     f'<path d="M{x},{y - 54} L{x - 4},{y - 72}" stroke="#6D4C41" stroke-width="5" stroke-linecap="round"/></g>')
        b.append(_leaf(128, 96, 0, 64, 30))
    elif name == "barberry":
        b.append(_stem("M40,60 C90,80 150,90 220,70", "#8D6E63", 7))
        b.append(_leaf(70, 70, -30, 44, 16))
        b.append(_leaf(180, 78, 30, 44, 16))
        for x, y, a in [(80, 130, 10), (110, 150, -5), (140, 140, 8), (170, 150, -10), (96, 190, 4), (128, 196, -6),
                        (160, 190, 6), (112, 232, 0), (146, 230, 0)]:
            b.append(_stem(f"M{x},{y - 20} L{(x + 128) / 2:.0f},80", "#8D6E63", 3))
        for x, y, a in [(80, 130, 10), (110, 150, -5), (140, 140, 8), (170, 150, -10), (96, 190, 4), (128, 196, -6),
                        (160, 190, 6), (112, 232, 0), (146, 230, 0)]:
            b.append(f'<ellipse cx="{x}" cy="{y}" rx="12" ry="22" transform="rotate({a} {x} {y})" fill="#D81B60"/>'
                     f'<ellipse cx="{x - 4}" cy="{y - 8}" rx="3" ry="7" fill="#FFFFFF" opacity="0.5"/>')
    elif name == "viburnum":
        b.append(_leaf(70, 120, -70, 80, 40, "#4CAF50"))
        b.append(_leaf(186, 120, 70, 80, 40, "#43A047"))
        b.append(_stem("M128,40 L128,100 M128,100 L90,140 M128,100 L166,140 M128,100 L128,150", "#795548", 5))
        for x, y in [(128, 118), (98, 136), (158, 136), (80, 166), (112, 160), (144, 160), (176, 166), (96, 194),
                     (128, 190), (160, 194), (112, 220), (144, 220)]:
            b.append(_berry(x, y, 20, "#E8202A"))
    elif name == "sea-buckthorn":
        b.append(_stem("M40,226 C90,170 150,100 220,30", "#8D6E63", 8))
        for i, (x, y) in enumerate([(60, 200), (86, 172), (112, 146), (138, 118), (164, 92), (190, 64)]):
            b.append(_leaf(x + 10, y - 10, -60 if i % 2 else 60, 56, 9, "#8DA87A"))
        for x, y in [(72, 206), (92, 188), (60, 180), (104, 164), (124, 150), (94, 146), (136, 128), (154, 112),
                     (126, 110), (166, 92), (184, 76), (156, 72), (118, 180), (146, 140), (176, 104)]:
            b.append(_berry(x, y, 14, "#FF9800"))
    elif name == "dog-rose":
        b.append(_stem("M128,40 C120,80 100,120 90,150 M128,40 C140,90 160,120 170,140", "#6D8B3A", 6))
        b.append(_leaf(128, 60, -50, 50, 20))
        for x, y, a in [(84, 176, -12), (172, 168, 14)]:
            b.append(f'<g transform="rotate({a} {x} {y})"><ellipse cx="{x}" cy="{y}" rx="40" ry="54" fill="#E64A19"/>'
                     f'<ellipse cx="{x - 14}" cy="{y - 16}" rx="9" ry="16" fill="#FFFFFF" opacity="0.4"/>'
                     f'<path d="M{x - 18},{y - 50} L{x - 30},{y - 76} M{x},{y - 54} L{x},{y - 82} M{x + 18},{y - 50} '
                     f'L{x + 30},{y - 76}" stroke="#3E2723" stroke-width="6" stroke-linecap="round"/></g>')
    elif name == "peony":
        b.append(_leaf(70, 200, -60, 70, 30))
        b.append(_leaf(186, 200, 60, 70, 30))
        for r, col in [(92, "#F48FB1"), (70, "#F06292"), (50, "#F8BBD0"), (30, "#F06292")]:
            n = 9 if r > 60 else 7
            for i in range(n):
                a = 2 * math.pi * i / n + r
                x, y = 128 + r * 0.55 * math.cos(a), 122 + r * 0.5 * math.sin(a)
                b.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.48:.1f}" fill="{col}"/>')
        b.append('<circle cx="128" cy="122" r="16" fill="#F8BBD0"/>')
    elif name == "poppy":
        b.append(_stem("M128,150 C124,190 130,220 126,244", "#6DBE45", 8))
        for a in (0, 90, 180, 270):
            b.append(f'<ellipse cx="128" cy="72" rx="56" ry="52" transform="rotate({a + 45} 128 120)" fill="#E53935"/>')
        for a in (0, 90, 180, 270):
            b.append(f'<ellipse cx="128" cy="84" rx="40" ry="36" transform="rotate({a} 128 120)" fill="#F44336"/>')
        b.append('<circle cx="128" cy="120" r="26" fill="#212121"/>')
        for a in range(0, 360, 45):
            x, y = 128 + 34 * math.cos(math.radians(a)), 120 + 34 * math.sin(math.radians(a))
            b.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" fill="#212121"/>')
        b.append('<circle cx="128" cy="120" r="10" fill="#7CB342"/>')
    elif name == "radish":
        b.append(_leaf(128, 96, -34, 100, 30))
        b.append(_leaf(128, 96, 32, 104, 30, "#5DAE3A"))
        b.append(_leaf(128, 96, 0, 96, 26, "#7CCB4F"))
        b.append('<path d="M118,214 C124,232 126,244 128,252 C130,244 132,232 138,214 Z" fill="#FCE4EC"/>'
                 '<circle cx="128" cy="156" r="74" fill="#E91E63"/>'
                 '<path d="M65.7,196 A74,74 0 0,0 190.3,196 C160,206 96,206 65.7,196 Z" fill="#FFF0F5"/>'
                 '<ellipse cx="98" cy="128" rx="14" ry="22" transform="rotate(30 98 128)" fill="#FFFFFF" opacity="0.35"/>')
    elif name == "beetroot":
        b.append(_leaf(128, 104, -28, 92, 28, "#558B2F"))
        b.append(_leaf(128, 104, 24, 96, 28, "#689F38"))
        b.append(_stem("M128,104 L102,40 M128,104 L156,36", "#AD1457", 5))
        b.append('<path d="M128,100 C190,100 206,160 176,200 C160,222 140,226 130,250 C124,228 100,222 84,200 '
                 'C52,160 66,100 128,100 Z" fill="#8E1B4D"/>'
                 '<ellipse cx="104" cy="140" rx="12" ry="22" transform="rotate(25 104 140)" fill="#FFFFFF" opacity="0.25"/>'
                 '<path d="M96,170 C110,176 130,176 150,168 M104,196 C118,200 136,200 152,194" fill="none" '
                 'stroke="#6A1039" stroke-width="4" stroke-linecap="round"/>')
    elif name == "mandarin":
        b.append('<ellipse cx="116" cy="140" rx="92" ry="76" fill="#FF7A00"/>'
                 '<ellipse cx="86" cy="112" rx="22" ry="13" transform="rotate(-25 86 112)" fill="#FFFFFF" opacity="0.35"/>'
                 '<circle cx="116" cy="70" r="7" fill="#6D4C41"/>')
        b.append(_leaf(118, 70, 55, 58, 22, "#4CAF50"))
        b.append('<path d="M178,226 C150,200 160,150 200,140 C240,150 246,200 222,226 C208,238 192,238 178,226 Z" '
                 'fill="#FFB74D" stroke="#FFE0B2" stroke-width="5"/>'
                 '<path d="M200,146 C196,180 198,206 200,232" stroke="#FFE0B2" stroke-width="4" fill="none"/>')
    elif name == "plum":
        # two oval plums with a seam and a dusty bloom on a short stalk: not the heart-shaped peach
        b.append(_stem("M150,34 C146,52 140,62 132,74", "#6D4C41", 7))
        b.append(_leaf(150, 40, 58, 60, 22, "#7CB342"))
        for cx, cy, rx, ry, a, col in [(178, 150, 56, 70, 18, "#5E35B1"), (108, 148, 66, 82, -8, "#7E57C2")]:
            b.append(f'<g transform="rotate({a} {cx} {cy})"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{col}"/>'
                     f'<path d="M{cx + rx * 0.25:.0f},{cy - ry + 4} C{cx + rx * 0.55:.0f},{cy - ry * 0.2:.0f} '
                     f'{cx + rx * 0.5:.0f},{cy + ry * 0.5:.0f} {cx + rx * 0.15:.0f},{cy + ry - 4}" fill="none" '
                     f'stroke="{shade(col, 0.75)}" stroke-width="5" stroke-linecap="round"/>'
                     f'<ellipse cx="{cx - rx * 0.4:.0f}" cy="{cy - ry * 0.35:.0f}" rx="{rx * 0.22:.0f}" ry="{ry * 0.3:.0f}" '
                     f'fill="#D1C4E9" opacity="0.55"/></g>')
    elif name == "onion":
        # a golden onion, pointed at the top with a dry tip and little roots, and a cut half showing its rings:
        # not the white garlic of cloves
        skin, line = "#D9903F", "#B26A24"
        b.append(f'<path d="M104,228 L98,244 M112,230 L112,248 M120,228 L126,244" stroke="#E8D2A8" stroke-width="4" '
                 f'stroke-linecap="round"/>'
                 f'<path d="M112,30 C106,70 36,92 34,150 C32,200 70,230 112,230 C154,230 192,200 190,150 '
                 f'C188,92 118,70 112,30 Z" fill="{skin}"/>'
                 f'<path d="M112,40 C100,90 66,130 72,222 M112,40 C124,90 158,130 152,222 M112,40 C112,100 112,160 112,228" '
                 f'fill="none" stroke="{line}" stroke-width="4" opacity="0.7"/>'
                 f'<path d="M112,30 C110,20 110,12 114,4" stroke="#A0652A" stroke-width="6" fill="none" stroke-linecap="round"/>'
                 f'<ellipse cx="70" cy="132" rx="12" ry="24" transform="rotate(20 70 132)" fill="#FFFFFF" opacity="0.3"/>')
        b.append(f'<circle cx="186" cy="186" r="60" fill="{skin}"/>')
        for r, colour in [(54, "#F6ECF2"), (44, "#E7CFE0"), (36, "#F6ECF2"), (26, "#E7CFE0"), (18, "#F6ECF2"),
                          (9, "#E7CFE0")]:
            b.append(f'<circle cx="186" cy="186" r="{r}" fill="{colour}"/>')
    elif name == "orange":
        # a round orange with a leaf, and a slice showing the wheel of its segments: not the flat little mandarin
        peel = "#FB8C00"
        b.append(f'<circle cx="106" cy="112" r="84" fill="{peel}"/>'
                 '<ellipse cx="72" cy="76" rx="22" ry="13" transform="rotate(-35 72 76)" fill="#FFFFFF" opacity="0.35"/>')
        for x, y in [(80, 120), (110, 92), (136, 130), (96, 156), (140, 72), (60, 100), (124, 170), (156, 104)]:
            b.append(f'<circle cx="{x}" cy="{y}" r="3" fill="#E67A00"/>')
        b.append('<circle cx="106" cy="30" r="6" fill="#6D4C41"/>')
        b.append(_leaf(108, 30, 50, 52, 20, "#4CAF50"))
        b.append(f'<circle cx="182" cy="182" r="66" fill="{peel}"/><circle cx="182" cy="182" r="58" fill="#FFF3E0"/>')
        for i in range(10):
            a0, a1 = math.radians(36 * i + 4), math.radians(36 * i + 32)
            b.append(f'<path d="M{182 + 6 * math.cos((a0 + a1) / 2):.1f},{182 + 6 * math.sin((a0 + a1) / 2):.1f} '
                     f'L{182 + 52 * math.cos(a0):.1f},{182 + 52 * math.sin(a0):.1f} '
                     f'A52,52 0 0,1 {182 + 52 * math.cos(a1):.1f},{182 + 52 * math.sin(a1):.1f} Z" fill="#FFA726"/>')
        b.append('<circle cx="182" cy="182" r="6" fill="#FFF3E0"/>')
    elif name == "pomegranate":
        b.append('<path d="M108,52 L100,26 L118,40 L128,20 L138,40 L156,26 L148,52 Z" fill="#A3122A"/>'
                 '<circle cx="128" cy="144" r="92" fill="#C62834"/>'
                 '<path d="M60,196 C90,240 170,240 200,196 C180,232 76,232 60,196 Z" fill="#8E1424" opacity="0.6"/>'
                 '<ellipse cx="88" cy="104" rx="22" ry="14" transform="rotate(-35 88 104)" fill="#FFFFFF" opacity="0.35"/>')
        b.append(_leaf(160, 56, 60, 44, 16, "#4CAF50"))
    elif name == "apricot":
        # a small whole apricot with its seam, and a half showing the stone: not the big leafy peach
        # (pale yellow with a rosy cheek and a big brown stone in the half, unlike the deep orange mandarin)
        b.append('<circle cx="150" cy="104" r="70" fill="#FFCA6B"/>'
                 '<ellipse cx="178" cy="120" rx="34" ry="40" fill="#FF8A65" opacity="0.55"/>'
                 '<path d="M150,36 C130,74 130,134 150,172" fill="none" stroke="#F2A541" stroke-width="5"/>'
                 '<circle cx="150" cy="36" r="6" fill="#6D4C41"/>'
                 '<circle cx="92" cy="176" r="64" fill="#FFCA6B"/><circle cx="92" cy="176" r="52" fill="#FFE0A3"/>'
                 '<ellipse cx="92" cy="176" rx="26" ry="34" fill="#8D5524"/>'
                 '<path d="M84,154 C88,168 88,186 84,200" stroke="#6D3F18" stroke-width="4" fill="none"/>')
    elif name == "gull":
        # a white gull in flight over a wave: wide bent wings with black tips, a yellow beak
        b.append('<path d="M20,214 Q52,196 84,214 T148,214 T212,214 T244,210" fill="none" stroke="#4FC3F7" '
                 'stroke-width="10" stroke-linecap="round"/>'
                 '<path d="M128,120 C100,80 60,70 18,86 C56,92 86,112 112,140 Z" fill="#CFD8DC"/>'
                 '<path d="M128,120 C156,80 196,70 238,86 C200,92 170,112 144,140 Z" fill="#CFD8DC"/>'
                 '<path d="M18,86 C34,82 46,82 58,84 C44,90 32,92 18,86 Z" fill="#263238"/>'
                 '<path d="M238,86 C222,82 210,82 198,84 C212,90 224,92 238,86 Z" fill="#263238"/>'
                 '<ellipse cx="128" cy="140" rx="44" ry="24" fill="#FFFFFF" stroke="#B0BEC5" stroke-width="3"/>'
                 '<circle cx="168" cy="128" r="18" fill="#FFFFFF" stroke="#B0BEC5" stroke-width="3"/>'
                 '<path d="M184,128 L206,134 L184,138 Z" fill="#FFC107"/><circle cx="172" cy="124" r="3.5" fill="#212121"/>'
                 '<path d="M84,142 L64,150 L86,152 Z" fill="#ECEFF1" stroke="#B0BEC5" stroke-width="2"/>')
    elif name in DRAWN_FLOWERS:
        b.append(DRAWN_FLOWERS[name]())
    elif name in animals.DRAWINGS:
        b.append(animals.DRAWINGS[name]())
    elif name == "cabbage":
        # a round head wrapped in wide veined leaves: not a loose lettuce
        for x, y, a, col in [(70, 170, -50, "#7CB342"), (186, 170, 50, "#7CB342"), (128, 206, 180, "#689F38")]:
            b.append(f'<ellipse cx="{x}" cy="{y}" rx="62" ry="48" transform="rotate({a} {x} {y})" fill="{col}"/>')
        b.append('<circle cx="128" cy="132" r="84" fill="#AED581"/>'
                 '<path d="M60,120 C80,70 176,70 196,120 C170,96 86,96 60,120 Z" fill="#C5E1A5"/>'
                 '<path d="M128,52 C120,100 120,160 128,214 M128,120 C104,130 86,150 76,176 M128,120 C152,130 170,150 180,176 '
                 'M128,160 C112,170 100,186 96,204 M128,160 C144,170 156,186 160,204" fill="none" stroke="#DCEDC8" '
                 'stroke-width="5" stroke-linecap="round"/>'
                 '<ellipse cx="92" cy="96" rx="18" ry="10" transform="rotate(-30 92 96)" fill="#FFFFFF" opacity="0.35"/>')
    else:
        raise ValueError(f"unknown drawing {name}")
    return svg("".join(b))


def _petals(cx, cy, n, length, width, colour, start=0.0, outline=None):
    """n pointed petals around a centre."""
    out = []
    stroke = f' stroke="{outline}" stroke-width="3"' if outline else ""
    for i in range(n):
        a = start + 360.0 * i / n
        out.append(f'<path transform="translate({cx} {cy}) rotate({a:.1f})" fill="{colour}"{stroke} '
                   f'd="M0,0 C{width},{-length * 0.35:.1f} {width * 0.6:.1f},{-length * 0.85:.1f} 0,{-length} '
                   f'C{-width * 0.6:.1f},{-length * 0.85:.1f} {-width},{-length * 0.35:.1f} 0,0 Z"/>')
    return "".join(out)


def _lily():
    # six long pointed pink petals with a dark stripe and spots, long stamens: a star, not a water lily
    out = [_stem("M128,150 C126,190 132,220 128,250", "#5B9A32", 8), _leaf(128, 230, -40, 60, 16)]
    out.append(_petals(128, 120, 6, 104, 34, "#F8BBD0", 0, "#EC7FA9"))
    for i in range(6):
        out.append(f'<path transform="translate(128 120) rotate({60 * i})" d="M0,-12 L0,-70" stroke="#D81B60" '
                   f'stroke-width="5" stroke-linecap="round"/>'
                   f'<circle transform="translate(128 120) rotate({60 * i + 12})" cx="0" cy="-52" r="4" fill="#AD1457"/>')
    for i in range(6):
        out.append(f'<path transform="translate(128 120) rotate({60 * i + 30})" d="M0,0 L0,-52" stroke="#7CB342" '
                   f'stroke-width="3"/><ellipse transform="translate(128 120) rotate({60 * i + 30})" cx="0" cy="-56" '
                   f'rx="5" ry="9" fill="#BF5F0E"/>')
    return "".join(out)


def _orchid():
    # three narrow sepals, two round side petals and a bright lip in the middle
    out = [_petals(128, 124, 3, 96, 28, "#CE93D8", 0, "#AB47BC")]
    for side in (-1, 1):
        out.append(f'<ellipse cx="{128 + side * 52}" cy="112" rx="52" ry="44" fill="#E1BEE7" stroke="#AB47BC" '
                   f'stroke-width="3" transform="rotate({side * 20} {128 + side * 52} 112)"/>')
    out.append('<path d="M104,132 C104,176 152,176 152,132 C144,146 112,146 104,132 Z" fill="#8E24AA"/>'
               '<ellipse cx="128" cy="128" rx="16" ry="12" fill="#FFD54F"/>'
               '<path d="M112,150 C120,158 136,158 144,150" stroke="#F8BBD0" stroke-width="4" fill="none"/>')
    return "".join(out)


def _gerbera():
    # a ring of many narrow orange petals round a big dark centre: a daisy, not a rosette
    out = [_stem("M128,150 C124,190 130,220 126,250", "#5B9A32", 8), _leaf(128, 226, 40, 56, 16)]
    out.append(_petals(128, 118, 22, 100, 13, "#FF7043", 0))
    out.append(_petals(128, 118, 22, 80, 10, "#FF8A65", 360 / 44))
    out.append('<circle cx="128" cy="118" r="34" fill="#FFCA28"/><circle cx="128" cy="118" r="24" fill="#4E342E"/>')
    return "".join(out)


def _narcissus():
    # six pale pointed petals and an orange trumpet in the middle: not the round-petalled chamomile
    out = [_stem("M128,150 C124,190 130,220 126,250", "#5B9A32", 8), _leaf(120, 236, -20, 90, 12, "#7CB342")]
    out.append(_petals(128, 118, 6, 94, 40, "#FFF59D", 0, "#F9D648"))
    out.append('<circle cx="128" cy="118" r="40" fill="#FF9800"/>'
               '<path d="M88,118 Q96,106 104,118 Q112,106 120,118 Q128,106 136,118 Q144,106 152,118 Q160,106 168,118" '
               'fill="none" stroke="#E65100" stroke-width="5"/>'
               '<circle cx="128" cy="118" r="24" fill="#F57C00"/><circle cx="128" cy="118" r="10" fill="#FFE082"/>')
    return "".join(out)


def _bellflower():
    # blue bells with flared, pointed rims hanging from an arching stem
    out = [_stem("M84,232 C76,150 100,52 150,44 C180,40 200,56 206,72", "#5B9A32", 7), _leaf(86, 206, 40, 46, 15)]
    for x, y in [(118, 84), (196, 100), (92, 156)]:
        k = 1.2
        out.append(_stem(f"M{x},{y - 34} L{x},{y - 14}", "#5B9A32", 4))
        out.append(f'<g transform="translate({x} {y}) scale({k})">'
                   f'<path d="M-18,-14 C-22,20 -34,34 -40,44 L-24,38 L-12,48 L0,40 L12,48 L24,38 L40,44 '
                   f'C34,34 22,20 18,-14 C8,-20 -8,-20 -18,-14 Z" fill="#7E57C2" stroke="#5E35B1" stroke-width="2.5" '
                   f'stroke-linejoin="round"/>'
                   f'<path d="M-7,-8 C-10,14 -16,26 -20,34" stroke="#B39DDB" stroke-width="5" fill="none" '
                   f'stroke-linecap="round"/></g>')
    return "".join(out)


DRAWN_FLOWERS = {"lily": _lily, "orchid": _orchid, "gerbera": _gerbera, "narcissus": _narcissus,
                 "bellflower": _bellflower}


# ---------------------------------------------------------------- hexagons, cups


def hex_tile(colour, inner_svg_body="", size=256, rim=HONEY, fill=None, inner_scale=0.62):
    """A hexagon tile with a rim; inner_svg_body (on a 256 view box) is drawn in its middle."""
    fill = fill or colour
    c = size / 2
    body = (f'<path d="{hexagon_path(c, c + 4, c * 0.94)}" fill="{shade(rim, 0.8)}"/>'
            f'<path d="{hexagon_path(c, c, c * 0.94)}" fill="{rim}"/>'
            f'<path d="{hexagon_path(c, c, c * 0.80)}" fill="{fill}"/>'
            f'<path d="{hexagon_path(c, c, c * 0.80)}" fill="#FFFFFF" opacity="0.0"/>')
    if inner_svg_body:
        s = size * inner_scale / 256
        off = (size - 256 * s) / 2
        body += f'<g transform="translate({off:.2f} {off:.2f}) scale({s:.4f})">{inner_svg_body}</g>'
    return body


def trophy(metal="#FFC107", metal_dark="#FFA000", size=256):
    """A cup body on a 256 box; the middle medallion area is centred at (128, 100) radius ~46."""
    return (f'<path d="M70,50 C26,50 26,120 86,130" fill="none" stroke="{metal_dark}" stroke-width="14"/>'
            f'<path d="M186,50 C230,50 230,120 170,130" fill="none" stroke="{metal_dark}" stroke-width="14"/>'
            f'<path d="M60,30 L196,30 C196,110 168,160 128,164 C88,160 60,110 60,30 Z" fill="{metal}"/>'
            f'<path d="M128,30 L196,30 C196,110 168,160 128,164 Z" fill="{metal_dark}" opacity="0.45"/>'
            f'<rect x="114" y="160" width="28" height="40" fill="{metal_dark}"/>'
            f'<path d="{rounded_polygon([(78, 200), (178, 200), (190, 236), (66, 236)], 8)}" fill="{metal}"/>'
            f'<rect x="66" y="226" width="124" height="10" rx="4" fill="{metal_dark}"/>'
            f'<ellipse cx="92" cy="62" rx="10" ry="22" fill="#FFFFFF" opacity="0.35"/>')


def super_cup(filled, slots=7):
    """The cup of all decks: a big cup carrying a honeycomb of seven hexagons, `filled` of them full of honey."""
    body = [trophy("#FFC93C", "#F0A500")]
    r = 19
    centres = [(128, 92)] + [(128 + 2 * r * 0.93 * math.cos(math.radians(90 + 60 * i)),
                               92 + 2 * r * 0.93 * math.sin(math.radians(90 + 60 * i))) for i in range(6)]
    order = [0, 4, 5, 3, 1, 2, 6][:slots]  # fill from the middle, then round the ring
    for rank, i in enumerate(order):
        x, y = centres[i]
        full = rank < filled
        body.append(f'<path d="{hexagon_path(x, y, r, 4)}" fill="{HONEY if full else "#FFF3D0"}" '
                    f'stroke="{"#C67C00" if full else "#E3B65A"}" stroke-width="3"/>')
        if full:
            body.append(f'<path d="{hexagon_path(x - 4, y - 5, r * 0.4, 2)}" fill="#FFFFFF" opacity="0.45"/>')
    return svg("".join(body))
