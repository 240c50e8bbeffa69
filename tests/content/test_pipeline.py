"""The content builder's bookkeeping: the list of resource paths, the checks, overrides and incremental builds."""
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import build_content  # noqa: E402
import pipeline  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")


def card(deck, id, picture, recolour="", uk="x", en="x", pl="x"):
    return {"deck": deck, "id": id, "picture": picture, "recolour": recolour, "uk": uk, "en": en, "pl": pl}


class RequestedPathsTest(unittest.TestCase):
    def setUp(self):
        self.decks, self.cards = pipeline.load_decks(ASSETS)
        self.members = [d["member"] for d in self.decks]
        self.paths = set(pipeline.requested_paths(self.members))

    def test_paths_the_game_builds(self):
        for path in ["Decks/Colors/Images/1", "Decks/Colors/Images/12", "Decks/Berries/Images/CupGrey",
                     "Decks/ForestAnimals/AudioPL/9", "Decks/Figures/Audio/Title", "Decks/Fruits/AudioEN/CupOf",
                     "Audio/CupWin", "AudioEN/CupWin", "AudioPL/CupWin", "AudioEN/WhereIs/WhereIs_2a",
                     "Audio/WhereIs/WhereIs_2", "AudioPL/WhoIsIt/ThisIs_3", "AudioEN/WhichAre/WhichAre_1a",
                     "AudioPL/Competition/CompetitionLose", "AudioEN/LetsFind_5", "Audio/NewLevel_5",
                     "Audio/Success", "Audio/Effects/Magic1", "SuperCup/1", "SuperCup/7", "ShareBannerPL"]:
            self.assertIn(path, self.paths)

    def test_vowel_variants_only_in_english_and_no_card_13(self):
        for path in ["Audio/WhereIs/WhereIs_1a", "AudioPL/WhoIsIt/ThisIs_2a", "Decks/Colors/Images/13",
                     "Decks/Colors/Images/0", "AudioEN/WhereIs/WhereIs_4", "AudioEN/LetsFind_6"]:
            self.assertNotIn(path, self.paths)

    def test_counts_per_deck_and_language(self):
        self.assertEqual(len(self.members), 13)
        for member in self.members:
            for folder in pipeline.AUDIO_FOLDERS:
                clips = [p for p in self.paths if p.startswith(f"Decks/{member}/{folder}/")]
                self.assertEqual(len(clips), 14, (member, folder))

    def test_committed_sources_agree(self):
        script = pipeline.load_script(ASSETS)
        self.assertEqual(pipeline.script_problems(script, self.members, self.cards), [])
        self.assertEqual(pipeline.deck_problems(self.decks, self.cards), [])
        manifest = set(pipeline.read_manifest(os.path.join(ASSETS, "manifest.txt")))
        self.assertEqual(self.paths - manifest, set())

    def test_script_problems_name_the_clip(self):
        members = ["Colors"]
        script = {p: {"text": "x", "say": ""} for p in pipeline.voice_paths(members)}
        del script["AudioEN/Hello"]
        script["AudioPL/Hello2"] = {"text": "x", "say": ""}
        script["Decks/Colors/AudioPL/1"] = {"text": "Zielony", "say": ""}
        cards = [card("Colors", 0, "blob:#E53935", pl="Czerwony")]
        problems = pipeline.script_problems(script, members, cards)
        self.assertEqual(len(problems), 3, problems)
        self.assertTrue(any("AudioEN/Hello" in p for p in problems))
        self.assertTrue(any("AudioPL/Hello2" in p for p in problems))
        self.assertTrue(any("Czerwony" in p for p in problems))


class DuplicatePicturesTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("same icon twice in a deck", [card("Birds", 0, "icon:dove"), card("Birds", 1, "icon:dove")],
             [("Birds", [0, 1])]),
            ("same icon, one recoloured", [card("Birds", 0, "icon:dove"), card("Birds", 1, "icon:dove", "#fff>#B0BEC5")], []),
            ("same recolour written in another case", [card("Birds", 0, "icon:bird", "#CA0B4A>#FFF"),
                                                       card("Birds", 1, "icon:bird", "#ca0b4a>#fff")], [("Birds", [0, 1])]),
            ("same icon in two decks", [card("Birds", 0, "icon:dove"), card("Flowers", 0, "icon:dove")], []),
            ("three of a kind", [card("Fruits", 2, "icon:peach"), card("Fruits", 3, "icon:peach"),
                                 card("Fruits", 4, "icon:peach")], [("Fruits", [2, 3, 4])]),
        ]
        for name, cards, expected in cases:
            with self.subTest(name):
                self.assertEqual(pipeline.duplicate_pictures(cards), expected)

    def test_deck_problems_report_duplicates_and_gaps(self):
        decks = [{"member": "Birds"}]
        cards = [card("Birds", i, f"icon:n{i}") for i in range(11)] + [card("Birds", 11, "icon:n0")]
        problems = pipeline.deck_problems(decks, cards)
        self.assertEqual(len(problems), 1)
        self.assertIn("[0, 11]", problems[0])
        problems = pipeline.deck_problems(decks, cards[:11])
        self.assertIn("0..11", problems[0])


class OverridesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, rel):
        path = os.path.join(self.dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(rel)
        return path

    def test_override_replaces_generated_output(self):
        svg = self.put("Decks/Birds/Images/3.svg")
        self.put("Decks/Birds/Images/3.txt")  # not a content file: ignored
        tasks = [build_content.Task("Decks/Birds/Images/3", ".png", "card", {"picture": "icon:owl"}),
                 build_content.Task("Decks/Birds/Images/4", ".png", "card", {"picture": "icon:eagle"})]
        result = {t.path: t for t in build_content.apply_overrides(tasks, self.dir)}
        self.assertEqual((result["Decks/Birds/Images/3"].kind, result["Decks/Birds/Images/3"].ext), ("copy", ".svg"))
        self.assertEqual(result["Decks/Birds/Images/3"].inputs, [svg])
        self.assertEqual(result["Decks/Birds/Images/4"].kind, "card")

    def test_first_extension_wins_and_new_paths_are_added(self):
        self.put("Audio/Hello.wav")
        png = self.put("Audio/Hello.png")
        self.assertEqual(pipeline.find_override(self.dir, "Audio/Hello"), png)
        self.assertIsNone(pipeline.find_override(self.dir, "Audio/Ending"))
        self.put("UI/Extra/Flower.png")
        result = build_content.apply_overrides([], self.dir)
        self.assertEqual(sorted(t.path for t in result), ["Audio/Hello", "UI/Extra/Flower"])

    def test_missing_paths_accept_any_content_extension(self):
        self.put("Audio/Hello.ogg")
        self.put("UI/Hex.svg")
        self.put("Fonts/Nunito-Bold.ttf")
        self.assertEqual(pipeline.missing_paths(self.dir, ["Audio/Hello", "UI/Hex", "Fonts/Nunito-Bold", "Audio/Ending"]),
                         ["Audio/Ending"])

    def test_a_stale_output_of_another_extension_is_removed(self):
        self.put("UI/Hex.png")
        self.put("UI/Hex.svg")
        build_content.remove_other_extensions(self.dir, "UI/Hex", ".svg")
        self.assertFalse(os.path.exists(os.path.join(self.dir, "UI/Hex.png")))
        self.assertTrue(os.path.exists(os.path.join(self.dir, "UI/Hex.svg")))


class IncrementalTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.source = os.path.join(self.dir, "icons.json")
        self.write(self.source, "one")
        self.out = os.path.join(self.dir, "out.png")
        self.write(self.out, "picture")

    def tearDown(self):
        self.tmp.cleanup()

    @staticmethod
    def write(path, text):
        with open(path, "w") as f:
            f.write(text)

    def key(self, params=None, version=1):
        return pipeline.stamp_key("card", version, params or {"picture": "icon:owl"}, [self.source])

    def test_unchanged_output_is_skipped_across_runs(self):
        stamps = pipeline.Stamps(os.path.join(self.dir, ".stamps.json"))
        self.assertFalse(stamps.is_current(self.out, self.key()))
        stamps.record(self.out, self.key())
        stamps.save()
        again = pipeline.Stamps(os.path.join(self.dir, ".stamps.json"))
        self.assertTrue(again.is_current(self.out, self.key()))

    def test_any_change_of_recipe_or_input_rebuilds(self):
        stamps = pipeline.Stamps(os.path.join(self.dir, ".stamps.json"))
        stamps.record(self.out, self.key())
        self.assertFalse(stamps.is_current(self.out, self.key({"picture": "icon:eagle"})))
        self.assertFalse(stamps.is_current(self.out, self.key(version=2)))
        self.write(self.source, "two")
        self.assertFalse(stamps.is_current(self.out, self.key()))
        self.write(self.source, "one")
        self.assertTrue(stamps.is_current(self.out, self.key()))
        os.remove(self.out)
        self.assertFalse(stamps.is_current(self.out, self.key()))

    def test_the_same_output_folder_named_another_way_is_still_current(self):
        stamps = pipeline.Stamps(os.path.join(self.dir, ".stamps.json"))
        stamps.record(self.out, self.key())
        stamps.save()
        cwd = os.getcwd()
        try:
            os.chdir(self.dir)
            again = pipeline.Stamps(".stamps.json")
            self.assertTrue(again.is_current("out.png", self.key()))
        finally:
            os.chdir(cwd)

    def test_unreadable_stamp_file_means_build_everything(self):
        path = os.path.join(self.dir, ".stamps.json")
        self.write(path, "{not json")
        self.assertEqual(pipeline.Stamps(path).keys, {})


if __name__ == "__main__":
    unittest.main()
