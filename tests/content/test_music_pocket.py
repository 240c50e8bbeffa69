"""The music leaves the voice room: within the voice's band the words stand well above the music the game plays
under them (volume 0.2), in every language and for both tunes, measured on clips built as the content builder
builds them."""
import math
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import audio  # noqa: E402
import pipeline  # noqa: E402
import voice_report  # noqa: E402

DUCKED = 0.2  # the audio controller's music volume under a voice
# Speech this far above the ducked music within its band: before the flute went an octave lower and the music
# made room for the words, the nine clips stood 17.7 to 22.5 dB above the tunes; now 24.3 to 27.7.
MARGIN_DB = 23.0
# Greetings, short prompts and card names in each language: a quiet one is the hard case.
LINES = ["Audio/Hello", "AudioEN/Hello", "AudioPL/Hello", "Audio/WhereIs/WhereIs_1", "AudioEN/LetsFind_3",
         "AudioPL/LetsFind_3", "Decks/Birds/Audio/2", "Decks/Birds/AudioEN/2", "Decks/Birds/AudioPL/2"]


class MusicUnderTheVoiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="zb-pocket-")
        os.chdir(ROOT)
        script = pipeline.load_script("assets")
        voice_data = audio.prepare_voice_data(os.path.join(cls.work.name, "voice"))
        low, high = audio.VOICE_BAND_HZ
        cls.voice = {}
        for path in LINES:
            clip = os.path.join(cls.work.name, path.replace("/", "-") + ".ogg")
            row = script[path]
            audio.build_voice(clip, path, row["text"], row["say"] or row["text"], voice_data)
            cls.voice[path] = voice_report.band_db(clip, low, high)
        cls.music = {}
        for path in pipeline.MUSIC:
            out = os.path.join(cls.work.name, path.replace("/", "-") + ".ogg")
            audio.build_music(out, path)
            cls.music[path] = voice_report.band_db(out, low, high) + 20 * math.log10(DUCKED)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_every_line_stands_above_both_tunes_in_the_voice_band(self):
        for music, level in self.music.items():
            for line, voice in self.voice.items():
                with self.subTest(music=music, line=line):
                    self.assertGreaterEqual(voice - level, MARGIN_DB)


if __name__ == "__main__":
    unittest.main()
