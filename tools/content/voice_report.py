#!/usr/bin/python3
"""Measures the built voice: pace, pitch, loudness per language, and how far speech stands above the music.

    /usr/bin/python3 tools/content/voice_report.py build/Resources [--sample N]

Pace: written syllables (vowel letters, or vowel groups in English) a second of the clip without its padding.
Pitch: each clip's fundamental is tracked by autocorrelation on 40 ms frames; the spread is the distance between
the clip's 10th and 90th percentile in semitones (the median over the sampled clips is printed).
Loudness: the RMS level of each clip (sox stats); the spread is the narrowest window that holds 90 % of them.
Margin: the quietest-tenth voice level against the music's level at the volume the game plays it under a voice;
then the same within the voice's band (audio.VOICE_BAND_HZ, sox sinc band-pass), and per octave, where the music
must leave the words room.
"""
import argparse
import array
import math
import os
import re
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio  # noqa: E402
import pipeline  # noqa: E402

RATE = 8000
PAD_SECONDS = 0.15  # audio.CLEAN pads the words with 0.05 s before and 0.1 s after
VOWELS = {language["voice_folder"]: language["vowels"] for language in pipeline.LANGUAGES}
# Volumes the game plays at (the audio controller): voice and effects at 1, music under a voice.
DUCKED_MUSIC = 0.2


def samples(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    return array.array("h", raw)


def rms_db(path):
    out = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    return float(re.search(r"RMS lev dB\s+(-?[\d.]+)", out).group(1))


def band_db(path, low, high):
    """The RMS level of a sound file within low..high Hz."""
    out = subprocess.run(["sox", path, "-n", "sinc", f"{low}-{high}", "stats"], capture_output=True, text=True,
                         check=True).stderr
    return float(re.search(r"RMS lev dB\s+(-?[\d.]+)", out).group(1))


def pitch_track(x):
    """Fundamental frequencies (Hz) of the voiced 40 ms frames of 8 kHz samples, 20 ms apart: the shortest lag
    whose normalised autocorrelation comes within 10 % of the best (so a doubled period is not taken)."""
    frame, hop = 320, 160
    lo, hi = RATE // 500, RATE // 110
    peak = max((abs(v) for v in x), default=0) or 1
    found = []
    for start in range(0, len(x) - frame - hi, hop):
        seg = x[start:start + frame + hi]
        e0 = sum(v * v for v in seg[:frame:2])
        if e0 < frame / 2 * (0.08 * peak) ** 2:
            continue
        r = {}
        for lag in range(lo, hi):
            c = sum(seg[i] * seg[i + lag] for i in range(0, frame, 2))
            el = sum(seg[i + lag] ** 2 for i in range(0, frame, 2)) or 1
            r[lag] = c / math.sqrt(e0 * el)
        best = max(r.values())
        if best < 0.6:
            continue
        peaks = [k for k in range(lo + 1, hi - 1) if r[k] >= 0.9 * best and r[k] >= r[k - 1] and r[k] >= r[k + 1]]
        lag = peaks[0] if peaks else max(r, key=r.get)
        found.append(RATE / lag)
    if not found:
        return found
    middle = statistics.median(found)
    return [f for f in found if abs(12 * math.log2(f / middle)) < 9]  # drop octave slips


def syllables(text, folder):
    letters = VOWELS[folder]
    lower = text.lower()
    if folder == "AudioEN":
        return max(1, len(re.findall(r"[aeiouy]+", re.sub(r"e\b", "", lower))))
    return max(1, sum(c in letters for c in lower))


def spread_window(values, share=0.9):
    """The narrowest range holding the given share of the values: (width, low, high)."""
    values = sorted(values)
    n = max(1, math.ceil(share * len(values)))
    best = min(range(len(values) - n + 1), key=lambda i: values[i + n - 1] - values[i])
    return values[best + n - 1] - values[best], values[best], values[best + n - 1]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("resources")
    ap.add_argument("--sample", type=int, default=40, help="clips per language for the pitch track")
    args = ap.parse_args()
    script = pipeline.load_script("assets")
    levels_all, clips_all = [], []
    for folder in pipeline.AUDIO_FOLDERS:
        paths = [p for p in script if audio.voice_folder(p) == folder]
        levels, pace, spreads, medians = [], [], [], []
        for k, path in enumerate(paths):
            clip = os.path.join(args.resources, path + ".ogg")
            clips_all.append(clip)
            levels.append(rms_db(clip))
            seconds = audio.clip_length(clip) - PAD_SECONDS
            pace.append(syllables(script[path]["text"], folder) / seconds)
            if k % max(1, len(paths) // args.sample) == 0:
                f0 = sorted(pitch_track(samples(clip)))
                if len(f0) >= 5:
                    lo, hi = f0[len(f0) // 10], f0[len(f0) * 9 // 10]
                    spreads.append(12 * math.log2(hi / lo))
                    medians.append(statistics.median(f0))
        levels_all += levels
        width, low, high = spread_window(levels)
        print(f"{folder:8} {len(paths)} clips: {statistics.median(pace):.2f} syllables/s (median), pitch "
              f"{statistics.median(medians):.0f} Hz, spread {statistics.median(spreads):.1f} semitones (median "
              f"of {len(spreads)}), RMS {min(levels):.1f}..{max(levels):.1f} dBFS, 90 % within {width:.1f} dB")
    width, low, high = spread_window(levels_all)
    print(f"all voices: RMS {min(levels_all):.1f}..{max(levels_all):.1f} dBFS, 90 % within {width:.1f} dB "
          f"({low:.1f}..{high:.1f})")
    quiet = sorted(levels_all)[len(levels_all) // 10]
    for music in pipeline.MUSIC:
        level = rms_db(os.path.join(args.resources, music + ".ogg")) + 20 * math.log10(DUCKED_MUSIC)
        print(f"{music}: {level:.1f} dBFS under a voice (volume {DUCKED_MUSIC}); speech above it by "
              f"{statistics.median(levels_all) - level:.1f} dB (median clip), {quiet - level:.1f} dB (quietest tenth)")
    low, high = audio.VOICE_BAND_HZ
    octaves = [(f, 2 * f) for f in (125, 250, 500, 1000, 2000)]
    sampled = clips_all[::max(1, len(clips_all) // (3 * args.sample))]
    in_band = sorted(band_db(c, low, high) for c in sampled)
    per_octave = {o: statistics.median(band_db(c, *o) for c in sampled) for o in octaves}
    for music in pipeline.MUSIC:
        path = os.path.join(args.resources, music + ".ogg")
        ducked = 20 * math.log10(DUCKED_MUSIC)
        level = band_db(path, low, high) + ducked
        print(f"{music}, {low}-{high} Hz (the voice's band, {len(sampled)} clips): speech above the ducked music by "
              f"{statistics.median(in_band) - level:.1f} dB (median clip), "
              f"{in_band[len(in_band) // 10] - level:.1f} dB (quietest tenth); per octave: " +
              ", ".join(f"{a}-{b} {per_octave[(a, b)] - band_db(path, a, b) - ducked:.1f}" for a, b in octaves))
    for effect in pipeline.EFFECTS:
        print(f"{effect}: {rms_db(os.path.join(args.resources, effect + '.ogg')):.1f} dBFS")


if __name__ == "__main__":
    main()
