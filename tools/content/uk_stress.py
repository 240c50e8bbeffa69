"""Ukrainian stress helper for the voice script.

espeak-ng often puts the Ukrainian stress on the wrong syllable (Ведмідь, Кабан, Яблуко). The voice script
therefore carries a pronunciation column of espeak-ng inline phonemes. This helper writes that column from a
stress-marked spelling: put "+" before the stressed vowel, e.g. "Ведм+ідь", "Велосип+ед", "Л+ісові"
(a word without "+" keeps espeak's own stress).

    /usr/bin/python3 tools/content/uk_stress.py "Ведм+ідь" "Лісов+і твар+ини"

prints the phoneme text to paste into the script's "say" column, and the IPA espeak-ng reads back from it.
"""
import re
import subprocess
import sys

VOWEL_LETTERS = "аеєиіїоуюя"
# espeak-ng's Ukrainian phoneme symbols that carry a syllable.
NUCLEI = set("aAeEiIoOuUVy")
# The full quality of a stressed vowel by its letter (espeak reduces unstressed е and о).
STRESSED = {"а": "A", "я": "A", "е": "e", "є": "e", "о": "o"}


def espeak_phonemes(word, voice="uk"):
    out = subprocess.run(["espeak-ng", "-q", "-x", "-v", voice, word], capture_output=True, text=True, check=True)
    return out.stdout.strip()


def word_phonemes(marked):
    """Phonemes of one marked word, stress moved to the vowel after '+'."""
    plain = marked.replace("+", "")
    ph = espeak_phonemes(plain).replace("'", "").replace(",", "").replace("A", "a").replace("@-", "").replace("-", "")
    if "+" not in marked:
        return espeak_phonemes(plain)
    letters = [c for c in marked.lower() if c in VOWEL_LETTERS or c == "+"]
    target, index = None, 0
    for c in letters:
        if c == "+":
            target = index
        else:
            index += 1
    stressed_letter = [c for c in plain.lower() if c in VOWEL_LETTERS][target]
    nuclei = [i for i, c in enumerate(ph) if c in NUCLEI]
    if len(nuclei) != index:
        raise ValueError(f"{marked}: {index} vowels in the spelling, {len(nuclei)} in espeak's '{ph}'")
    chars = list(ph)
    # Ukrainian keeps unstressed о round; espeak's Russian-like reduction to V sounds foreign.
    chars = ["o" if c == "V" else c for c in chars]
    pos = nuclei[target]
    chars[pos] = STRESSED.get(stressed_letter, chars[pos])
    chars.insert(pos, "'")
    # The stress mark goes before the syllable's consonants for espeak; before the vowel works as well.
    return "".join(chars)


def phrase_phonemes(marked_phrase):
    """The phrase with every marked word replaced by its phonemes; other words and punctuation stay text."""
    def one(match):
        word = match.group(0)
        return "[[" + word_phonemes(word) + "]]" if "+" in word else word
    return re.sub(r"[\w+'ʼ-]+", one, marked_phrase)


def ipa(text, voice="uk"):
    out = subprocess.run(["espeak-ng", "-q", "--ipa", "-v", voice, text], capture_output=True, text=True, check=True)
    return out.stdout.strip()


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        ph = phrase_phonemes(arg)
        print(f"{arg}\t{ph}\t{ipa(ph)}")
