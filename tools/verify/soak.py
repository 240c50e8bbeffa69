#!/usr/bin/env python3
"""A long play of the sanitized game, watched from outside.

    soak.py MODE MINUTES [--binary FILE] [--resources DIR] [--seed N] [--keep DIR]

MODE is random, toddler or perfect (the child bot, `--autoplay MODE`, one game for the whole time), or taps (a script
of random taps). Either way the game prints the driver's `stats` every simulated minute (the bot through
ZB_AUTOPLAY_STATS), so element and sequence counts are seen all along the play. MINUTES are simulated minutes.

While the game plays, its memory (VmRSS) and its store (prefs.json) are sampled: the store must always
parse, the progress record must be in order and no deck's level may fall. At the end: the exit status, any
sanitizer report, the counts of elements, components and running sequences, and whether they kept growing.
Elements and sequences are judged on their counts minute by minute after a warm-up (the first tenth of the
play, at most ten minutes, while new screens are built for the first time): a fault when the medians of the
four quarters rise one after another by more than a few, or when the end of the play sits well above the
median. Memory is judged as before: the lowest value of its last quarter above the highest of its second.
Prints one summary; exit status 0 when every check held, 1 otherwise, 77 without built content. Growth is
judged from 30 simulated minutes on: shorter plays are still loading pictures as new screens show them.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GROWTH_MINUTES = 30
WARMUP_MINUTES = 10
# How far a count may drift before its growth counts as a fault: a board of cards more or fewer, a few
# animations running at the moment of the sample.
SLACK = {"elements": 60, "sequences": 12}
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


class Store:
    """The store as found on disk, sample after sample."""

    def __init__(self, data):
        self.path = os.path.join(data, "prefs.json")
        self.data = data
        self.levels = None
        self.samples = 0
        self.faults = []

    def check(self, when):
        for name in os.listdir(self.data):
            if name.startswith("prefs.json.bad-") or name.startswith("progress-unreadable-"):
                self.fault(f"{when}: the store was found unreadable ({name})")
        try:
            with open(self.path, "rb") as f:
                text = f.read()
        except FileNotFoundError:
            if self.levels is not None:
                self.fault(f"{when}: prefs.json is gone")
            return
        try:
            prefs = json.loads(text)
            record = json.loads(prefs["progress"])
            decks = record["decks"]
            levels = [deck["level"] for deck in decks]
            types = [deck["type"] for deck in decks]
        except (ValueError, KeyError, TypeError) as error:
            self.fault(f"{when}: the store does not read ({error})")
            return
        self.samples += 1
        if types != list(range(13)) or not all(1 <= level <= 13 for level in levels):
            self.fault(f"{when}: the progress record is not in order: {levels}")
        if self.levels is not None:
            for deck, (before, now) in enumerate(zip(self.levels, levels)):
                if now < before:
                    self.fault(f"{when}: deck {deck} fell from level {before} to {now}")
        self.levels = levels

    def fault(self, text):
        if text not in self.faults:
            self.faults.append(text)


def parse_stats(line):
    return {key: int(value) for key, value in (part.split("=") for part in line.split())}


def grows(values):
    """True when the series keeps climbing: its last quarter lies wholly above its second quarter."""
    if len(values) < 8:
        return False
    n = len(values)
    return min(values[3 * n // 4:]) > max(values[n // 4:n // 2])


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2


def count_growth(name, values, slack):
    """Why a count sampled once a minute kept growing over the play, or None when it held steady.

    The first tenth of the series (at most WARMUP_MINUTES samples) is warm-up. After it, a steady rise (each
    quarter's median above the one before, the last more than `slack` above the first) or an end well above
    the median (the median of the last tenth more than `slack`, and a twentieth of the median, above it) is growth.
    Too short a series (under 8 samples after warm-up) is not judged."""
    warmup = min(WARMUP_MINUTES, len(values) // 10)
    series = values[warmup:]
    if len(series) < 8:
        return None
    q = len(series) // 4
    quarters = [median(series[i * q:(i + 1) * q if i < 3 else len(series)]) for i in range(4)]
    if all(later > earlier for earlier, later in zip(quarters, quarters[1:])) and quarters[3] - quarters[0] > slack:
        return f"{name} rose all along: medians by quarter {quarters}"
    middle = median(series)
    tail = median(series[-max(3, len(series) // 10):])
    if tail - middle > max(slack, middle / 20):
        return f"{name} ended well above its median: {tail} at the end, median {middle}"
    return None


def tap_script(minutes, seed, out):
    """Random taps over the whole screen, a child's pace, `stats` and the record after every minute."""
    rng = random.Random(seed)
    out.write("frames 2\nstats\npref progress\n")
    for minute in range(minutes):
        frames = 0
        while frames < 3600:
            step = rng.randint(6, 90)
            out.write(f"tapxy {rng.randint(0, 1919)} {rng.randint(0, 1079)}\nframes {step}\n")
            frames += step
        out.write(f"# minute {minute + 1}\nstats\npref progress\n")
    out.write("quit\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["random", "toddler", "perfect", "taps"])
    parser.add_argument("minutes", type=int)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "test", "zumbledoo"))
    parser.add_argument("--resources", default=os.path.join(ROOT, "build", "Resources"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="a folder for the data folder and the game's output, kept afterwards")
    parser.add_argument("--sample-every", type=float, default=0.2, help="real seconds between samples")
    args = parser.parse_args()

    if not os.path.exists(os.path.join(args.resources, "Audio", "Hello.ogg")):
        print(f"soak: no built content in {args.resources}; skipped")
        return 77
    work = args.keep or tempfile.mkdtemp(prefix="zb-soak-")
    data = os.path.join(work, "data")
    os.makedirs(data, exist_ok=True)
    env = dict(os.environ)
    # A small quarantine, so the sanitizer's own keeping of freed memory does not read as growth.
    env.setdefault("ASAN_OPTIONS", "quarantine_size_mb=16:detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    env["ZB_AUTOPLAY_STATS"] = "1"  # the bot's counts every simulated minute
    base = [args.binary, "--data-dir", data, "--resources", args.resources, "--seed", str(args.seed),
            "--system-language", "en"]

    mode = args.mode
    if mode != "taps":
        helptext = subprocess.run([args.binary, "--help"], capture_output=True, text=True).stdout
        if "--autoplay" not in helptext:
            print(f"soak: the game has no child bot; playing random taps instead of '{mode}'")
            mode = "taps"
    script = os.path.join(work, "script.txt")
    with open(script, "w") as out:
        if mode == "taps":
            tap_script(args.minutes, args.seed, out)
        else:
            out.write("stats\npref progress\nquit\n")
    command = base + ["--headless", "--script", script]
    if mode != "taps":
        command += ["--autoplay", mode, "--autoplay-minutes", str(args.minutes)]

    store = Store(data)
    rss = []          # (real seconds, kB) all along
    counts = []       # (simulated minute, stats, kB) at each `stats` line
    lines = []
    errors_path = os.path.join(work, "stderr.txt")
    start = time.monotonic()
    with open(errors_path, "w") as errors:
        if mode != "taps":
            # The counts of a game just started, to set beside those after the bot's long play.
            first = subprocess.run(base + ["--headless", "--script", "-"], input="frames 2\nstats\n",
                                   capture_output=True, text=True, env=env)
            errors.write(first.stderr)
            for line in first.stdout.splitlines():
                if line.startswith("elements="):
                    counts.append((0, parse_stats(line), None))
        game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, env=env)
        launched = time.monotonic()
        fd = game.stdout.fileno()
        os.set_blocking(fd, False)
        pending = ""
        while True:
            finished = game.poll() is not None
            while True:
                try:
                    chunk = os.read(fd, 65536)
                except BlockingIOError:
                    break
                if not chunk:
                    break
                pending += chunk.decode("utf-8", "replace")
            while "\n" in pending:
                line, pending = pending.split("\n", 1)
                lines.append(line)
                if line.startswith("elements="):
                    counts.append((len(counts), parse_stats(line), rss_kb(game.pid)))
            sample = rss_kb(game.pid)
            if sample is not None and not finished:
                rss.append((time.monotonic() - launched, sample))
            store.check(f"{time.monotonic() - start:.1f} s")
            if finished:
                break
            time.sleep(args.sample_every)
    real = time.monotonic() - start
    status = game.returncode
    with open(errors_path) as f:
        error_text = f.read()
    store.check("at the end")

    faults = list(store.faults)
    if status != 0:
        faults.append(f"the game ended with status {status}")
    if any(mark in error_text for mark in SANITIZER_MARKS):
        faults.append("a sanitizer report (see stderr.txt)")
    if not counts:
        faults.append("no stats from the game")
    # Start-up (about a second of real time) is not part of the series.
    rss_values = [kb for t, kb in rss if t >= 1.0] or [kb for _, kb in rss]
    # Pictures and sounds load as the screens first show them: growth is judged on long plays only.
    judged = args.minutes >= GROWTH_MINUTES
    if judged and grows(rss_values):
        faults.append("memory kept growing")
    # The counts along the play itself (the bot's first line comes from a game of its own, just started).
    along = counts[1:] if mode != "taps" else counts
    growth = {}
    for key in ("elements", "sequences"):
        series = [c[key] for _, c, _ in along]
        growth[key] = count_growth(key, series, SLACK[key]) if judged else None
        if growth[key]:
            faults.append(growth[key])

    bot_line = next((line for line in lines if line.startswith("autoplay ")), "")
    print(f"soak {args.mode} ({'child bot' if mode != 'taps' else 'random taps'}), seed {args.seed}: "
          f"{args.minutes} simulated minutes in {real:.1f} s real")
    if bot_line:
        print(f"  {bot_line}")
    if rss_values:
        print(f"  RSS: start {rss_values[0] // 1024} MB, peak {max(rss_values) // 1024} MB, "
              f"end {rss_values[-1] // 1024} MB ({len(rss_values)} samples)")
    if counts:
        shown = counts if len(counts) <= 8 else [counts[i * (len(counts) - 1) // 7] for i in range(8)]
        for minute, c, kb in shown:
            when = f"minute {minute:3d}" if mode == "taps" or minute > 0 else "a fresh start"
            memory = f", RSS {kb // 1024} MB" if kb else ""
            print(f"  {when}: elements {c['elements']} (active {c['active']}), components {c['components']}, "
                  f"sequences {c['sequences']}{memory}")
    for key in ("elements", "sequences"):
        series = [c[key] for _, c, _ in along]
        if series:
            print(f"  {key} along the play: {len(series)} samples, median {median(series)}, "
                  f"lowest {min(series)}, highest {max(series)}, last {series[-1]}")
    print(f"  store: {store.samples} readings, levels at the end {store.levels}")
    if not judged:
        print(f"  growth not judged under {GROWTH_MINUTES} simulated minutes")
    if faults:
        print("  FAULTS:")
        for fault in faults:
            print(f"    {fault}")
        print(f"  kept in {work}")
    elif not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    print("  every check held" if not faults else "  soak FAILED")
    return 0 if not faults else 1


if __name__ == "__main__":
    sys.exit(main())
