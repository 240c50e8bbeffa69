"""Ukrainian pronunciation helper for the voice script.

espeak-ng reads Ukrainian with Russian habits: the stress often lands on the wrong syllable (Олень, Трикутник),
unstressed о is reduced to [ʌ], ш before в is voiced into ж (швидко), щ becomes a Russian [ɕ], a leading є or ї
loses its /j/ (Єнот, Їжак), ча is softened into чя, и after ж or ш turns into [y] and в before a voiceless
sound into [f] (Автобус, Вчитель). The voice script
therefore carries a "say" column of espeak-ng inline phonemes for the Ukrainian lines. This helper writes it:
the stress of each word comes from assets/voice/stress-uk.txt ("+" before the stressed vowel), the sounds are
mended from espeak-ng's own phonemes of the word.

    /usr/bin/python3 tools/content/uk_stress.py "Ведм+ідь" "Лісов+і твар+ини"   # phonemes and IPA of phrases
    /usr/bin/python3 tools/content/uk_stress.py --rewrite                        # the script's Ukrainian "say"
"""
import os
import re
import subprocess
import sys

VOWEL_LETTERS = "аеєиіїоуюя"
# espeak-ng's Ukrainian phoneme symbols that carry a syllable.
NUCLEI = set("aAeEiIoOuUVy")
# The full quality of a stressed vowel by its letter (espeak reduces unstressed е and о).
STRESSED = {"а": "A", "я": "A", "е": "e", "є": "e", "о": "o"}
# The vowel letters whose sound espeak must not reduce, and their phonemes.
KEPT = {"а": "A", "я": "A", "о": "o", "у": "u", "ю": "u", "є": "e", "ї": "i", "і": "i"}
# Letters after which є, ї, ю, я start with /j/.
J_AFTER = set(VOWEL_LETTERS) | set("'ʼь")
WORD = r"[\w+'ʼ-]+"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STRESS_FILE = os.path.join(ROOT, "assets", "voice", "stress-uk.txt")
SCRIPT_FILE = os.path.join(ROOT, "assets", "voice", "script.tsv")


def load_stress(path=STRESS_FILE):
    """{word in lower case: marked spelling} from the stress list. A line of several words is a phrase whose
    words take these stresses where they stand together ("мен+е зв+ати", but "у м+ене"): its key is the
    phrase's words in lower case, space-separated."""
    marks = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                marks[line.replace("+", "")] = line
    return marks


def line_stresses(words, marks):
    """The marked spelling of each word of a line (None where the list has none), phrases first."""
    lower = [w.lower() for w in words]
    result = [marks.get(w) for w in lower]
    for key, marked in marks.items():
        phrase = key.split(" ")
        if len(phrase) < 2:
            continue
        for start in range(len(lower) - len(phrase) + 1):
            if lower[start:start + len(phrase)] == phrase:
                result[start:start + len(phrase)] = marked.split(" ")
    return result


def espeak_phonemes(word, voice="uk"):
    out = subprocess.run(["espeak-ng", "-q", "-x", "-v", voice, word], capture_output=True, text=True, check=True)
    return out.stdout.strip()


def _nuclei(chars):
    return [i for i, c in enumerate(chars) if c in NUCLEI]


def word_phonemes(marked):
    """espeak-ng phonemes of one word, stress on the vowel after '+' (or espeak's own without '+'), sounds mended."""
    plain = marked.replace("+", "")
    lower = plain.lower()
    raw = espeak_phonemes(plain).replace("@-", "").replace("-", "")
    letters = [(i, c) for i, c in enumerate(lower) if c in VOWEL_LETTERS]
    # the stressed syllable: the marked one, else espeak's own
    if "+" in marked:
        target = sum(1 for c in marked.lower().split("+")[0] if c in VOWEL_LETTERS)
    else:
        target = _stress_index(raw)
    chars = list(raw.replace("'", "").replace(",", "").replace("A", "a"))
    if len(_nuclei(chars)) != len(letters):
        raise ValueError(f"{marked}: {len(letters)} vowels in the spelling, {len(_nuclei(chars))} in espeak's '{raw}'")
    # From the last vowel to the first, so inserted symbols do not move the vowels still to mend.
    for k in range(len(letters) - 1, -1, -1):
        pos = _nuclei(chars)[k]
        index, letter = letters[k]
        before = lower[index - 1] if index > 0 else None
        # Ukrainian keeps every vowel's quality: no Russian reduction of а, о, у, no [y] for і or и.
        softened = letter == "і" and chars[pos] == "y" and pos > 1 and chars[pos - 1] == "Z" and chars[pos - 2] != "d"
        chars[pos] = KEPT.get(letter, chars[pos])
        if chars[pos] == "y":
            chars[pos] = "I"
        if k == target:
            chars[pos] = STRESSED.get(letter, chars[pos])
            chars.insert(pos, "'")
        if softened:
            chars.insert(pos, "j")  # espeak turns the і of жі into [y] unless the ж is a little soft
        elif letter in "єїюя" and (before is None or before in J_AFTER) and (pos == 0 or chars[pos - 1] != "j"):
            chars.insert(pos, "j")
        elif before == "ч" and letter not in "єїюя" and pos > 0 and chars[pos - 1] == "j":
            del chars[pos - 1]  # ча said as чя
        elif before == "ч" and letter not in "єїюя" and pos > 1 and chars[pos - 1] == "'" and chars[pos - 2] == "j":
            del chars[pos - 2]
    text = "".join(chars)
    if "шв" in lower:
        text = text.replace("Zv", "Sw")  # espeak voices ш before в; its w keeps the ш
    if "в" in lower and "ф" not in lower:
        text = text.replace("f", "w")  # в before a voiceless sound stays [w] in Ukrainian, never a Russian [f]
    if "щ" in lower:
        text = text.replace("S;", "StS;")  # щ is ш + ч, not a Russian soft [ɕ]
    return text


def phrase_phonemes(marked_phrase):
    """The phrase with every marked word replaced by its phonemes; other words and punctuation stay text."""
    def one(match):
        word = match.group(0)
        return "[[" + word_phonemes(word) + "]]" if "+" in word else word
    return re.sub(WORD, one, marked_phrase)


def needs_phonemes(word, marked):
    """Whether espeak-ng misreads the word on its own: the mended phonemes differ from espeak's."""
    lower = word.lower()
    if not any(c in VOWEL_LETTERS for c in lower):
        return False
    mended, own = word_phonemes(marked or word), espeak_phonemes(word)
    if mended.replace("'", "").replace("A", "a") != own.replace("'", "").replace(",", "").replace("A", "a"):
        return True
    # a word of one syllable keeps espeak's own weight in the phrase
    return sum(c in VOWEL_LETTERS for c in lower) > 1 and _stress_index(mended) != _stress_index(own)


def _stress_index(phonemes):
    head = phonemes.replace(",", "").split("'")[0]
    return len(_nuclei(head)) if "'" in phonemes else None


def say_line(text, marks):
    """What espeak-ng is given for a Ukrainian line: the text, misread words as phonemes with their stress.
    A particle without a vowel that espeak would spell as a letter ("Де ж") is said with the word before it."""
    pattern = r"(" + WORD + r")(?: (" + "|".join(SPELLED_PARTICLES) + r")\b)?"
    matches = list(re.finditer(pattern, text))
    stresses = line_stresses([m.group(1) for m in matches], marks)
    pieces, end = [], 0
    for match, marked in zip(matches, stresses):
        word, particle = match.group(1), match.group(2)
        pieces.append(text[end:match.start()])
        end = match.end()
        if particle:
            pieces.append("[[" + word_phonemes(marked or word) + particle_phonemes(particle) + "]]")
        elif needs_phonemes(word, marked):
            pieces.append("[[" + word_phonemes(marked or word) + "]]")
        else:
            pieces.append(match.group(0))
    return "".join(pieces) + text[end:]


# Particles without a vowel that espeak-ng reads as a letter's name when they stand alone, and their sound.
SPELLED_PARTICLES = {"ж": "Z"}


def particle_phonemes(particle):
    return SPELLED_PARTICLES[particle]


def rewrite_script(script_file=SCRIPT_FILE, stress_file=STRESS_FILE):
    """Writes the "say" column of every Ukrainian row of the voice script anew."""
    marks = load_stress(stress_file)
    with open(script_file, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = []
    for line in lines:
        cells = line.split("\t")
        path = cells[0]
        if line.startswith("#") or path == "path" or len(cells) < 2 or not is_ukrainian(path):
            out.append(line)
            continue
        say = say_line(cells[1], marks)
        out.append("\t".join([path, cells[1], "" if say == cells[1] else say]))
    with open(script_file, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def is_ukrainian(path):
    """Clip paths of the Ukrainian voice: the "Audio" folder ('Audio/Hello', 'Decks/Birds/Audio/3')."""
    return "Audio" in path.split("/")


def ipa(text, voice="uk"):
    out = subprocess.run(["espeak-ng", "-q", "--ipa", "-v", voice, text], capture_output=True, text=True, check=True)
    return out.stdout.strip()


if __name__ == "__main__":
    if sys.argv[1:] == ["--rewrite"]:
        rewrite_script()
    else:
        for arg in sys.argv[1:]:
            ph = phrase_phonemes(arg)
            print(f"{arg}\t{ph}\t{ipa(ph)}")
