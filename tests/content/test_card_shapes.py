"""Deck-mates differ in shape, not only in colour: a child who cannot tell two colours apart yet, or sees a card
small on a busy board, still tells the pictures apart by their outline and the lines inside.

Every card of a deck (the colours too: each carries a thing of its colour) is drawn small, as the board shows
it, and compared with each deck-mate: how much their silhouettes overlap, and how many of the edges between coloured
areas of one lie on an edge of the other. A picture that is a deck-mate recoloured matches on both."""
import itertools
import os
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import images  # noqa: E402
import pipeline  # noqa: E402

SIZE = 96
SAME = 0.9  # both measures at least this: the same drawing in other colours


def outline_and_edges(picture, recolour=""):
    """The picture's silhouette (a set of opaque pixels) and its edges (pixels where the colour changes)."""
    image = images.render_image(images.card_svg(picture, recolour), SIZE, SIZE)
    px = image.load()
    silhouette, edges = set(), set()
    for y in range(SIZE - 1):
        for x in range(SIZE - 1):
            here = px[x, y]
            if here[3] > 128:
                silhouette.add((x, y))
            for there in (px[x + 1, y], px[x, y + 1]):
                if max(abs(a - b) for a, b in zip(here, there)) > 48:
                    edges.add((x, y))
                    break
    return silhouette, edges


def _near(points):
    return {(x + dx, y + dy) for x, y in points for dx in (-1, 0, 1) for dy in (-1, 0, 1)}


def likeness(a, b):
    """(silhouette overlap, shared edges), each 0..1."""
    (sil_a, edges_a), (sil_b, edges_b) = a, b
    overlap = len(sil_a & sil_b) / max(1, len(sil_a | sil_b))
    shared = (len(edges_a & _near(edges_b)) / max(1, len(edges_a)) +
              len(edges_b & _near(edges_a)) / max(1, len(edges_b))) / 2
    return overlap, shared


def same_shape(a, b):
    overlap, shared = likeness(a, b)
    return overlap >= SAME and shared >= SAME


class LikenessTest(unittest.TestCase):
    def test_the_measure_tells_a_recolour_from_another_drawing(self):
        cases = [
            ("one bird icon in two colours", ("icon:bird", "#ca0b4a>#9c6b3f"), ("icon:bird", "#ca0b4a>#f5c518"), True),
            ("the same peach icon pink and purple", ("icon:peach", "#ff822d>#FF9E80"),
             ("icon:peach", "#ff822d>#7E57C2;#ff6723>#5E35B1"), True),
            ("a flat disc and a ball: one outline, other lines inside", ("shape:circle", ""), ("shape:sphere", ""),
             False),
            ("sparrow and tit drawn", ("draw:sparrow", ""), ("draw:great-tit", ""), False),
            ("two icons of one kind of thing", ("icon:cat", ""), ("icon:dog", ""), False),
        ]
        for name, a, b, expected in cases:
            with self.subTest(name):
                self.assertEqual(same_shape(outline_and_edges(*a), outline_and_edges(*b)), expected,
                                 likeness(outline_and_edges(*a), outline_and_edges(*b)))


class DeckMatesTest(unittest.TestCase):
    def test_no_two_cards_of_a_deck_share_a_drawing(self):
        decks, cards = pipeline.load_decks(os.path.join(ROOT, "assets"))
        alike = []
        for deck in (d["member"] for d in decks):
            drawn = {c["en"]: outline_and_edges(c["picture"], c["recolour"]) for c in cards if c["deck"] == deck}
            for a, b in itertools.combinations(drawn, 2):
                if same_shape(drawn[a], drawn[b]):
                    alike.append(f"{deck}: {a} / {b} {likeness(drawn[a], drawn[b])}")
        self.assertEqual(alike, [])


if __name__ == "__main__":
    unittest.main()
