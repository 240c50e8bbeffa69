"""Every label and glyph stands out from what it is drawn on: 4.5:1 for text, 3:1 for large bold text and glyphs,
computed from the colours of the content pipeline and of the game's scene."""
import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import art  # noqa: E402
import build_content  # noqa: E402
import images  # noqa: E402

TEXT, LARGE = 4.5, 3.0


PALETTE = os.path.join("scene", "look", "Palette.h")


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def scene_colours():
    """{name: '#RRGGBB'} of the named colours of the scene's palette."""
    return {name: "#" + value.upper()
            for name, value in re.findall(r"Color (\w+) = zb::Color::FromHex\(0x(\w{6})\)", read(PALETTE))}


def scene_rgba(name):
    values = re.search(name + r" = zb::Color\(([\d.]+)f, ([\d.]+)f, ([\d.]+)f, ([\d.]+)f\)", read(PALETTE)).groups()
    return [float(v) for v in values]


def over(rgba, background):
    """The colour seen where a see-through colour lies on a background."""
    *rgb, alpha = rgba
    back = [int(background.lstrip("#")[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    return "#" + "".join(f"{round(255 * (alpha * c + (1 - alpha) * b)):02X}" for c, b in zip(rgb, back))


class ContrastTest(unittest.TestCase):
    def test_the_ratio_itself(self):
        self.assertAlmostEqual(art.contrast("#FFFFFF", "#000000"), 21.0)
        self.assertAlmostEqual(art.contrast("#777777", "#777777"), 1.0)
        self.assertAlmostEqual(art.contrast("#FFFFFF", "#5CC25A"), 2.25, places=2)  # the old green pill

    def test_white_labels_on_every_pill(self):
        for name, (colour, _) in build_content.UI_BUTTON_PILLS.items():
            with self.subTest(pill=name):
                self.assertGreaterEqual(art.contrast("#FFFFFF", colour), LARGE)

    def test_dark_names_on_a_lit_answer(self):
        for name, colour in build_content.LIT_PILLS.items():
            with self.subTest(pill=name):
                self.assertGreaterEqual(art.contrast(scene_colours()["Brown"], colour), TEXT)

    def test_glyphs_on_every_round_button(self):
        for glyph in images.BUTTON_GLYPHS:
            face = images.BUTTON_COLOURS.get(glyph, images.BUTTON_ORANGE)
            with self.subTest(glyph=glyph):
                self.assertGreaterEqual(art.contrast(art.glyph_colour(face), face), LARGE)

    def test_scene_text_colours_on_their_backgrounds(self):
        colours = scene_colours()
        honeycomb, sky, meadow = colours["Honeycomb"], "#DDF2FF", "#5E8C3A"
        cases = [  # text, background, least ratio
            ("Brown", "Cream", TEXT),
            ("DeepHoney", "Cream", TEXT),           # popup titles and messages
            ("DeepHoney", honeycomb, LARGE),         # question marks and counters on the game's honeycomb
        ]
        for text, back, least in cases:
            with self.subTest(text=text, on=back):
                self.assertGreaterEqual(art.contrast(colours[text], colours.get(back, back)), least)
        plate = scene_rgba("VersionPlate")
        for back in (sky, meadow, honeycomb, "#FFFFFF", "#3A5A22"):
            with self.subTest(version_label_on=back):
                self.assertGreaterEqual(art.contrast(colours["Brown"], over(plate, back)), LARGE)


if __name__ == "__main__":
    unittest.main()
