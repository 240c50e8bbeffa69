"""One deck catalogue: the game's deck table is written from the card and deck tables of the content, and the
voice script names every deck and card alike, in every language."""
import copy
import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import deck_catalogue  # noqa: E402
import language_table  # noqa: E402
import pipeline  # noqa: E402

FOLDER = {language["code"]: language["voice_folder"] for language in pipeline.LANGUAGES}
NAME = r'"(?:[^"\\]|\\.)*"'
WORD = re.compile(r"\{\{(" + NAME + r"(?:, " + NAME + r")*)\}, (true|false)\}")
DECK = re.compile(r'^    \{"(\w+)", (\d+), ', re.M)


def unquoted(text):
    return text.replace('\\"', '"').replace("\\\\", "\\")


def written_rows(source):
    """[(folder, carousel place, [deck name word, card words...])] read back from the written C++ source."""
    starts = [(m.start(), m.group(1), int(m.group(2))) for m in DECK.finditer(source)]
    rows = []
    for i, (start, folder, place) in enumerate(starts):
        end = starts[i + 1][0] if i + 1 < len(starts) else len(source)
        words = [([unquoted(w[1:-1]) for w in re.findall(NAME, m.group(1))], m.group(2) == "true")
                 for m in WORD.finditer(source, start, end)]
        rows.append((folder, place, words))
    return rows


def enum_members(text, enum):
    body = re.search(r"enum class " + enum + r"\b[^{]*\{(.*?)\};", text, re.S).group(1)
    return [(name, int(value)) for name, value in re.findall(r"(\w+) = (\d+)", body)]


class CatalogueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.decks, cls.cards = pipeline.load_decks(os.path.join(ROOT, "assets"))
        cls.script = pipeline.load_script(os.path.join(ROOT, "assets"))
        cls.rows = written_rows(deck_catalogue.catalogue_source(cls.decks, cls.cards))

    def test_the_written_table_holds_every_deck_and_card_name_of_the_content(self):
        self.assertEqual([folder for folder, _, _ in self.rows], [d["member"] for d in self.decks])
        for (folder, place, words), deck in zip(self.rows, self.decks):
            cards = sorted((c for c in self.cards if c["deck"] == folder), key=lambda c: c["id"])
            with self.subTest(deck=folder):
                self.assertEqual(place, int(deck["carousel"]))
                expected = [([r[lang] for lang in deck_catalogue.LANGUAGES], r["en_vowel"] == "1") for r in [deck] + cards]
                self.assertEqual(words, expected)

    def test_a_name_with_quotes_or_a_backslash_survives_the_writing(self):
        cards = copy.deepcopy(self.cards)
        cards[0]["en"] = 'The "big" \\ bear'
        rows = written_rows(deck_catalogue.catalogue_source(self.decks, cards))
        self.assertEqual(rows[0][2][1][0][1], 'The "big" \\ bear')

    def test_the_languages_and_the_named_decks_are_those_of_the_game(self):
        header = language_table.type_header(pipeline.LANGUAGES)
        languages = [name for name, _ in sorted(enum_members(header, "AppLanguageType"), key=lambda m: m[1])]
        self.assertEqual(languages, [language["member"] for language in pipeline.LANGUAGES])
        self.assertEqual(deck_catalogue.LANGUAGES, [language["code"] for language in pipeline.LANGUAGES])
        with open(os.path.join(ROOT, "game/Decks/DeckTypes.h"), encoding="utf-8") as f:
            deck_types = f.read()
        for name, value in enum_members(deck_types, "DeckTypes"):
            with self.subTest(deck=name):
                self.assertEqual(self.decks[value]["member"], name)
                self.assertEqual(int(self.decks[value]["id"]), value)

    def test_a_table_the_game_could_not_use_is_refused(self):
        def gap(decks, cards):
            decks[3]["id"] = "30"

        def short_deck(decks, cards):
            cards[:] = [c for c in cards if not (c["deck"] == "Birds" and c["id"] == 11)]

        def shared_place(decks, cards):
            decks[1]["carousel"] = decks[0]["carousel"]

        for name, spoil in [("gap", gap), ("short deck", short_deck), ("shared carousel place", shared_place)]:
            with self.subTest(name):
                decks, cards = copy.deepcopy(self.decks), copy.deepcopy(self.cards)
                spoil(decks, cards)
                with self.assertRaises(deck_catalogue.CatalogueError):
                    deck_catalogue.catalogue_source(decks, cards)

    def test_the_voice_says_each_name_as_written(self):
        for deck in self.decks:
            for lang, folder in FOLDER.items():
                with self.subTest(deck=deck["member"], language=lang):
                    self.assertEqual(self.script[f"Decks/{deck['member']}/{folder}/Title"]["text"], deck[lang])
        self.assertEqual(pipeline.script_problems(self.script, [d["member"] for d in self.decks], self.cards), [])


if __name__ == "__main__":
    unittest.main()
