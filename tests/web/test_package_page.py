"""The web page's content packages: which files are one language's voices, and that a package gives back
every file byte for byte."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import package_page  # noqa: E402


class LanguageOfTest(unittest.TestCase):
    NAMES = {
        "Audio/Hello.ogg", "AudioEN/Hello.ogg", "AudioPL/Hello.ogg",
        "Audio/Effects/Magic1.ogg", "Audio/Music/Background.ogg",
        "Decks/Colors/Audio/3.ogg", "Decks/Colors/AudioEN/3.ogg", "Decks/Colors/AudioPL/3.ogg",
        "Decks/Colors/Images/3.png",
        "ShareBanner.png", "ShareBannerEN.png", "ShareBannerPL.png",
        "UI/Hex.png", "Fonts/Nunito-Bold.ttf",
    }

    def test_each_file_goes_to_its_language_or_the_core(self):
        cases = [
            ("Audio/Hello.ogg", "uk"),
            ("AudioEN/Hello.ogg", "en"),
            ("AudioPL/Hello.ogg", "pl"),
            ("Audio/Effects/Magic1.ogg", None),    # no English twin: an effect, for every language
            ("Audio/Music/Background.ogg", None),
            ("Decks/Colors/Audio/3.ogg", "uk"),
            ("Decks/Colors/AudioEN/3.ogg", "en"),
            ("Decks/Colors/AudioPL/3.ogg", "pl"),
            ("Decks/Colors/Images/3.png", None),
            ("ShareBanner.png", None),            # the picture every language falls back on
            ("ShareBannerEN.png", "en"),
            ("ShareBannerPL.png", "pl"),
            ("UI/Hex.png", None),
            ("Fonts/Nunito-Bold.ttf", None),
        ]
        for relative, code in cases:
            with self.subTest(relative):
                self.assertEqual(package_page.language_of(relative, self.NAMES), code)


class PackTest(unittest.TestCase):
    def test_the_index_gives_back_every_file(self):
        with tempfile.TemporaryDirectory() as folder:
            resources = os.path.join(folder, "Resources")
            files = {"a.txt": b"first", "b/c.bin": bytes(range(256)), "empty.txt": b""}
            for relative, data in files.items():
                os.makedirs(os.path.dirname(os.path.join(resources, relative)), exist_ok=True)
                with open(os.path.join(resources, relative), "wb") as out:
                    out.write(data)
            package_page.pack(resources, list(files), "core", folder, os.path.join(folder, "sounds"))
            with open(os.path.join(folder, "core.json")) as index_file:
                index = json.load(index_file)
            with open(os.path.join(folder, "core.data"), "rb") as data_file:
                blob = data_file.read()
            self.assertEqual(index["size"], len(blob))
            unpacked = {path: blob[start:end] for path, start, end in index["files"]}
            self.assertEqual(unpacked, {"Resources/" + k: v for k, v in files.items()})


if __name__ == "__main__":
    unittest.main()
