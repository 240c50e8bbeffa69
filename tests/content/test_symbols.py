"""The fonts cut down to what the game shows: which files count as texts, what the cuts keep (the rounded font
draws the same pixels as the whole one), and the checks that name a sign no font draws or a letter of an
alphabet the rounded font lacks."""
import ctypes
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import build_content  # noqa: E402
import pipeline  # noqa: E402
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


class SdlSurface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class SdlColour(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8), ("a", ctypes.c_uint8)]


class GameText:
    """Draws text as the game does (platform/common/SdlTextRasterizer): SDL_ttf, light hinting, blended."""

    def __init__(self):
        self.sdl = ctypes.CDLL("libSDL2-2.0.so.0")
        self.ttf = ctypes.CDLL("libSDL2_ttf-2.0.so.0")
        self.ttf.TTF_OpenFont.restype = ctypes.c_void_p
        self.ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
        self.ttf.TTF_SetFontHinting.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.ttf.TTF_CloseFont.argtypes = [ctypes.c_void_p]
        self.ttf.TTF_RenderUTF8_Blended.restype = ctypes.POINTER(SdlSurface)
        self.ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, SdlColour]
        self.sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(SdlSurface)]
        assert self.ttf.TTF_Init() == 0

    def close(self):
        self.ttf.TTF_Quit()

    def drawn(self, font_file, size, text):
        font = self.ttf.TTF_OpenFont(font_file.encode(), size)
        assert font, font_file
        self.ttf.TTF_SetFontHinting(font, 1)  # TTF_HINTING_LIGHT
        surface = self.ttf.TTF_RenderUTF8_Blended(font, text.encode(), SdlColour(255, 255, 255, 255))
        picture = (surface.contents.w, surface.contents.h,
                   ctypes.string_at(surface.contents.pixels, surface.contents.pitch * surface.contents.h))
        self.sdl.SDL_FreeSurface(surface)
        self.ttf.TTF_CloseFont(font)
        return picture


class RoundedFontTest(unittest.TestCase):
    def setUp(self):
        self.text = GameText()
        self.addCleanup(self.text.close)

    def test_the_cut_draws_every_letter_and_sign_as_the_whole_font_does(self):
        used = "".join(symbols.used_characters(symbols.text_files()))
        letters = "".join(symbols.letters(pipeline.LANGUAGES))
        alphabets = [language["abc"] + language["abc"].upper() for language in pipeline.LANGUAGES]
        # Kerning pairs, ligatures (hinted as Latin only while the cut keeps their own characters) and
        # apostrophes inside words, as the game's lines have them.
        lines = alphabets + [letters, "Зумбледу: м’яч, пʼять, п'ять — Ґава", "Obrazki z pszczółką! fi ffl 0123",
                             "AVATAR Tamblewick 7/12 (100%)"]
        with tempfile.TemporaryDirectory() as folder:
            for path in build_content.FONT_SOURCES:
                source = build_content.find_font(path)
                out = os.path.join(folder, os.path.basename(path) + ".ttf")
                symbols.cut(source, out, letters + used)
                self.assertLess(os.path.getsize(out), os.path.getsize(source) / 2)
                self.assertEqual(symbols.undrawn_letters(pipeline.LANGUAGES, [out]), [], path)
                for size in (15, 28, 61):
                    for line in lines:
                        same = self.text.drawn(out, size, line) == self.text.drawn(source, size, line)
                        self.assertTrue(same, f"{path} at {size} px draws other pixels: {line}")

    def test_a_letter_the_rounded_font_lacks_and_a_language_without_an_alphabet_are_named(self):
        source = build_content.find_font("Fonts/Nunito-Bold")
        languages = [{"member": "Polish", "abc": "aą\u05d0"}, {"member": "Klingon", "abc": ""}]
        self.assertEqual(symbols.undrawn_letters(languages, [source]),
                         ["assets/languages.tsv: Klingon has no alphabet (abc)",
                          f"U+05D0 '\u05d0' of the Polish alphabet: {os.path.basename(source)} does not draw it"])
        self.assertTrue({"Ą", "ą", "~", " "} <= set(symbols.letters(languages)), "capitals and printable ASCII")

    def test_the_rounded_fonts_draw_every_letter_of_the_game_s_languages(self):
        fonts = [build_content.find_font(path) for path in build_content.FONT_SOURCES]
        self.assertEqual(symbols.undrawn_letters(pipeline.LANGUAGES, fonts), [])


if __name__ == "__main__":
    unittest.main()
