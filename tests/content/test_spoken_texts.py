"""Where the bee speaks while a text is on screen, she says that text, in each language."""
import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import pipeline  # noqa: E402

FOLDERS = pipeline.AUDIO_FOLDERS  # the order of the game's text tables (assets/languages.tsv)
# Voice clip, the text shown with it, and whether the clip is that text alone or the text and a cheer after it.
SPOKEN_WITH_TEXT = [
    ("LanguageDiscription", "languageSelectionDiscription", "whole"),  # the first-start language popup
    ("Competition/CompetitionWin", "winnerTitle", "first"),          # the winner panel of the competition
    ("TheSmartestCupWin", "theSmartestTitle", "first"),              # the super-cup caption of the deck chooser
]


def game_texts():
    """{key: [a text per language]} from the game's text tables (adjacent literals joined)."""
    with open(os.path.join(ROOT, "game", "LanguageController.cpp"), encoding="utf-8") as f:
        source = f.read()
    texts = {}
    for match in re.finditer(r"Texts (\w+) = \{(.*?)\};", source, re.S):
        entries, current = [], ""
        for token in re.finditer(r'"((?:[^"\\]|\\.)*)"|,', match.group(2)):
            if token.group(0) == ",":
                entries.append(current)
                current = ""
            else:
                current += token.group(1).replace("\\n", "\n").replace('\\"', '"')
        entries.append(current)
        texts[match.group(1)] = entries
    return texts


def spoken_form(text):
    """A screen text as it is read aloud: line breaks are spaces, the markup goes."""
    return re.sub(r"\s+", " ", re.sub(r"<[^>]+>", "", text)).strip()


class SpokenTextsTest(unittest.TestCase):
    def test_the_clip_says_the_text_on_screen(self):
        script = pipeline.load_script(os.path.join(ROOT, "assets"))
        texts = game_texts()
        for clip, key, how in SPOKEN_WITH_TEXT:
            for folder, shown in zip(FOLDERS, texts[key]):
                with self.subTest(clip=clip, folder=folder):
                    said = script[f"{folder}/{clip}"]["text"]
                    if how == "whole":
                        self.assertEqual(said, spoken_form(shown))
                    else:
                        self.assertTrue(said.startswith(spoken_form(shown)), f"'{said}' does not say '{shown}'")

    def test_the_text_tables_are_read_whole(self):
        texts = game_texts()
        self.assertEqual(texts["playWithCharacterTitle"], ["Гра з\nперсонажем", "Play with\na character",
                                                           "Gra\nz postacią"])
        self.assertEqual(spoken_form(texts["languageSelectionDiscription"][1]),
                         "Hi, my name is Bee! I can speak a few languages. Choose yours to start our learning journey!")


if __name__ == "__main__":
    unittest.main()
