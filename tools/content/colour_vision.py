"""How the game's pictures look to a child with red-green colour blindness, and how far apart two colours are.

The simulation is the usual one for full deuteranopia and protanopia (Machado, Oliveira and Fernandes, 2009: one
3 x 3 matrix on linear RGB). Distances are CIE76 Delta E in CIELAB: under about 20 two flat patches of colour
look alike to a small child; a thing drawn on a card changes its look far more than that.

    /usr/bin/python3 tools/content/colour_vision.py OUT_DIR SHOT.png...
writes OUT_DIR/NAME-deuteranopia.png and NAME-protanopia.png for each shot (for example the gallery's
colours-deck shots), to look at."""
import os
import sys

MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}

_LINEAR = [((c / 255 + 0.055) / 1.055) ** 2.4 if c > 10 else c / 255 / 12.92 for c in range(256)]


def _to_srgb(value):
    value = min(1.0, max(0.0, value))
    encoded = 1.055 * value ** (1 / 2.4) - 0.055 if value > 0.0031308 else 12.92 * value
    return round(encoded * 255)


def simulate_rgb(rgb, kind):
    """(r, g, b) bytes as a child with that colour vision sees them, as bytes."""
    linear = [_LINEAR[c] for c in rgb]
    return tuple(_to_srgb(sum(m * c for m, c in zip(row, linear))) for row in MATRICES[kind])


def hex_rgb(hex_colour):
    return tuple(int(hex_colour.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))


def lab(rgb):
    r, g, b = (_LINEAR[c] for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = [t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e(a, b):
    """CIE76 distance of two (r, g, b) byte colours."""
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def simulate_image(image, kind):
    """A Pillow image (RGB or RGBA) as that child sees it; alpha kept."""
    rgba = image.convert("RGBA")
    cache = {}

    def seen(pixel):
        key = pixel[:3]
        if key not in cache:
            cache[key] = simulate_rgb(key, kind)
        return cache[key] + (pixel[3],)
    out = rgba.copy()
    out.putdata([seen(p) for p in rgba.getdata()])
    return out


def main(argv):
    from PIL import Image
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    out = argv[0]
    os.makedirs(out, exist_ok=True)
    for shot in argv[1:]:
        name = os.path.splitext(os.path.basename(shot))[0]
        with Image.open(shot) as image:
            for kind in MATRICES:
                target = os.path.join(out, f"{name}-{kind}.png")
                simulate_image(image, kind).save(target)
                print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
