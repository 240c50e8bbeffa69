"""The symbols font cut down to the signs the game's texts use: which files count as texts, what the cut keeps,
and the check that names a sign no font draws."""
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import build_content  # noqa: E402
import symbols  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

SOURCE = build_content.SYMBOL_FONT


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return path


class UsedCharactersTest(unittest.TestCase):
    def test_signs_beyond_ascii_of_the_code_and_the_tables_only(self):
        with tempfile.TemporaryDirectory() as root:
            code = write(root, "game/LinkText.cpp", 'const char* Link = "ігор ↗";\n')
            write(root, "scene/Other.h", "// плюс ↗ again\n")
            table = write(root, "assets/decks/cards.tsv", "id\tpl\n0\tłoś\n")
            write(root, "tools/content/art.py", "# ж is drawn, not written\n")
            write(root, "game/notes.md", "ё\n")
            used = symbols.used_characters(symbols.text_files(root))
        self.assertEqual(set(used), set("ігор↗плюсłś"))
        self.assertEqual(used["↗"], code, "named by the first file it is in")
        self.assertEqual(used["ł"], table)


class CutTest(unittest.TestCase):
    def test_the_cut_keeps_the_signs_asked_for_with_their_outlines(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "Symbols.ttf")
            # The bee emoji is not in the source: asked for, it is not an error of the cut.
            symbols.cut(SOURCE, out, "↗—ł\U0001F41D")
            self.assertLess(os.path.getsize(out), os.path.getsize(SOURCE) / 10)
            with TTFont(out) as cut, TTFont(SOURCE) as source:
                self.assertEqual(set(cut.getBestCmap()), {ord("↗"), ord("—"), ord("ł")})
                for character in "↗ł":
                    mine = cut["glyf"][cut.getBestCmap()[ord(character)]]
                    theirs = source["glyf"][source.getBestCmap()[ord(character)]]
                    self.assertEqual(mine.getCoordinates(cut["glyf"])[0],
                                     theirs.getCoordinates(source["glyf"])[0], character)
                self.assertEqual(cut["hhea"].ascent, source["hhea"].ascent, "the same baseline beside the letters")
                self.assertTrue(cut["name"].getDebugName(0), "the copyright travels with the font")


class UndrawnTest(unittest.TestCase):
    def test_a_sign_no_font_draws_is_named_with_its_file(self):
        used = {"↗": os.path.join(ROOT, "game/A.cpp"), "\U0001F41D": os.path.join(ROOT, "game/B.cpp")}
        self.assertEqual(symbols.undrawn(used, [SOURCE]),
                         ["U+1F41D '\U0001F41D' in game/B.cpp: no font of the game draws it"])

    def test_every_sign_of_the_game_is_drawn(self):
        fonts = [build_content.find_font(path) for path in build_content.FONT_SOURCES] + [SOURCE]
        self.assertEqual(symbols.undrawn(symbols.used_characters(symbols.text_files()), fonts), [])


if __name__ == "__main__":
    unittest.main()
