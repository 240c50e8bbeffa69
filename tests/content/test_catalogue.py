"""One deck catalogue: the game's name tables, the card and deck tables of the content and the voice script
name every deck and card alike, in every language."""
import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import pipeline  # noqa: E402

FOLDER = {"uk": "Audio", "en": "AudioEN", "pl": "AudioPL"}
SUFFIX = {"uk": "", "en": "_EN", "pl": "_PL"}


def code_tables():
    """{table name: [(word, vowel flag or None)]} of the game's deck and card name tables."""
    with open(os.path.join(ROOT, "game", "Decks", "Decks.cpp"), encoding="utf-8") as f:
        source = f.read()
    tables = {}
    for match in re.finditer(r"Decks::(\w+) = \{(.*?)\};", source, re.S):
        body = match.group(2)
        pairs = re.findall(r'\{"([^"]*)", (true|false)\}', body)
        if pairs:
            tables[match.group(1)] = [(word, flag == "true") for word, flag in pairs]
        else:
            tables[match.group(1)] = [(word, None) for word in re.findall(r'"([^"]*)"', body)]
    return tables


class CatalogueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.decks, cls.cards = pipeline.load_decks(os.path.join(ROOT, "assets"))
        cls.tables = code_tables()
        cls.script = pipeline.load_script(os.path.join(ROOT, "assets"))

    def test_card_names_in_the_game_are_the_card_table(self):
        for deck in self.decks:
            member = deck["member"]
            cards = sorted((c for c in self.cards if c["deck"] == member), key=lambda c: c["id"])
            for lang in ("uk", "en", "pl"):
                with self.subTest(deck=member, language=lang):
                    game = self.tables[f"Deck{member}{SUFFIX[lang]}"]
                    self.assertEqual([w for w, _ in game], [c[lang] for c in cards])
                    if lang == "en":
                        self.assertEqual([f for _, f in game], [c["en_vowel"] == "1" for c in cards])

    def test_deck_names_in_the_game_are_the_deck_table(self):
        for lang in ("uk", "en", "pl"):
            with self.subTest(language=lang):
                game = self.tables[f"DeckTypeNames{SUFFIX[lang]}"]
                self.assertEqual([w for w, _ in game], [d[lang] for d in self.decks])
                if lang == "en":
                    self.assertEqual([f for _, f in game], [d["en_vowel"] == "1" for d in self.decks])

    def test_the_voice_says_each_name_as_written(self):
        for deck in self.decks:
            for lang, folder in FOLDER.items():
                with self.subTest(deck=deck["member"], language=lang):
                    self.assertEqual(self.script[f"Decks/{deck['member']}/{folder}/Title"]["text"], deck[lang])
        self.assertEqual(pipeline.script_problems(self.script, [d["member"] for d in self.decks], self.cards), [])


if __name__ == "__main__":
    unittest.main()
