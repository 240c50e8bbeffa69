"""Sounds: spoken clips from espeak-ng, effects and looping music from sox, all written as Ogg Vorbis."""
import array
import math
import os
import shutil
import subprocess
import tempfile

import pipeline

RATE = 22050
# Per audio folder: espeak-ng language, words a minute, and a further slowing by sox (espeak-ng goes no slower
# than 80 words a minute), from the table of languages. Small children follow about three syllables a second.
VOICES = {language["voice_folder"]: (language["espeak"], int(language["pace"]), float(language["slower"]))
          for language in pipeline.LANGUAGES}
VARIANT_FILE = os.path.join("assets", "voice", "bee-voice.txt")
VARIANT = "bee"
# The game waits for a clip's length: a clip outside this range is an empty voice or a prompt too long. A clip
# that reads out a whole message on screen may take longer, as long as its syllables need at a slow pace.
VOICE_SECONDS = (0.3, 3.3)
SECONDS_A_SYLLABLE = 0.45
VOWEL_LETTERS = "".join(sorted(set("".join(language["vowels"] for language in pipeline.LANGUAGES))))
# Every voice clip is brought to this RMS level; music and effects sit at fixed distances below it.
VOICE_RMS_DB = -16.0
MUSIC_BELOW_VOICE_DB = 4.0   # the music's own level (the game plays it at 0.9, and at 0.2 under a voice)
# The voice carries its words between about 250 and 2000 Hz (its pitch and first formants are strongest from 250
# to 1000 Hz): the music, once levelled, is lowered over those two octaves so the voice has a pocket of its own.
MUSIC_VOICE_DIP = ["equalizer", "500", "2o", "-6"]
VOICE_BAND_HZ = (250, 2000)
EFFECTS_BELOW_VOICE_DB = 2.0
# Trim silence at both ends (pauses inside are cut to 0.15 s: game waits follow the clip length), soften the edges.
TRIM = ["silence", "-l", "1", "0.02", "0.5%", "-1", "0.15", "0.5%", "fade", "0.01", "reverse", "silence", "1", "0.02",
        "0.5%", "fade", "0.02", "reverse"]
PAD = ["pad", "0.05", "0.1"]  # a little air around the words
VOICE_QUALITY = "2"  # Vorbis quality of the voice clips: plenty for one synthetic voice, and the slower clips stay small


def _finish(out_file):
    os.makedirs(os.path.dirname(out_file), exist_ok=True)
    return out_file + ".part.ogg"


def voice_folder(path):
    """The audio folder of a clip path: 'Audio/Hello' -> 'Audio', 'Decks/Colors/AudioPL/3' -> 'AudioPL'."""
    for part in path.split("/"):
        if part in VOICES:
            return part
    raise ValueError(f"{path}: no audio folder in the path")


def espeak_data_folder():
    out = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True, check=True).stdout
    return out.split("Data at:")[1].strip()


def prepare_voice_data(folder, variant_file=VARIANT_FILE):
    """A copy of espeak-ng's data made of links, with the bee's variant among the voice variants; returns the
    folder to give espeak-ng as --path."""
    system = espeak_data_folder()
    data = os.path.join(folder, "espeak-ng-data")
    variants = os.path.join(data, "voices", "!v")
    os.makedirs(variants, exist_ok=True)
    for name in os.listdir(system):
        if name != "voices" and not os.path.lexists(os.path.join(data, name)):
            os.symlink(os.path.join(system, name), os.path.join(data, name))
    for name in os.listdir(os.path.join(system, "voices")):
        if name != "!v" and not os.path.lexists(os.path.join(data, "voices", name)):
            os.symlink(os.path.join(system, "voices", name), os.path.join(data, "voices", name))
    shutil.copyfile(variant_file, os.path.join(variants, VARIANT))
    return folder


def rms_db(path):
    """The RMS level of a sound file in dBFS (sox stats)."""
    out = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise ValueError(f"{path}: no RMS level in sox stats")


def level_to(source, target_db, out_file, extra=(), compression="4"):
    """Writes the source at the target RMS level (peaks held below full scale by a limiter)."""
    gain = target_db - rms_db(source)
    limiter = ["-l"] if gain > 0 else []  # sox's limiter also squeezes a lowered sound: only raise through it
    subprocess.run(["sox", source, "-C", compression, out_file, "gain"] + limiter + [f"{gain:.2f}"] + list(extra),
                   check=True, capture_output=True)


def longest_voice(text):
    """The longest a clip of these words may last (written vowels stand for syllables)."""
    return max(VOICE_SECONDS[1], 0.5 + SECONDS_A_SYLLABLE * sum(c in VOWEL_LETTERS for c in text.lower()))


def build_voice(out_file, path, text, words, voice_data):
    language, speed, slower = VOICES[voice_folder(path)]
    tmp = _finish(out_file)
    with tempfile.TemporaryDirectory() as work:
        spoken, trimmed = os.path.join(work, "spoken.wav"), os.path.join(work, "trimmed.wav")
        subprocess.run(["espeak-ng", f"--path={voice_data}", "-v", f"{language}+{VARIANT}", "-s", str(speed),
                        "-w", spoken, words], check=True, capture_output=True)
        subprocess.run(["sox", spoken, "-r", str(RATE), "-c", "1", trimmed, "tempo", "-s", str(slower)] + TRIM,
                       check=True, capture_output=True)
        level_to(trimmed, VOICE_RMS_DB, tmp, PAD, compression=VOICE_QUALITY)
    seconds, longest = clip_length(tmp), longest_voice(text)
    if not VOICE_SECONDS[0] <= seconds <= longest:
        os.remove(tmp)
        raise ValueError(f"the clip lasts {seconds:.2f} s, outside {VOICE_SECONDS[0]}..{longest:.2f} s "
                         f"(silent voice, or words too long for a prompt): '{words}'")
    os.replace(tmp, out_file)


# ---------------------------------------------------------------- effects

# Each effect: the notes (sox synth arguments, played one after another) and the chain that shapes them.
EFFECTS = {
    "Audio/Success": (["0.12 pluck C5", "0.12 pluck E5", "0.12 pluck G5", "0.36 pluck C6"],
                      ["fade", "0", "0.72", "0.3", "reverb", "30"]),
    "Audio/Error": (["0.16 sine 330 sine 333", "0.28 sine 262 sine 265"],
                    ["tremolo", "18", "30", "fade", "0.01", "0.44", "0.2", "lowpass", "1800"]),
    "Audio/Done": (["0.1 pluck G4", "0.1 pluck C5", "0.1 pluck E5", "0.1 pluck G5", "0.1 pluck E5", "0.5 pluck C6"],
                   ["fade", "0", "1.0", "0.4", "reverb", "40"]),
    "Audio/Finded": (["0.08 pluck E5", "0.22 pluck B5"], ["fade", "0", "0.3", "0.15", "reverb", "25"]),
    "Audio/Effects/Magic1": (["0.07 sine 1047", "0.07 sine 1319", "0.07 sine 1568", "0.07 sine 2093", "0.3 sine 2637"],
                             ["tremolo", "12", "40", "fade", "0", "0.58", "0.3", "reverb", "60"]),
    "Audio/Effects/Spell1": (["0.6 sine 400-1600"], ["tremolo", "9", "60", "fade", "0.05", "0.6", "0.3", "reverb", "50"]),
    "Audio/Effects/Spell2": (["0.08 sine 1568", "0.08 sine 1319", "0.08 sine 1568", "0.08 sine 1760", "0.35 sine 2093"],
                             ["tremolo", "14", "50", "fade", "0", "0.67", "0.3", "reverb", "60"]),
    "Audio/Effects/Spell3": (["0.7 sine 1800-500"], ["tremolo", "7", "50", "fade", "0.03", "0.7", "0.35", "reverb", "50"]),
    "Audio/Effects/Reveal": (["0.1 pluck C5", "0.1 pluck G5", "0.45 pluck C6"],
                             ["chorus", "0.6", "0.9", "50", "0.4", "0.25", "2", "-t", "fade", "0", "0.65", "0.35",
                              "reverb", "50"]),
}


def build_effect(out_file, path):
    notes, chain = EFFECTS[path]
    tmp = _finish(out_file)
    with tempfile.TemporaryDirectory() as work:
        parts = []
        for i, note in enumerate(notes):
            part = os.path.join(work, f"{i}.wav")
            subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", part, "synth"] + note.split(),
                           check=True, capture_output=True)
            parts.append(part)
        joined = os.path.join(work, "joined.wav")
        subprocess.run(["sox"] + parts + [joined], check=True, capture_output=True)
        shaped = os.path.join(work, "shaped.wav")
        subprocess.run(["sox", joined, shaped] + chain + ["pad", "0", "0.1"], check=True, capture_output=True)
        level_to(shaped, VOICE_RMS_DB - EFFECTS_BELOW_VOICE_DB, tmp)
    os.replace(tmp, out_file)


# ---------------------------------------------------------------- music

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'A4' -> 440.0; sharps as 'F#4'."""
    letter, rest = name[0], name[1:]
    semis = NOTE[letter]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


# A tune: tempo, a bass line of chord roots, chords (arpeggiated) and a melody; '-' holds, '.' rests.
TUNES = {
    # The flute plays low (175 to 330 Hz, the octave under where it sang with the voice's formants), so its
    # notes and overtones keep below the words.
    "Audio/Music/Background": {
        "bpm": 84, "beats_per_bar": 4, "volume": 0.5,
        "chords": [["C3", "E4", "G4", "C5"], ["A2", "E4", "A4", "C5"], ["F2", "F4", "A4", "C5"], ["G2", "D4", "G4", "B4"]] * 2,
        "melody": ["E4 - G4 E4", "C4 - - .", "A3 - C4 A3", "G3 - - .", "G3 C4 E4 C4", "E4 - D4 C4", "C4 - A3 F3", "B3 - D4 ."],
        "arp": "soft", "melody_wave": "flute",
    },
    "Audio/Music/Competition": {
        "bpm": 118, "beats_per_bar": 4, "volume": 0.5,
        "chords": [["C3", "E4", "G4", "C5"], ["G2", "D4", "G4", "B4"], ["A2", "E4", "A4", "C5"], ["F2", "F4", "A4", "C5"]] * 2,
        "melody": ["G5 E5 G5 C6", "B5 - G5 .", "A5 G5 E5 C5", "F5 - A5 .", "G5 E5 G5 C6", "D6 - B5 G5", "A5 C6 A5 E5",
                   "F5 A5 G5 ."],
        "arp": "bouncy", "melody_wave": "pluck",
    },
}


def _tone(buf, start, length, f, amp, kind, loop_len):
    """Adds one note into the circular buffer: it wraps at the end so the loop has no seam."""
    attack = int(0.01 * RATE)
    if kind == "pluck":
        decay = 3.5 / (length + 0.3)
    elif kind == "flute":
        decay = 0.9
    else:
        decay = 1.6
    n = int((length + 0.35) * RATE)
    w = 2 * math.pi * f / RATE
    release = int(0.35 * RATE)
    hold = n - release
    for i in range(n):
        env = min(1.0, i / attack) * math.exp(-decay * i / RATE)
        if i > hold:
            env *= 1 - (i - hold) / release
        x = w * i
        if kind == "flute":
            s = math.sin(x) + 0.12 * math.sin(2 * x) + 0.04 * math.sin(3 * x) + 0.03 * math.sin(x * 1.003)
        elif kind == "pluck":
            s = math.sin(x) + 0.3 * math.sin(2 * x) * math.exp(-6 * i / RATE) + 0.1 * math.sin(3 * x)
        else:
            s = math.sin(x) + 0.2 * math.sin(2 * x)
        buf[(start + i) % loop_len] += amp * env * s


def render_tune(tune):
    beat = 60.0 / tune["bpm"]
    bar = beat * tune["beats_per_bar"]
    bars = len(tune["chords"])
    loop_len = int(round(bars * bar * RATE))
    buf = [0.0] * loop_len
    for b, chord in enumerate(tune["chords"]):
        t0 = b * bar
        root = freq(chord[0])
        # bass on beats 1 and 3
        _tone(buf, int(t0 * RATE), beat * 1.8, root, 0.32, "soft", loop_len)
        _tone(buf, int((t0 + 2 * beat) * RATE), beat * 1.8, root * (1.5 if tune["arp"] == "bouncy" else 1), 0.26, "soft", loop_len)
        # arpeggio in eighths
        upper = chord[1:]
        pattern = [0, 1, 2, 1, 0, 1, 2, 1] if tune["arp"] == "soft" else [0, 2, 1, 2, 0, 2, 1, 2]
        for k, idx in enumerate(pattern):
            _tone(buf, int((t0 + k * beat / 2) * RATE), beat * 0.9, freq(upper[idx]), 0.10, "pluck", loop_len)
        # melody
        steps = tune["melody"][b % len(tune["melody"])].split()
        k = 0
        while k < len(steps):
            note = steps[k]
            held = 1
            while k + held < len(steps) and steps[k + held] == "-":
                held += 1
            if note not in ("-", "."):
                _tone(buf, int((t0 + k * beat) * RATE), beat * held * 0.95, freq(note), 0.16,
                      tune["melody_wave"], loop_len)
            k += held
    peak = max(abs(s) for s in buf) or 1.0
    scale = tune["volume"] * 32767 / peak
    return array.array("h", (int(s * scale) for s in buf))


def build_music(out_file, path):
    samples = render_tune(TUNES[path])
    tmp = _finish(out_file)
    seconds = len(samples) / RATE
    with tempfile.TemporaryDirectory() as work:
        raw = os.path.join(work, "loop.raw")
        with open(raw, "wb") as f:
            (samples + samples).tofile(f)  # twice, so the reverb tail of the end flows into the start
        loop = os.path.join(work, "loop.wav")
        subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", raw,
                        loop, "reverb", "35", "50", "80", "trim", f"{seconds * RATE:.0f}s",
                        f"{len(samples)}s"], check=True, capture_output=True)
        level_to(loop, VOICE_RMS_DB - MUSIC_BELOW_VOICE_DB, tmp, MUSIC_VOICE_DIP, compression="3")
    os.replace(tmp, out_file)


def clip_length(path):
    out = subprocess.run(["soxi", "-D", path], capture_output=True, text=True, check=True).stdout
    return float(out.strip())
