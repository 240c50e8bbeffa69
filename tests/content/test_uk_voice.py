"""What the Ukrainian voice really says: every Ukrainian line of the voice script goes through espeak-ng's phoneme
output exactly as the build feeds it, and each word is checked for its stressed syllable and its sounds."""
import os
import re
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import pipeline  # noqa: E402
import uk_stress  # noqa: E402

VOWELS = "аеєиіїоуюя"
NUCLEI = set("aɑeɛiɪoɔuʌyɨəæ")
# The sound each vowel letter must keep (espeak's Russian habits reduce о to [ʌ], а to [ɪ], і to [y]).
ALLOWED = {"а": "aɑ", "я": "aɑ", "о": "oɔ", "у": "u", "ю": "u", "є": "eɛ", "ї": "i", "і": "i", "и": "iɪ",
           "е": "eɛiɪ"}
# Words whose stress espeak-ng gets wrong on its own, and the syllable (from 1) a Ukrainian child hears stressed.
KNOWN_STRESS = [
    ("Олень", 1), ("Трикутник", 2), ("Смородина", 3), ("Обліпиха", 3), ("Ведмідь", 2), ("Кабан", 2),
    ("Яблуко", 1), ("швидко", 1), ("Бджілка", 1), ("зустрічі", 1), ("Дивись", 2), ("Єнот", 2), ("Їжак", 2),
    ("Професії", 2), ("Найкраща", 2), ("Корова", 2), ("Лохина", 2),
]


def ipa(text):
    out = subprocess.run(["espeak-ng", "-q", "--ipa", "-v", "uk", text], capture_output=True, text=True, check=True)
    return out.stdout.split()


def syllables(ipa_word):
    """The nuclei of an IPA word, each with whether the stress mark stands before it in its syllable."""
    result, stressed = [], False
    for c in ipa_word:
        if c == "ˈ":
            stressed = True
        elif c in NUCLEI:
            result.append((c, stressed))
            stressed = False
    return result


def word_problems(word, said, expected_stress):
    """What is wrong with one Ukrainian word as espeak-ng says it (said: its IPA)."""
    lower = word.lower()
    letters = [(i, c) for i, c in enumerate(lower) if c in VOWELS]
    nuclei = syllables(said)
    if len(nuclei) != len(letters):
        return [f"{len(letters)} syllables written, {len(nuclei)} said"]
    problems = []
    for (index, letter), (sound, _) in zip(letters, nuclei):
        if sound not in ALLOWED[letter]:
            problems.append(f"{letter} said as [{sound}]")
    stressed = [k + 1 for k, (_, s) in enumerate(nuclei) if s]
    if len(letters) > 1 and stressed != [expected_stress]:
        problems.append(f"stress on syllable {stressed}, wants {expected_stress}")
    if said.count("ʃ") < lower.count("ш") + lower.count("щ"):
        problems.append("ш or щ said without [ʃ] (ш as ж)")
    if "ɕ" in said:
        problems.append("щ said as a Russian [ɕ], wants [ʃtʃ]")
    if said.count("ʒ") > lower.count("ж"):
        problems.append("a ж that is not written")
    if said.count("f") > lower.count("ф"):
        problems.append("в said as [f]")
    if re.search(r"tʃʲ?j", said):
        problems.append("ч softened as if чя")
    # є, ї, ю, я start with /j/ at the start of a word, after a vowel or an apostrophe; ї always does.
    plain = said.replace("ˈ", "").replace("ˌ", "")
    j_wanted = sum(1 for i, c in letters if c == "ї" or (c in "єюя" and (i == 0 or lower[i - 1] in VOWELS + "'ʼь")))
    j_written = len(re.findall(r"j[aɑeɛiu]", plain))
    if j_written < j_wanted:
        problems.append(f"a leading є/ї/ю/я lost its /j/ ({j_written} of {j_wanted})")
    return problems


def with_particles(words, has_syllable):
    """The words with each one without a syllable ("в", "ж") joined to the word before it (or after it)."""
    joined = []
    for word in words:
        if joined and not has_syllable(word):
            joined[-1] += word
        elif joined and not has_syllable(joined[-1]):
            joined[-1] += word
        else:
            joined.append(word)
    return joined


class UkrainianVoiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        script = pipeline.load_script(os.path.join(ROOT, "assets"))
        cls.lines = [(path, row["text"], row["say"] or row["text"]) for path, row in script.items()
                     if uk_stress.is_ukrainian(path)]
        cls.marks = uk_stress.load_stress()
        with ThreadPoolExecutor(8) as pool:
            cls.said = list(pool.map(lambda line: ipa(line[2]), cls.lines))

    def expected_stress(self, word, marked=None):
        marked = marked or self.marks.get(word.lower())
        if marked is None:
            return None
        return sum(1 for c in marked.lower().split("+")[0] if c in VOWELS) + 1

    def test_the_stress_list_knows_the_words_espeak_gets_wrong(self):
        for word, stressed in KNOWN_STRESS:
            with self.subTest(word=word):
                self.assertEqual(self.expected_stress(word), stressed)

    def test_every_ukrainian_line_is_said_with_its_stress_and_sounds(self):
        self.assertGreater(len(self.lines), 200)
        failures = []
        for (path, text, _), said in zip(self.lines, self.said):
            written = re.findall(r"[\w'ʼ-]+", text)
            marks = dict(zip(written, uk_stress.line_stresses(written, self.marks)))
            words = with_particles(written, lambda w: any(c in VOWELS for c in w.lower()))
            said_words = with_particles(said, lambda w: any(c in NUCLEI for c in w))
            if len(words) != len(said_words):
                failures.append(f"{path}: {len(words)} words written, espeak says {said}")
                continue
            for word, ipa_word in zip(words, said_words):
                vowels = sum(c in VOWELS for c in word.lower())
                expected = self.expected_stress(word, marks.get(word))
                if vowels > 1 and expected is None:
                    failures.append(f"{path}: {word} has no stress in assets/voice/stress-uk.txt")
                    continue
                for problem in word_problems(word, ipa_word, expected):
                    failures.append(f"{path}: {word} [{ipa_word}]: {problem}")
        self.assertEqual(failures, [], "\n" + "\n".join(failures))

    def test_the_checks_catch_the_faults_they_name(self):
        cases = [  # word, what espeak might say, stressed syllable, the fault to report
            ("Олень", "oɭˈen", 1, "stress on syllable [2], wants 1"),
            ("швидко", "ʒvˈidko", 1, "ш or щ said without [ʃ] (ш as ж)"),
            ("Що", "ɕˈo", 1, "щ said as a Russian [ɕ], wants [ʃtʃ]"),
            ("Єнот", "jinˈot", 2, "є said as [i]"),
            ("Їжак", "iʒˈɑk", 2, "a leading є/ї/ю/я lost its /j/ (0 of 1)"),
            ("Бджілка", "bdʒˈyɭka", 1, "і said as [y]"),
            ("Корова", "kʌrˈova", 2, "о said as [ʌ]"),
            ("Чари", "tʃʲjˈɑri", 1, "ч softened as if чя"),
            ("Автобус", "ɑftˈobus", 2, "в said as [f]"),
        ]
        for word, said, stressed, fault in cases:
            with self.subTest(word=word):
                self.assertIn(fault, word_problems(word, said, stressed))
        self.assertEqual(word_problems("Їжак", "jiʒˈɑk", 2), [])


if __name__ == "__main__":
    unittest.main()
