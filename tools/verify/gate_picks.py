#!/usr/bin/env python3
"""How often a child picking numbers at random opens the parental gate.

    gate_picks.py [--attempts 1000] [--parallel 4] [--seed 1] [--binary FILE] [--resources DIR]
    gate_picks.py --every SECONDS --minutes M [--seed 1]

Each attempt is a fresh game under the automation driver (its own data folder and seed): the title screen, the
info popup, its link to the maker's other games, and the gate. Then the child picks one of the four numbers at
random, once the numbers have lit up, round after round, until the gate either opens (the link is opened) or
refuses the pick. Prints how many attempts opened the gate after a single tap and in all; a figure, not a test.

With --every, one child stays at the gate instead and taps a random number every SECONDS, lit or not, for M
simulated minutes (the gate is opened again each time it lets the child through); prints how often it did.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
POPUPS = "UI/Cameras/MainCamera/HUD/Popups"
GATE = POPUPS + "/PopupInfo/Padding/Locker"
STATE = re.compile(r"Locker answers=([\d,]*) round=(\d+)/(\d+) lit=(\d)")
END = "pref zz.end.of.answer"


class Game:
    """One game under the driver, asked a few commands at a time."""

    def __init__(self, binary, resources, data, seed):
        self.process = subprocess.Popen(
            [binary, "--headless", "--data-dir", data, "--resources", resources, "--seed", str(seed),
             "--system-language", "en", "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def ask(self, commands):
        self.process.stdin.write(commands + "\n" + END + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the game stopped: " + self.process.stderr.read().strip()[-300:])
            if line.rstrip("\n") == "<absent>":
                return lines
            lines.append(line.rstrip("\n"))

    def gate(self):
        """The gate's round and whether it takes a pick; None when it is not on show."""
        lines = self.ask("dump " + GATE)
        if not lines or not lines[0].startswith("Locker [active]"):
            return None
        for line in lines:
            match = STATE.search(line)
            if match:
                return {"round": int(match.group(2)), "lit": match.group(4) == "1"}
        return None

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            pass
        self.process.wait()


def attempt(index, args):
    """One child at one gate: returns the number of taps and whether the gate opened."""
    data = tempfile.mkdtemp(prefix="zb-gate-")
    try:
        with open(os.path.join(data, "prefs.json"), "w") as prefs:
            json.dump({"initialLanguageSetup": 1, "language": 1, "whatsNew": 1, "rated": 1}, prefs)
        picks = random.Random(args.seed * 1000003 + index)
        game = Game(args.binary, args.resources, data, args.seed + index)
        try:
            game.ask("wait 2\ntap UI/World/MainScreen/TopPanel/BtnInfo\nwait 1.5\n"
                     f"tap {POPUPS}/PopupInfo/Padding/Menu/MoreApps\nwait 0.1\nlog")
            taps = 0
            while True:
                state = game.gate()
                for _ in range(20):
                    if state is None or state["lit"]:
                        break
                    game.ask("wait 0.25")
                    state = game.gate()
                if state is None or not state["lit"]:
                    raise RuntimeError("the gate never took a pick")
                taps += 1
                out = game.ask(f"tap {GATE}/Answers/Answer{picks.randrange(4)}\nwait 0.2\nlog")
                if any("link opened: " in line for line in out):
                    return taps, True
                after = game.gate()
                if after is None or after["round"] <= state["round"]:
                    return taps, False
        finally:
            game.close()
    finally:
        shutil.rmtree(data, ignore_errors=True)


def keep_tapping(args):
    """One child tapping a random number every args.every seconds: returns the taps and the openings."""
    data = tempfile.mkdtemp(prefix="zb-gate-")
    try:
        with open(os.path.join(data, "prefs.json"), "w") as prefs:
            json.dump({"initialLanguageSetup": 1, "language": 1, "whatsNew": 1, "rated": 1}, prefs)
        picks = random.Random(args.seed)
        game = Game(args.binary, args.resources, data, args.seed)
        reach = (f"tap UI/World/MainScreen/TopPanel/BtnInfo\nwait 1.5\n"
                 f"tap {POPUPS}/PopupInfo/Padding/Menu/MoreApps\nwait 0.1\nlog")
        try:
            game.ask("wait 2\n" + reach)
            taps = opened = 0
            elapsed = 0.0
            while elapsed < args.minutes * 60:
                out = game.ask(f"tap {GATE}/Answers/Answer{picks.randrange(4)}\nwait {args.every}\nlog")
                taps += 1
                elapsed += args.every
                if any("link opened: " in line for line in out):
                    opened += 1
                    game.ask(reach)
            return taps, opened
        finally:
            game.close()
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--attempts", type=int, default=1000)
    parser.add_argument("--parallel", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--every", type=float, help="one child tapping every SECONDS instead")
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "zumbledoo"))
    parser.add_argument("--resources", default=os.path.join(ROOT, "build", "Resources"))
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        print(f"gate_picks.py: no game at {args.binary} (make build)", file=sys.stderr)
        return 2

    if args.every:
        taps, opened = keep_tapping(args)
        print(f"one child tapping a random number every {args.every:g} s for {args.minutes:g} simulated minutes "
              f"(seed {args.seed}): {taps} taps, the gate opened {opened} times")
        return 0

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        results = list(pool.map(lambda i: attempt(i, args), range(args.attempts)))
    opened = sum(1 for _, passed in results if passed)
    after_one_tap = sum(1 for taps, passed in results if passed and taps == 1)
    deepest = {}
    for taps, passed in results:
        key = f"{taps} tap{'s' if taps > 1 else ''}, {'opened' if passed else 'refused'}"
        deepest[key] = deepest.get(key, 0) + 1
    n = args.attempts
    print(f"{n} random attempts at the gate (one random pick per round, seed {args.seed}):")
    print(f"  opened by the first tap alone: {after_one_tap} ({100.0 * after_one_tap / n:.1f} %)")
    print(f"  opened in all:                 {opened} ({100.0 * opened / n:.1f} %)")
    for key in sorted(deepest):
        print(f"    {key}: {deepest[key]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
