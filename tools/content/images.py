"""Pictures: card pictures, deck pictures, cups, UI sprites, characters, backgrounds and share banners.

Every picture is an SVG document rendered by rsvg-convert (librsvg) into a PNG with a transparent
background; the share banners are put together with Pillow because they carry text in the game's font."""
import io
import math
import os
import subprocess

import art
import icons
import pipeline
from art import HONEY, HONEY_DARK, HONEY_LIGHT, shade, svg, hexagon_path

CARD_SIZE = 256


def render(svg_text, out_file, width=None, height=None):
    os.makedirs(os.path.dirname(out_file), exist_ok=True)
    cmd = ["rsvg-convert", "-f", "png"]
    if width:
        cmd += ["-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    tmp = out_file + ".part"
    with open(tmp, "wb") as f:
        subprocess.run(cmd, input=svg_text.encode(), stdout=f, check=True)
    squeeze_png(tmp)
    os.replace(tmp, out_file)


# A picture's 256-colour version must stay this close to the full one (peak signal to noise, in dB, on the
# colours as they show over any backdrop): above 40 dB the eye sees no difference.
SQUEEZE_MIN_PSNR = 40.0


def squeeze_png(path):
    """Rewrites a PNG with a palette of 256 colours and alpha (libimagequant, dithered) when that cannot be seen,
    otherwise just compressed harder: a third of the bytes for the same picture."""
    from PIL import Image, ImageChops, ImageStat
    with Image.open(path) as im:
        full = im.convert("RGBA")
        mode = im.mode
    fewer = full.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    shown = lambda picture: picture.convert("RGBA").convert("RGBa")
    mean_square = sum(v * v for v in ImageStat.Stat(ImageChops.difference(shown(full), shown(fewer))).rms) / 4
    close = mean_square == 0 or 10 * math.log10(255 * 255 / mean_square) >= SQUEEZE_MIN_PSNR
    best = fewer if close else (full.convert("RGB") if mode == "RGB" else full)
    best.save(path, "PNG", optimize=True)


def render_image(svg_text, width=None, height=None):
    from PIL import Image
    cmd = ["rsvg-convert", "-f", "png"]
    if width:
        cmd += ["-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    png = subprocess.run(cmd, input=svg_text.encode(), capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


# ---------------------------------------------------------------- card pictures


def picture_body(picture, recolour=""):
    """A card picture as an SVG body on a 256 view box, from the card table's picture column."""
    kind, _, name = picture.partition(":")
    if kind == "icon":
        main, _, badge = name.partition("+")
        doc = icons.icon_svg(main, icons.parse_recolour(recolour), badge=badge or None)
        return _inner(doc, 256 / 32)
    if kind == "draw" and name in ICON_DRAWINGS:
        return ICON_DRAWINGS[name]()
    if kind == "blob" and "+" in name:
        colour, _, cue = name.partition("+")
        return _inner(art.blob_with_cue(colour, icons.icon_group(cue)), 1)
    doc = {"blob": art.blob, "shape": art.shape, "draw": art.drawing}[kind](name)
    return _inner(doc, 1)


def _vet():
    """A vet in green scrubs holding a dog: a person like the doctor beside, but with a patient of the deck."""
    person = icons.recolour(icons.icon_body("health-worker-light"),
                            {"#d3d3d3": "#2E9E6A", "#e6e6e6": "#3DB37C", "#ff6723": "#237A52", "#fff": "#DFF3E8"})
    return (f'<g transform="scale(8)">{person}</g>'
            f'<g transform="translate(96 118) scale(4.6)">{icons.icon_body("dog-face")}</g>')


# Cards drawn from icons of the set put together.
ICON_DRAWINGS = {"vet": _vet}


def _inner(doc, scale):
    """The body of a generated SVG document wrapped in a group that maps it onto a 256 view box."""
    start = doc.index(">", doc.index("<svg")) + 1
    body = doc[start:doc.rindex("</svg>")]
    return f'<g transform="scale({scale})">{body}</g>'


def card_svg(picture, recolour="", size=CARD_SIZE, margin=10, shrink=1.0):
    s = (256 - 2 * margin) / 256 * shrink
    offset = 128 - 128 * s
    return svg(f'<g transform="translate({offset:.2f} {offset:.2f}) scale({s:.4f})">{picture_body(picture, recolour)}</g>',
               size, size, 256, 256)


# The question games show a card picture as large as the card's hexagon face (the cream inside reaches 104 of
# the 128 half-width, the honey rim 120): every visible pixel stays within the middle of the rim.
HEX_SAFE_REACH = 112


def hex_reach(image):
    """How far the visible pixels of a 256 x 256 picture reach from its middle, as the radius of the pointy-top
    hexagon through the farthest one."""
    alpha = image.getchannel("A").resize((128, 128))
    width = alpha.size[0]
    reach = 0.0
    for i, a in enumerate(alpha.getdata()):
        if a > 40:
            x = abs((i % width + 0.5) * 2 - 128)
            y = abs((i // width + 0.5) * 2 - 128)
            reach = max(reach, x * 2 / math.sqrt(3), x / math.sqrt(3) + y)
    return reach


def build_card(out_file, picture, recolour=""):
    image = render_image(card_svg(picture, recolour))
    reach = hex_reach(image)
    if reach > HEX_SAFE_REACH:
        image = render_image(card_svg(picture, recolour, shrink=HEX_SAFE_REACH / reach))
    os.makedirs(os.path.dirname(out_file), exist_ok=True)
    image.save(out_file + ".part.png", optimize=True)
    squeeze_png(out_file + ".part.png")
    os.replace(out_file + ".part.png", out_file)


# ---------------------------------------------------------------- deck pictures


def deck_picture_svg(kind, icon_picture, colour, extra=()):
    """A deck's Icon, Title, Hex, Cup or CupGrey; the title also shows a few of the deck's cards (extra)."""
    inner = picture_body(icon_picture)
    if kind == "Icon":
        body = (f'<circle cx="128" cy="132" r="118" fill="{shade(colour, 0.8)}"/>'
                f'<circle cx="128" cy="128" r="118" fill="{colour}"/><circle cx="128" cy="128" r="100" fill="#FFFFFF"/>'
                f'<g transform="translate(48 48) scale(0.625)">{inner}</g>')
        return svg(body)
    if kind == "Title":
        body = art.hex_tile(colour, "", 512, rim=colour, fill="#FFFDF5")
        body += f'<circle cx="256" cy="192" r="110" fill="{shade(colour, 1.7)}"/>'
        body += f'<g transform="translate(160 96) scale(0.75)">{inner}</g>'
        for i, (picture, recolour) in enumerate(extra[:3]):
            x, y = 136 + i * 120, 330 + (12 if i == 1 else 0)
            body += (f'<circle cx="{x}" cy="{y}" r="54" fill="#FFFFFF" stroke="{colour}" stroke-width="6"/>'
                     f'<g transform="translate({x - 42} {y - 42}) scale(0.328)">{picture_body(picture, recolour)}</g>')
        body += f'<path d="{hexagon_path(256, 256, 420 * 0.5, 30)}" fill="none" stroke="{shade(colour, 1.5)}" stroke-width="6" opacity="0.8"/>'
        return svg(body, 512, 512)
    if kind == "Hex":
        body = art.hex_tile(colour, inner, 256, rim=HONEY, fill=shade(colour, 1.55), inner_scale=0.6)
        return svg(body)
    if kind in ("Cup", "CupGrey"):
        metal, dark = ("#FFC93C", "#F0A500") if kind == "Cup" else ("#CFD3D8", "#A7AEB6")
        body = art.trophy(metal, dark)
        body += (f'<circle cx="128" cy="92" r="46" fill="#FFFFFF"/>'
                 f'<circle cx="128" cy="92" r="46" fill="none" stroke="{dark}" stroke-width="5"/>'
                 f'<g transform="translate(94 58) scale(0.265)">{inner}</g>')
        if kind == "CupGrey":
            body = (f'<defs><filter id="grey"><feColorMatrix type="saturate" values="0"/></filter></defs>'
                    f'<g filter="url(#grey)" opacity="0.75">{body}</g>')
        return svg(body)
    raise ValueError(kind)


# ---------------------------------------------------------------- UI


def _glyph(name, ink="#FFFFFF", back=HONEY):
    """A button glyph on a 100 x 100 box, drawn in `ink`; `back` is the button colour (for cut-outs)."""
    st = f'fill="none" stroke="{ink}" stroke-linecap="round" stroke-linejoin="round"'
    if name == "Play":
        return f'<path d="{art.rounded_polygon([(36, 24), (80, 50), (36, 76)], 7)}" fill="{ink}"/>'
    if name == "Back":
        return f'<path d="M74,50 H30 M48,30 L28,50 L48,70" {st} stroke-width="12"/>'
    if name == "Home":
        return (f'<path d="{art.rounded_polygon([(50, 18), (84, 48), (16, 48)], 5)}" fill="{ink}"/>'
                f'<path d="{art.rounded_polygon([(26, 44), (74, 44), (74, 82), (26, 82)], 6)}" fill="{ink}"/>'
                f'<rect x="42" y="56" width="16" height="26" rx="5" fill="{back}"/>')
    if name == "Settings":
        teeth = "".join(f'<rect x="43" y="12" width="14" height="20" rx="4" fill="{ink}" transform="rotate({a} 50 50)"/>'
                        for a in range(0, 360, 45))
        return teeth + f'<circle cx="50" cy="50" r="26" fill="{ink}"/><circle cx="50" cy="50" r="11" fill="{back}"/>'
    if name == "Close":
        return f'<path d="M28,28 L72,72 M72,28 L28,72" {st} stroke-width="14"/>'
    if name == "Question":
        return (f'<path d="M34,36 C34,18 66,18 66,36 C66,50 50,50 50,62" {st} stroke-width="12"/>'
                f'<circle cx="50" cy="80" r="8" fill="{ink}"/>')
    if name == "Info":
        return (f'<circle cx="50" cy="24" r="9" fill="{ink}"/>'
                f'<rect x="41" y="40" width="18" height="44" rx="8" fill="{ink}"/>')
    if name == "Decks":
        return (f'<rect x="22" y="26" width="40" height="54" rx="7" fill="{ink}" opacity="0.6" transform="rotate(-14 42 53)"/>'
                f'<rect x="38" y="22" width="40" height="54" rx="7" fill="{ink}" transform="rotate(10 58 49)"/>'
                f'<path d="{hexagon_path(58, 49, 11, 2)}" fill="{back}" transform="rotate(10 58 49)"/>')
    if name == "Encyclopedia":
        return (f'<path d="M50,30 C40,22 26,22 14,26 L14,78 C26,74 40,74 50,82 Z" fill="{ink}"/>'
                f'<path d="M50,30 C60,22 74,22 86,26 L86,78 C74,74 60,74 50,82 Z" fill="{ink}" opacity="0.8"/>'
                f'<path d="M22,40 C30,38 38,38 44,42 M22,54 C30,52 38,52 44,56 M56,42 C62,38 70,38 78,40" '
                f'stroke="{back}" stroke-width="4" stroke-linecap="round" fill="none"/>')
    if name == "Minigames":
        return (f'<path d="{art.rounded_polygon([(12, 34), (88, 34), (80, 76), (62, 70), (38, 70), (20, 76)], 12)}" fill="{ink}"/>'
                f'<path d="M24,52 H42 M33,43 V61" stroke="{back}" stroke-width="7" stroke-linecap="round"/>'
                f'<circle cx="64" cy="46" r="6" fill="{back}"/><circle cx="74" cy="58" r="6" fill="{back}"/>')
    if name == "Share":
        return (f'<path d="M30,50 L70,28 M30,50 L70,72" {st} stroke-width="8"/>'
                f'<circle cx="28" cy="50" r="13" fill="{ink}"/><circle cx="72" cy="26" r="13" fill="{ink}"/>'
                f'<circle cx="72" cy="74" r="13" fill="{ink}"/>')
    if name == "Rate":
        pts = [(50 + (38 if i % 2 == 0 else 16) * math.sin(math.radians(36 * i)),
                54 - (38 if i % 2 == 0 else 16) * math.cos(math.radians(36 * i))) for i in range(10)]
        return f'<path d="{art.rounded_polygon(pts, 4)}" fill="{ink}"/>'
    if name in ("MusicOn", "MusicOff"):
        g = (f'<path d="M36,70 V28 L76,20 V62" {st} stroke-width="8"/>'
             f'<ellipse cx="29" cy="71" rx="12" ry="9" fill="{ink}"/><ellipse cx="69" cy="63" rx="12" ry="9" fill="{ink}"/>')
        return g + (_slash(ink, back) if name == "MusicOff" else "")
    if name in ("BellOn", "BellOff"):
        g = (f'<path d="M50,16 C32,16 26,32 26,46 C26,60 20,66 14,72 L86,72 C80,66 74,60 74,46 C74,32 68,16 50,16 Z" fill="{ink}"/>'
             f'<circle cx="50" cy="80" r="9" fill="{ink}"/><circle cx="50" cy="14" r="5" fill="{ink}"/>')
        return g + (_slash(ink, back) if name == "BellOff" else "")
    if name == "Calm":
        # A crescent moon with a small star: quiet, still.
        return (f'<path d="M58,14 A38,38 0 1 0 88,62 A30,30 0 1 1 58,14 Z" fill="{ink}"/>'
                f'<circle cx="74" cy="28" r="6" fill="{ink}"/>')
    if name == "ArrowLeft":
        return f'<path d="M62,20 L32,50 L62,80" {st} stroke-width="16"/>'
    if name == "ArrowRight":
        return f'<path d="M38,20 L68,50 L38,80" {st} stroke-width="16"/>'
    raise ValueError(name)


def _slash(ink, back):
    return (f'<path d="M16,16 L84,84" stroke="{back}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M18,18 L82,82" stroke="{ink}" stroke-width="9" stroke-linecap="round"/>')


# Button faces; each glyph is white or dark ink, whichever stands out more (at least 3:1, a content test checks).
BUTTON_ORANGE = "#FFA81F"
BUTTON_COLOURS = {"Play": "#3C9A3A", "Close": "#E04848", "Back": HONEY, "Home": HONEY, "MusicOff": "#B0A89A",
                  "BellOff": "#B0A89A"}
BUTTON_GLYPHS = ["Play", "Back", "Home", "Settings", "Close", "Question", "Info", "Decks", "Encyclopedia",
                 "Minigames", "Share", "Rate", "MusicOn", "MusicOff", "BellOn", "BellOff", "ArrowLeft", "ArrowRight", "Calm"]


def round_button(glyph, colour=None, size=192):
    c = colour or BUTTON_COLOURS.get(glyph, BUTTON_ORANGE)
    body = (f'<circle cx="96" cy="102" r="88" fill="{shade(c, 0.78)}"/>'
            f'<circle cx="96" cy="94" r="88" fill="{c}"/>'
            f'<ellipse cx="96" cy="56" rx="60" ry="30" fill="#FFFFFF" opacity="0.18"/>'
            f'<g transform="translate(51 49) scale(0.9)">{_glyph(glyph, art.glyph_colour(c), c)}</g>')
    return svg(body, size, int(size * 200 / 192), 192, 200)


def pill_button(colour, glyph=None, lit=False):
    """A pill; a lit one has a white glowing rim around it."""
    w, h = 440, 160
    rim = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 18}" rx="70" fill="none" stroke="#FFFFFF" '
           f'stroke-width="8" opacity="0.9"/>') if lit else ""
    body = (f'<rect x="8" y="18" width="{w - 16}" height="{h - 26}" rx="67" fill="{shade(colour, 0.78)}"/>'
            f'<rect x="8" y="8" width="{w - 16}" height="{h - 26}" rx="67" fill="{colour}"/>'
            f'<rect x="40" y="20" width="{w - 80}" height="40" rx="20" fill="#FFFFFF" opacity="0.18"/>' + rim)
    if glyph:
        body += f'<g transform="translate(170 12) scale(1.0)">{_glyph(glyph, art.glyph_colour(colour), colour)}</g>'
    return svg(body, w, h)


def toggle(on):
    w, h = 220, 116
    track = "#5CC25A" if on else "#C9C2B6"
    x = 160 if on else 60
    body = (f'<rect x="6" y="12" width="208" height="96" rx="48" fill="{shade(track, 0.8)}"/>'
            f'<rect x="6" y="6" width="208" height="96" rx="48" fill="{track}"/>'
            f'<circle cx="{x}" cy="58" r="40" fill="#000000" opacity="0.12"/>'
            f'<circle cx="{x}" cy="54" r="40" fill="#FFFFFF"/>')
    return svg(body, w, h)


def _selected_rings(c):
    return (f'<path d="{hexagon_path(c, c, 124)}" fill="none" stroke="#C8F7A6" stroke-width="10" opacity="0.8"/>'
            f'<path d="{hexagon_path(c, c, 114)}" fill="none" stroke="#5CC25A" stroke-width="12"/>')


def _tick_badge():
    """A white tick on a deep green disc in a white rim, on a 256 view box: done, chosen."""
    return ('<circle cx="128" cy="134" r="118" fill="#000000" opacity="0.15"/>'
            '<circle cx="128" cy="128" r="118" fill="#FFFFFF"/>'
            '<circle cx="128" cy="128" r="98" fill="#2E7D32"/>'
            '<path d="M76,132 L112,168 L184,92" fill="none" stroke="#FFFFFF" stroke-width="30" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def hex_sprite(kind):
    c = 128
    if kind == "Hex":
        body = (f'<path d="{hexagon_path(c, c + 5, 120)}" fill="{HONEY_DARK}"/>'
                f'<path d="{hexagon_path(c, c, 120)}" fill="{HONEY}"/>'
                f'<path d="{hexagon_path(c, c, 104)}" fill="#FFFBEF"/>')
    elif kind == "GreyHex":
        body = (f'<path d="{hexagon_path(c, c + 5, 120)}" fill="#A9A39A"/>'
                f'<path d="{hexagon_path(c, c, 120)}" fill="#CFC9BF"/>'
                f'<path d="{hexagon_path(c, c, 104)}" fill="#F1EEE9"/>')
    elif kind == "HexAcive":
        body = (f'<path d="{hexagon_path(c, c, 124)}" fill="none" stroke="#FFE27A" stroke-width="10" opacity="0.8"/>'
                f'<path d="{hexagon_path(c, c, 114)}" fill="none" stroke="#FF9D00" stroke-width="12"/>')
    elif kind == "HexInactive":
        body = f'<path d="{hexagon_path(c, c, 114)}" fill="none" stroke="#E8D9B5" stroke-width="8"/>'
    elif kind == "HexDisable":
        body = f'<path d="{hexagon_path(c, c, 120)}" fill="#8A8A8A" opacity="0.55"/>'
    elif kind == "HexSelected":
        body = _selected_rings(c)
    elif kind == "HexChosen":
        # What the child has chosen (the current deck, the characters of a competition, the encyclopedia's
        # card): the green frame and a tick on it, so the choice shows by its shape as well as by its colour.
        body = _selected_rings(c) + f'<g transform="translate(186 14) scale(0.26)">{_tick_badge()}</g>'
    elif kind == "Done":
        body = _tick_badge()
    elif kind == "CardBack":
        cells = []
        for row in range(-3, 4):
            for col in range(-3, 4):
                x = c + col * 34 + (17 if row % 2 else 0)
                y = c + row * 30
                cells.append(f'<path d="{hexagon_path(x, y, 15, 3)}" fill="#FFD54F"/>')
        body = (f'<defs><clipPath id="face"><path d="{hexagon_path(c, c, 104)}"/></clipPath></defs>'
                f'<path d="{hexagon_path(c, c + 5, 120)}" fill="{HONEY_DARK}"/>'
                f'<path d="{hexagon_path(c, c, 120)}" fill="#FFA000"/>'
                f'<path d="{hexagon_path(c, c, 104)}" fill="{HONEY}"/>'
                f'<g clip-path="url(#face)" opacity="0.7">{"".join(cells)}</g>'
                f'<g transform="translate(78 78) scale(3.125)">{icons.icon_body("honeybee")}</g>')
    else:
        raise ValueError(kind)
    return svg(body)


def particle(kind):
    if kind == "Star":
        pts = [(64 + (56 if i % 2 == 0 else 24) * math.sin(math.radians(36 * i)),
                68 - (56 if i % 2 == 0 else 24) * math.cos(math.radians(36 * i))) for i in range(10)]
        body = (f'<path d="{art.rounded_polygon(pts, 6)}" fill="#FFC400"/>'
                f'<path d="{art.rounded_polygon(pts, 6)}" fill="#FFE680" transform="translate(10 10) scale(0.84)"/>')
        return svg(body, 128, 128)
    if kind == "Sparkle":
        body = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.4" '
                'stop-color="#FFF3B0" stop-opacity="0.8"/><stop offset="1" stop-color="#FFE066" stop-opacity="0"/>'
                '</radialGradient></defs><circle cx="64" cy="64" r="60" fill="url(#g)"/>'
                '<path d="M64,4 C68,48 80,60 124,64 C80,68 68,80 64,124 C60,80 48,68 4,64 C48,60 60,48 64,4 Z" fill="#FFFFFF"/>')
        return svg(body, 128, 128)
    if kind == "ShineRay":
        body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFFFFF" '
                'stop-opacity="0"/><stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.85"/><stop offset="1" '
                'stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs>'
                '<rect x="0" y="0" width="96" height="512" fill="url(#g)"/>')
        return svg(body, 96, 512)
    if kind == "Glow":
        body = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF6C8" stop-opacity="0.95"/>'
                '<stop offset="1" stop-color="#FFD54F" stop-opacity="0"/></radialGradient></defs>'
                '<circle cx="128" cy="128" r="128" fill="url(#g)"/>')
        return svg(body)
    raise ValueError(kind)


def panel():
    body = (f'<rect x="8" y="20" width="784" height="572" rx="56" fill="{HONEY_DARK}"/>'
            f'<rect x="8" y="8" width="784" height="572" rx="56" fill="{HONEY}"/>'
            f'<rect x="30" y="30" width="740" height="528" rx="40" fill="#FFFBEF"/>')
    return svg(body, 800, 600)


# ---------------------------------------------------------------- backgrounds


def _clouds(w, h, seedlist):
    out = []
    for x, y, s in seedlist:
        x, y = x * w, y * h
        out.append(f'<g transform="translate({x:.0f} {y:.0f}) scale({s})" fill="#FFFFFF" opacity="0.92">'
                   '<ellipse cx="0" cy="0" rx="110" ry="50"/><circle cx="-50" cy="-20" r="50"/>'
                   '<circle cx="30" cy="-40" r="62"/><circle cx="80" cy="-10" r="44"/></g>')
    return "".join(out)


def background(kind, w=1920, h=1080):
    sky = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7FCBFF"/>'
           '<stop offset="1" stop-color="#E6F6FF"/></linearGradient>')
    clouds = _clouds(w, h, [(0.14, 0.18, 1.1), (0.48, 0.1, 0.8), (0.72, 0.3, 1.2), (0.32, 0.36, 0.6)])
    sky += ('<radialGradient id="halo"><stop offset="0.45" stop-color="#FFF3B0" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    sun = (f'<circle cx="{w * 0.9:.0f}" cy="{h * 0.12:.0f}" r="{h * 0.2:.0f}" fill="url(#halo)"/>'
           f'<circle cx="{w * 0.9:.0f}" cy="{h * 0.12:.0f}" r="{h * 0.09:.0f}" fill="#FFE27A"/>')
    if kind == "Sky":
        return svg(f'<rect width="{w}" height="{h}" fill="url(#sky)"/>{sun}{clouds}', w, h, defs=sky)
    if kind == "Meadow":
        hills = (f'<path d="M0,{h * 0.62:.0f} C{w * 0.2:.0f},{h * 0.52:.0f} {w * 0.4:.0f},{h * 0.58:.0f} {w * 0.55:.0f},{h * 0.64:.0f} '
                 f'C{w * 0.7:.0f},{h * 0.7:.0f} {w * 0.85:.0f},{h * 0.54:.0f} {w},{h * 0.58:.0f} L{w},{h} L0,{h} Z" fill="#A8DC7A"/>'
                 f'<path d="M0,{h * 0.74:.0f} C{w * 0.25:.0f},{h * 0.66:.0f} {w * 0.5:.0f},{h * 0.8:.0f} {w * 0.75:.0f},{h * 0.72:.0f} '
                 f'C{w * 0.88:.0f},{h * 0.68:.0f} {w * 0.95:.0f},{h * 0.7:.0f} {w},{h * 0.72:.0f} L{w},{h} L0,{h} Z" fill="#8CCB5E"/>'
                 f'<path d="M0,{h * 0.88:.0f} C{w * 0.3:.0f},{h * 0.82:.0f} {w * 0.6:.0f},{h * 0.94:.0f} {w},{h * 0.86:.0f} '
                 f'L{w},{h} L0,{h} Z" fill="#74B84B"/>')
        flowers = []
        spots = [(0.06, 0.8), (0.15, 0.9), (0.27, 0.78), (0.39, 0.92), (0.52, 0.84), (0.63, 0.95), (0.71, 0.8),
                 (0.83, 0.9), (0.93, 0.82), (0.2, 0.7), (0.58, 0.74), (0.88, 0.68)]
        colours = ["#FFFFFF", "#FFD54F", "#F48FB1", "#FFFFFF", "#CE93D8", "#FFD54F"]
        for i, (x, y) in enumerate(spots):
            cx, cy, col = x * w, y * h, colours[i % len(colours)]
            petals = "".join(f'<circle cx="{cx + 11 * math.cos(a):.0f}" cy="{cy + 11 * math.sin(a):.0f}" r="9" fill="{col}"/>'
                             for a in [k * math.pi / 3 for k in range(6)])
            flowers.append(petals + f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="7" fill="#FFB300"/>')
        body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>{sun}{clouds}{hills}{"".join(flowers)}'
        return svg(body, w, h, defs=sky)
    if kind == "Honeycomb":
        defs = ('<radialGradient id="bg" cx="0.5" cy="0.45" r="0.75"><stop offset="0" stop-color="#FFE9A8"/>'
                '<stop offset="1" stop-color="#FFC53D"/></radialGradient>')
        r = 70
        cells = []
        dx, dy = r * math.sqrt(3), r * 1.5
        for row in range(int(h / dy) + 2):
            for col in range(int(w / dx) + 2):
                x = col * dx + (dx / 2 if row % 2 else 0)
                y = row * dy
                cells.append(f'<path d="{hexagon_path(x, y, r - 6, 10)}"/>')
        body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
                f'<g fill="#FFFFFF" opacity="0.22">{"".join(cells)}</g>')
        return svg(body, w, h, defs=defs)
    raise ValueError(kind)


# ---------------------------------------------------------------- characters

BEE_CANVAS = 512
# Wing roots on the shared 512 x 512 canvas: rotate a wing around its root to flap it.
WING_ROOTS = {"WingLeft": (214, 250), "WingRight": (298, 250)}


def bee_part(part):
    """Parts of the bee host on one 512 x 512 canvas: drawn over each other at the same origin they make the bee."""
    y, ink = "#FFC629", "#4A3424"
    if part in ("WingLeft", "WingRight"):
        sx = 1 if part == "WingLeft" else -1
        g = ('<ellipse cx="140" cy="190" rx="98" ry="62" transform="rotate(-28 140 190)" fill="#D6F1FF" '
             'stroke="#9ED8F5" stroke-width="6" opacity="0.92"/>'
             '<ellipse cx="168" cy="262" rx="62" ry="38" transform="rotate(18 168 262)" fill="#E6F7FF" '
             'stroke="#9ED8F5" stroke-width="6" opacity="0.92"/>'
             '<ellipse cx="110" cy="170" rx="38" ry="14" transform="rotate(-28 110 170)" fill="#FFFFFF" opacity="0.8"/>')
        if sx < 0:
            g = f'<g transform="translate(512 0) scale(-1 1)">{g}</g>'
        return svg(g, 512, 512)
    if part == "Wand":
        return svg('<path d="M376,300 L440,170" stroke="#8D5A3B" stroke-width="12" stroke-linecap="round"/>'
                   + _star_path(446, 156, 34, "#FFD54F", "#FFB300"), 512, 512)
    arms = {
        "Body": ('<path d="M150,330 C120,350 112,380 120,400" {s}/><path d="M362,330 C392,350 400,380 392,400" {s}/>'),
        "BodyWave": ('<path d="M150,330 C120,350 112,380 120,400" {s}/><path d="M362,330 C396,310 412,270 410,236" {s}/>'),
        "BodyCast": ('<path d="M150,330 C120,350 112,380 120,400" {s}/><path d="M362,330 C384,320 380,306 382,298" {s}/>'),
        "BodyCheer": ('<path d="M150,330 C114,312 100,276 100,244" {s}/><path d="M362,330 C398,312 412,276 412,244" {s}/>'),
    }[part].format(s=f'fill="none" stroke="{ink}" stroke-width="14" stroke-linecap="round"')
    hands = {"Body": [(120, 404), (392, 404)], "BodyWave": [(120, 404), (410, 230)],
             "BodyCast": [(120, 404), (382, 294)], "BodyCheer": [(100, 236), (412, 236)]}[part]
    g = [arms]
    g += [f'<circle cx="{x}" cy="{yy}" r="13" fill="{ink}"/>' for x, yy in hands]
    g.append(f'<path d="M244,468 L256,500 L268,468 Z" fill="{ink}"/>')
    g.append('<defs><clipPath id="belly"><ellipse cx="256" cy="352" rx="118" ry="124"/></clipPath></defs>')
    g.append(f'<ellipse cx="256" cy="352" rx="118" ry="124" fill="{y}"/>')
    g.append(f'<g clip-path="url(#belly)" fill="{ink}"><rect x="120" y="330" width="280" height="36"/>'
             f'<rect x="120" y="400" width="280" height="34"/><rect x="120" y="462" width="280" height="40"/></g>')
    g.append('<ellipse cx="198" cy="296" rx="22" ry="24" fill="#FFFFFF" opacity="0.3"/>')
    # head
    g.append(f'<path d="M212,96 C200,60 180,44 160,40" fill="none" stroke="{ink}" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="M300,96 C312,60 332,44 352,40" fill="none" stroke="{ink}" stroke-width="9" stroke-linecap="round"/>'
             f'<circle cx="158" cy="38" r="16" fill="{ink}"/><circle cx="354" cy="38" r="16" fill="{ink}"/>')
    g.append(f'<circle cx="256" cy="178" r="104" fill="{y}"/>'
             '<ellipse cx="212" cy="120" rx="34" ry="18" transform="rotate(-25 212 120)" fill="#FFFFFF" opacity="0.35"/>')
    cheer = part == "BodyCheer"  # the ending: both arms up, eyes squeezed with joy, mouth open
    for ex in (214, 298):
        if cheer:
            g.append(f'<path d="M{ex - 24},{186} C{ex - 14},{158} {ex + 14},{158} {ex + 24},{186}" fill="none" '
                     f'stroke="#2B1D14" stroke-width="11" stroke-linecap="round"/>')
        else:
            g.append(f'<ellipse cx="{ex}" cy="176" rx="27" ry="33" fill="#FFFFFF"/>'
                     f'<ellipse cx="{ex + 3}" cy="182" rx="17" ry="22" fill="#2B1D14"/>'
                     f'<circle cx="{ex + 10}" cy="172" r="7" fill="#FFFFFF"/>')
    g.append('<ellipse cx="184" cy="226" rx="20" ry="12" fill="#FF8A80" opacity="0.6"/>'
             '<ellipse cx="328" cy="226" rx="20" ry="12" fill="#FF8A80" opacity="0.6"/>')
    if cheer:
        g.append(f'<path d="M220,224 C226,270 286,270 292,224 Z" fill="{ink}" stroke="{ink}" stroke-width="6" '
                 f'stroke-linejoin="round"/><ellipse cx="256" cy="250" rx="20" ry="10" fill="#FF8A80"/>')
    else:
        g.append(f'<path d="M224,232 C240,254 272,254 288,232" fill="none" stroke="{ink}" stroke-width="9" '
                 f'stroke-linecap="round"/>')
    return svg("".join(g), 512, 512)


def _star_path(cx, cy, r, fill, edge):
    pts = [(cx + (r if i % 2 == 0 else r * 0.45) * math.sin(math.radians(36 * i)),
            cy - (r if i % 2 == 0 else r * 0.45) * math.cos(math.radians(36 * i))) for i in range(10)]
    return f'<path d="{art.rounded_polygon(pts, 4)}" fill="{fill}" stroke="{edge}" stroke-width="4"/>'


def bee_whole(pose="Body"):
    parts = ["WingLeft", "WingRight", pose] + (["Wand"] if pose == "BodyCast" else [])
    bodies = []
    for p in parts:
        doc = bee_part(p)
        bodies.append(doc[doc.index(">", doc.index("<svg")) + 1:doc.rindex("</svg>")])
    return svg("".join(bodies), 512, 512)


AVATARS = {"Bee": ("#FFE082", None), "Kid": ("#B3E5FC", "child-light"), "Bunny": ("#F8BBD0", "rabbit-face"),
           "Chick": ("#C5E1A5", "front-facing-baby-chick")}


def avatar(name):
    colour, icon = AVATARS[name]
    if icon:
        inner = f'<g transform="translate(40 44) scale(5.5)">{icons.icon_body(icon)}</g>'
    else:
        doc = bee_whole()
        inner = f'<g transform="translate(26 30) scale(0.5)">{doc[doc.index(">", doc.index("<svg")) + 1:doc.rindex("</svg>")]}</g>'
    body = (f'<defs><clipPath id="c"><circle cx="128" cy="128" r="112"/></clipPath></defs>'
            f'<circle cx="128" cy="132" r="124" fill="{HONEY_DARK}"/><circle cx="128" cy="128" r="124" fill="{HONEY}"/>'
            f'<circle cx="128" cy="128" r="112" fill="{colour}"/><g clip-path="url(#c)">{inner}</g>')
    return svg(body)


def character(name):
    _, icon = AVATARS[name]
    return svg(f'<g transform="translate(8 8) scale(7.5)">{icons.icon_body(icon)}</g>')


# ---------------------------------------------------------------- share banners

TAGLINES = {"ShareBanner": "Граємо й вивчаємо картки!", "ShareBannerEN": "Play and learn picture cards!",
            "ShareBannerPL": "Graj i poznawaj obrazki!"}


def share_banner(out_file, path, font_bold, font_extra, card_pictures):
    from PIL import Image, ImageDraw, ImageFont
    w, h = 1200, 630
    im = render_image(background("Meadow", w, h))
    bee = render_image(bee_whole("BodyWave"), 400, 400)
    im.alpha_composite(bee, (770, 150))
    for i, (picture, rc) in enumerate(card_pictures[:4]):
        tile = render_image(svg(art.hex_tile(HONEY, picture_body(picture, rc), 256, fill="#FFFBEF", inner_scale=0.6)), 170, 170)
        im.alpha_composite(tile, (70 + i * 175, 420 - (i % 2) * 30))
    d = ImageDraw.Draw(im)
    title = ImageFont.truetype(font_extra, 150)
    d.text((70, 60), "Zumbledoo", font=title, fill=HONEY, stroke_width=10, stroke_fill="#7A4A12")
    tag = ImageFont.truetype(font_bold, 54)
    d.text((78, 250), TAGLINES[path], font=tag, fill="#FFFFFF", stroke_width=6, stroke_fill="#3F7A2A")
    os.makedirs(os.path.dirname(out_file) or ".", exist_ok=True)
    im.convert("RGB").save(out_file + ".part.png", optimize=True)
    squeeze_png(out_file + ".part.png")
    os.replace(out_file + ".part.png", out_file)


# The three letters of each language's alphabet tile (the table of languages), by the tile's picture name.
ALPHABET_LETTERS = {language["tag"]: language["letters"] for language in pipeline.LANGUAGES}
ALPHABET_INKS = ["#E8453C", "#2F9BE0", "#3FA34D"]


def alphabet(out_file, path, font_extra):
    """The alphabet tile of the minigames menu: three big letters of the language on a honey hexagon."""
    from PIL import Image, ImageDraw, ImageFont
    size = 512
    im = render_image(svg(art.hex_tile(HONEY, "", size, fill="#FFFBEF", inner_scale=0.6), size, size), size, size)
    d = ImageDraw.Draw(im)
    font = ImageFont.truetype(font_extra, 136)
    letters = ALPHABET_LETTERS[path.rsplit("/", 1)[-1]]
    widths = [d.textlength(ch, font=font) for ch in letters]
    x = (size - sum(widths) - 12 * (len(letters) - 1)) / 2
    for i, ch in enumerate(letters):
        y = size / 2 - 105 + (i % 2) * 26
        d.text((x, y), ch, font=font, fill=ALPHABET_INKS[i], stroke_width=8, stroke_fill="#FFFFFF")
        x += widths[i] + 12
    os.makedirs(os.path.dirname(out_file) or ".", exist_ok=True)
    im.save(out_file + ".part.png", optimize=True)
    squeeze_png(out_file + ".part.png")
    os.replace(out_file + ".part.png", out_file)
