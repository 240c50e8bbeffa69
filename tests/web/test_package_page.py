"""The web page's content packages: which files are one language's voices, which deck pictures come after the
first screens and in which order, and that a package gives back every file byte for byte."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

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


def write_file(root, relative, data=b""):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def write_picture(root, relative, size):
    os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
    Image.new("RGBA", size, (200, 120, 40, 255)).save(os.path.join(root, relative))


def unpack(out, name):
    with open(os.path.join(out, name + ".json")) as index_file:
        index = json.load(index_file)
    with open(os.path.join(out, name + ".data"), "rb") as data_file:
        blob = data_file.read()
    return {path: blob[start:end] for path, start, end in index["files"]}


class CardPackagesTest(unittest.TestCase):
    DECKS = ["ForestAnimals", "DomesticAnimals", "Birds"]  # the order a child reaches them

    def test_the_first_deck_and_named_pictures_stay_the_others_come_per_deck_in_order(self):
        relatives = [
            "Decks/ForestAnimals/Images/1.png", "Decks/ForestAnimals/Images/12.png", "Decks/ForestAnimals/Images/Cup.png",
            "Decks/Birds/Images/5.png", "Decks/Birds/Images/6.png", "Decks/Birds/Images/Title.png",
            "Decks/DomesticAnimals/Images/12.png", "Decks/DomesticAnimals/Images/2.png",
            "Decks/DomesticAnimals/Images/1.png", "Decks/DomesticAnimals/Images/Hex.png",
            "Decks/Unknown/Images/1.png", "Decks/DomesticAnimals/Audio/1.ogg", "UI/Hex.png",
        ]
        later, rest = package_page.deck_packages(relatives, self.DECKS, {"Decks/Birds/Images/5"})
        self.assertEqual(list(later), ["pictures-DomesticAnimals", "pictures-Birds"], "in the decks' order")
        self.assertEqual(later["pictures-DomesticAnimals"], ["Decks/DomesticAnimals/Images/1.png",
                                                             "Decks/DomesticAnimals/Images/2.png",
                                                             "Decks/DomesticAnimals/Images/12.png",
                                                             "Decks/DomesticAnimals/Images/Hex.png"])
        self.assertEqual(later["pictures-Birds"], ["Decks/Birds/Images/6.png", "Decks/Birds/Images/Title.png"])
        self.assertEqual(sorted(rest), sorted(set(relatives) - {p for ps in later.values() for p in ps}))

    def test_only_the_scene_builders_name_pictures_for_the_core(self):
        with tempfile.TemporaryDirectory() as root:
            write_file(root, "scene/screens/Title.cpp", b'const char* p[] = {"Decks/Birds/Images/5", "UI/Hex"};')
            write_file(root, "game/Decks/Decks.h", b'// "Decks/Colors/Images/1" is card id 0')
            self.assertEqual(package_page.pictures_named_in_code(root), {"Decks/Birds/Images/5"})

    def test_the_page_lists_what_comes_later_and_packs_it_apart(self):
        with tempfile.TemporaryDirectory() as folder:
            resources, out = os.path.join(folder, "Resources"), os.path.join(folder, "web")
            first, second = package_page.decks_in_play_order()[:2]
            write_picture(resources, f"Decks/{first}/Images/3.png", (4, 4))
            write_picture(resources, f"Decks/{second}/Images/4.png", (6, 3))
            write_picture(resources, f"Decks/{second}/Images/Title.png", (8, 5))
            write_picture(resources, f"Decks/{first}/Images/Title.png", (8, 8))
            write_file(resources, "UI/Panel.png", b"panel")
            write_file(resources, ".stamps.json", b"{}")  # the builder's own
            # A package of an older build that this one does not make.
            write_file(out, "pictures-Gone.data", b"old")
            write_file(out, "pictures-Gone.json", b"{}")
            subprocess.run([sys.executable, package_page.__file__, "--resources", resources,
                            "--page", os.path.join(package_page.ROOT, "platform", "web", "page"), "--out", out],
                           check=True)
            core = unpack(out, "core")
            self.assertIn(f"Resources/Decks/{first}/Images/3.png", core)
            self.assertEqual(set(core), {f"Resources/Decks/{first}/Images/3.png", f"Resources/Decks/{first}/Images/Title.png",
                                         "Resources/UI/Panel.png", "Resources/ComingPictures.json"})
            self.assertEqual(json.loads(core["Resources/ComingPictures.json"]),
                             {"packages": [{"name": "pictures-" + second,
                                            "pictures": [[f"Decks/{second}/Images/4", 6, 3],
                                                         [f"Decks/{second}/Images/Title", 8, 5]]}]})
            later = unpack(out, "pictures-" + second)
            self.assertEqual(set(later), {f"Resources/Decks/{second}/Images/4.png",
                                          f"Resources/Decks/{second}/Images/Title.png"})
            with open(os.path.join(resources, f"Decks/{second}/Images/4.png"), "rb") as picture:
                self.assertEqual(later[f"Resources/Decks/{second}/Images/4.png"], picture.read())
            self.assertFalse(os.path.exists(os.path.join(out, "pictures-Gone.data")))
            with open(os.path.join(out, "sw.js"), encoding="utf-8") as worker:
                self.assertNotIn("pictures-", worker.read().split("const CORE")[1].split(";")[0],
                                 "fetched after the first picture, kept when fetched")


if __name__ == "__main__":
    unittest.main()
