"""Colour cards a colour-blind child tells apart: each colour card carries a thing of its colour, and two cards
whose colours look alike under deuteranopia or protanopia differ in what is drawn on them."""
import itertools
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import colour_vision  # noqa: E402
import icons  # noqa: E402
import images  # noqa: E402
import pipeline  # noqa: E402

# Two flat colours closer than this look the same to a small child.
ALIKE = 20.0
# Two cards whose colours look alike must still differ, as that child sees them, on this share of the picture.
SHAPE_DIFFERS = 0.05


def seen_pictures(pictures, kind):
    """{name: the card picture at 64 x 64 as a child with that colour vision sees it}."""
    return {name: colour_vision.simulate_image(images.render_image(images.card_svg(picture)).resize((64, 64)), kind)
            for name, picture in pictures.items()}


def differing_share(a, b):
    """The share of the two pictures' visible pixels whose colours lie far apart."""
    shown = differ = 0
    for p, q in zip(a.getdata(), b.getdata()):
        if p[3] < 128 and q[3] < 128:
            continue
        shown += 1
        differ += colour_vision.delta_e(p[:3], q[:3]) > ALIKE
    return differ / shown


class ColourCueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cwd = os.getcwd()
        os.chdir(ROOT)  # the icon set is found from the checkout
        _, cards = pipeline.load_decks(os.path.join(ROOT, "assets"))
        cls.pictures = {c["en"]: c["picture"] for c in cards if c["deck"] == "Colors"}
        cls.colours = {name: picture[len("blob:"):].partition("+")[0] for name, picture in cls.pictures.items()}

    @classmethod
    def tearDownClass(cls):
        os.chdir(cls.cwd)

    def alike(self, kind):
        """The pairs of colour cards whose flat colours look the same under that colour vision."""
        seen = {n: colour_vision.simulate_rgb(colour_vision.hex_rgb(c), kind) for n, c in self.colours.items()}
        return {frozenset((a, b)) for a, b in itertools.combinations(self.colours, 2)
                if colour_vision.delta_e(seen[a], seen[b]) < ALIKE}

    def test_the_simulation_finds_the_colours_that_look_alike(self):
        cases = [("deuteranopia", "Pink", "Gray"), ("deuteranopia", "Green", "Brown"), ("deuteranopia", "Red", "Green"),
                 ("deuteranopia", "Orange", "Yellow"), ("protanopia", "Red", "Brown"),
                 ("protanopia", "Pink", "Gray"), ("protanopia", "Blue", "Purple")]
        alike = {kind: self.alike(kind) for kind in colour_vision.MATRICES}
        for kind, a, b in cases:
            with self.subTest(kind=kind, pair=(a, b)):
                self.assertIn(frozenset((a, b)), alike[kind])
        # Colours anyone tells apart stay apart.
        for kind in colour_vision.MATRICES:
            self.assertNotIn(frozenset(("Yellow", "Blue")), alike[kind])
            self.assertNotIn(frozenset(("White", "Black")), alike[kind])

    def test_every_colour_card_carries_its_own_thing_from_the_icon_set(self):
        cues = {}
        for name, picture in self.pictures.items():
            with self.subTest(card=name):
                self.assertTrue(picture.startswith("blob:#"), picture)
                _, _, cue = picture.partition("+")
                self.assertTrue(cue, f"{name} has no thing drawn on it")
                self.assertTrue(icons.has_icon(cue, ROOT), cue)
                cues[name] = cue
        self.assertEqual(len(set(cues.values())), len(cues), cues)

    def test_cards_whose_colours_look_alike_differ_in_what_is_drawn_on_them(self):
        for kind in colour_vision.MATRICES:
            pairs = self.alike(kind)
            names = {n for pair in pairs for n in pair}
            seen = seen_pictures({n: self.pictures[n] for n in names}, kind)
            for a, b in sorted(tuple(sorted(pair)) for pair in pairs):
                with self.subTest(kind=kind, pair=(a, b)):
                    self.assertGreater(differing_share(seen[a], seen[b]), SHAPE_DIFFERS)

    def test_without_their_things_those_cards_would_look_the_same(self):
        # The check above has teeth: plain blobs of colours that look alike differ nowhere.
        plain = {n: "blob:" + self.colours[n] for n in ("Pink", "Gray", "Red", "Brown")}
        for kind in colour_vision.MATRICES:
            seen = seen_pictures(plain, kind)
            for a, b in (("Pink", "Gray"), ("Red", "Brown")):
                with self.subTest(kind=kind, pair=(a, b)):
                    self.assertLess(differing_share(seen[a], seen[b]), SHAPE_DIFFERS)


if __name__ == "__main__":
    unittest.main()
