"""One table of languages: the game's AppLanguageType and its rows of Languages are written from
assets/languages.tsv, and the content builder takes each language's folders and pictures from the same rows."""
import copy
import os
import re
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import language_table  # noqa: E402
import pipeline  # noqa: E402

STRING = r'"((?:[^"\\]|\\.)*)"'
ROW = re.compile(r"^    \{AppLanguageType::(\w+), " + ", ".join([STRING] * 10) + r", \{(.*)\}\},$", re.M)


def members(header):
    return [(name, int(value)) for name, value in re.findall(r"^    (\w+) = (\d+),$", header, re.M)]


def count(header):
    return int(re.search(r"constexpr int AppLanguageCount = (\d+);", header).group(1))


def rows(source):
    """[(member, code, suffix, tag, native, logo, title, line, voice folder, banner, alphabet, [device codes])]"""
    return [m.groups()[:11] + (re.findall(STRING, m.group(12)),) for m in ROW.finditer(source)]


class LanguageTableTest(unittest.TestCase):
    def test_the_stored_values_name_the_languages_they_always_named(self):
        header = language_table.type_header(pipeline.LANGUAGES)
        self.assertEqual(members(header), [("Ukrainian", 0), ("English", 1), ("Polish", 2)])
        self.assertEqual(count(header), 3)

    def test_each_row_carries_the_names_of_its_content(self):
        written = rows(language_table.table_source(pipeline.LANGUAGES))
        self.assertEqual([row[0] for row in written], ["Ukrainian", "English", "Polish"])
        self.assertEqual([row[8:11] for row in written],
                         [("Audio", "ShareBanner", "UI/Alphabet/Uk"), ("AudioEN", "ShareBannerEN", "UI/Alphabet/En"),
                          ("AudioPL", "ShareBannerPL", "UI/Alphabet/Pl")])
        self.assertEqual([row[11] for row in written], [["uk", "ru"], ["en"], ["pl"]])
        self.assertEqual([row[4] for row in written], ["Українська", "English", "Polski"])
        self.assertEqual([row[3] for row in written], ["Uk", "En", "Pl"])
        # The content builder asks for the same folders and pictures.
        self.assertEqual(pipeline.AUDIO_FOLDERS, [row[8] for row in written])
        self.assertEqual(pipeline.SHARE_BANNERS, [row[9] for row in written])

    def test_a_fourth_language_is_one_more_row(self):
        with tempfile.TemporaryDirectory() as assets:
            shutil.copy(os.path.join(ROOT, "assets", "languages.tsv"), assets)
            with open(os.path.join(assets, "languages.tsv"), "a", encoding="utf-8") as table:
                table.write("German\tde\tDE\tDeutsch\tTamblewick\tZumbledoo\tBildkarten mit der Biene\tde at\t"
                            "de\t120\t1.0\taeiouäöü\tÄBC\taäbcdefghijklmnoöpqrsßtuüvwxyz\n")
            languages = pipeline.load_languages(assets)
        header = language_table.type_header(languages)
        self.assertEqual(members(header)[3], ("German", 3))
        self.assertEqual(count(header), 4)
        last = rows(language_table.table_source(languages))[3]
        self.assertEqual(last[:5], ("German", "de", "DE", "De", "Deutsch"))
        self.assertEqual(last[8:], ("AudioDE", "ShareBannerDE", "UI/Alphabet/De", ["de", "at"]))

    def test_a_table_the_game_could_not_use_is_refused(self):
        def spoil(column, value, index=2):
            def change(languages):
                languages[index][column] = value
            return change

        cases = [
            ("repeated code", spoil("code", "en")),
            ("repeated member", spoil("member", "English")),
            ("two without a suffix", spoil("suffix", "")),
            ("member unfit for the code", spoil("member", "polish language")),
            ("code of three letters", spoil("code", "pol")),
            ("no device language", spoil("device", [])),
            ("no language at all", lambda languages: languages.clear()),
        ]
        for name, change in cases:
            with self.subTest(name):
                languages = copy.deepcopy(pipeline.LANGUAGES)
                change(languages)
                with self.assertRaises(language_table.LanguageTableError):
                    language_table.type_header(languages)
                with self.assertRaises(language_table.LanguageTableError):
                    language_table.table_source(languages)


if __name__ == "__main__":
    unittest.main()
