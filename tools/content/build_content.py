#!/usr/bin/python3
"""Builds the game's content into one Resources tree: one file per resource path, named path + extension.

    /usr/bin/python3 tools/content/build_content.py --out build/Resources [--jobs N] [--only PREFIX]

Run from the repository root. Sources are in assets/ (card table, voice script, recolour maps), icons and the
font come from node_modules/ (npm ci). An output is rebuilt only when what it is made from changed: each
output's recipe and input files are hashed into a stamp kept in <out>/.stamps.json. A file under
assets/overrides/ with the same resource path (.png, .svg, .ogg or .wav) replaces the generated one.
After building, every resource path of assets/manifest.txt must exist, or the build fails naming them.
"""
import argparse
import multiprocessing
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio  # noqa: E402
import pipeline  # noqa: E402
import sizes  # noqa: E402
import symbols  # noqa: E402

SYMBOL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_SOURCES = {
    "Fonts/Nunito-Bold": ["node_modules/@expo-google-fonts/nunito/700Bold/Nunito_700Bold.ttf",
                          "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"],
    "Fonts/Nunito-ExtraBold": ["node_modules/@expo-google-fonts/nunito/800ExtraBold/Nunito_800ExtraBold.ttf",
                               "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"],
}
FONT_LICENCE = "node_modules/@expo-google-fonts/nunito/LICENSE_FONT"  # the OFL travels with the font
ICON_SET = os.path.join("node_modules", "@iconify-json", "fluent-emoji-flat", "icons.json")
SYMBOLS_CODE = [os.path.join(HERE, "symbols.py")]
PICTURE_CODE = ["animals.py", "art.py", "icons.py", "images.py"]
SOUND_CODE = ["audio.py"]
RECIPE_VERSION = 1
# Pills carry white labels in large bold type: each colour is deep enough for 3:1 (a content test checks).
UI_BUTTON_PILLS = {"PillOrange": ("#D0740A", None), "PillGreen": ("#3C9A3A", None), "PillBlue": ("#2F86D0", None),
                   "PillGrey": ("#8A8173", None), "PillPlay": ("#3C9A3A", "Play")}
# A who-is-it answer while the voice says its name: bright honey with dark ink.
LIT_PILLS = {"PillLit": "#FFBA00"}
# The deck whose cards decorate the share banners.
BANNER_CARDS = [("ForestAnimals", 3), ("Fruits", 0), ("Transport", 0), ("Flowers", 6)]


class Task:
    def __init__(self, path, ext, kind, params, inputs=(), code=()):
        self.path, self.ext, self.kind, self.params = path, ext, kind, params
        self.inputs = list(inputs)
        self.code = list(code)

    def out_file(self, out_dir):
        return os.path.join(out_dir, self.path + self.ext)


def find_font(path):
    for candidate in FONT_SOURCES[path]:
        if os.path.isfile(candidate):
            return candidate
    raise FileNotFoundError(f"no font for {path}: run npm ci, or install fonts-sil-andika")


def plan(decks, cards, script):
    """Every output of the build, as tasks."""
    tasks = []
    pic = [os.path.join(HERE, f) for f in PICTURE_CODE]
    snd = [os.path.join(HERE, f) for f in SOUND_CODE]
    icon_inputs = [ICON_SET]
    for card in cards:
        tasks.append(Task(f"Decks/{card['deck']}/Images/{card['id'] + 1}", ".png", "card",
                          {"picture": card["picture"], "recolour": card["recolour"]}, icon_inputs, pic))
    for deck in decks:
        # The title shows three of the deck's first cards besides its icon.
        extra = [[c["picture"], c["recolour"]] for c in cards if c["deck"] == deck["member"]
                 and c["picture"] != deck["icon"]][:3]
        for kind in pipeline.DECK_PICTURES:
            params = {"kind": kind, "icon": deck["icon"], "colour": deck["colour"]}
            if kind == "Title":
                params["extra"] = extra
            tasks.append(Task(f"Decks/{deck['member']}/Images/{kind}", ".png", "deck", params, icon_inputs, pic))
    for n in range(1, 8):
        tasks.append(Task(f"SuperCup/{n}", ".png", "supercup", {"filled": n}, [], pic))
    by_key = {(c["deck"], c["id"]): c for c in cards}
    banner_cards = [[by_key[k]["picture"], by_key[k]["recolour"]] for k in BANNER_CARDS]
    fonts = [find_font("Fonts/Nunito-Bold"), find_font("Fonts/Nunito-ExtraBold")]
    for path in pipeline.SHARE_BANNERS:
        tasks.append(Task(path, ".png", "banner", {"cards": banner_cards, "fonts": fonts}, icon_inputs + fonts, pic))
    for name in ["Hex", "GreyHex", "HexAcive", "HexInactive", "HexDisable", "HexSelected", "HexChosen", "Done",
                 "CardBack"]:
        tasks.append(Task(f"UI/{name}", ".png", "hex", {"kind": name}, icon_inputs, pic))
    for glyph in __import__("images").BUTTON_GLYPHS:
        tasks.append(Task(f"UI/Buttons/{glyph}", ".png", "button", {"glyph": glyph}, [], pic))
    for name, (colour, glyph) in UI_BUTTON_PILLS.items():
        tasks.append(Task(f"UI/Buttons/{name}", ".png", "pill", {"colour": colour, "glyph": glyph}, [], pic))
    for name, colour in LIT_PILLS.items():
        tasks.append(Task(f"UI/Buttons/{name}", ".png", "pill", {"colour": colour, "glyph": None, "lit": True}, [], pic))
    for state in ("On", "Off"):
        tasks.append(Task(f"UI/Toggle{state}", ".png", "toggle", {"on": state == "On"}, [], pic))
    for name in ("Meadow", "Sky", "Honeycomb"):
        tasks.append(Task(f"UI/Backgrounds/{name}", ".png", "background", {"kind": name}, [], pic))
    for name in ("Star", "Sparkle", "ShineRay", "Glow"):
        tasks.append(Task(f"UI/{name}", ".png", "particle", {"kind": name}, [], pic))
    tasks.append(Task("UI/Panel", ".png", "panel", {}, [], pic))
    for language in pipeline.LANGUAGES:
        tasks.append(Task(language["alphabet"], ".png", "alphabet", {"font": fonts[1]}, fonts, pic))
    for part in ("Body", "BodyWave", "BodyCast", "BodyCheer", "WingLeft", "WingRight", "Wand"):
        tasks.append(Task(f"Characters/Bee/{part}", ".png", "beepart", {"part": part}, [], pic))
    for pose in ("Body", "BodyWave", "BodyCast"):
        name = {"Body": "Bee", "BodyWave": "BeeWave", "BodyCast": "BeeCast"}[pose]
        tasks.append(Task(f"Characters/Bee/{name}", ".png", "bee", {"pose": pose}, [], pic))
    for name in ("Bee", "Kid", "Bunny", "Chick"):
        tasks.append(Task(f"Characters/Avatars/{name}", ".png", "avatar", {"name": name}, icon_inputs, pic))
    for name in ("Kid", "Bunny", "Chick"):
        tasks.append(Task(f"Characters/{name}", ".png", "character", {"name": name}, icon_inputs, pic))
    # The fonts are cut down to the characters the game can show (a new sign in a text or a new letter in the
    # language table builds them again): the rounded font to printable ASCII, the languages' alphabets and the
    # texts' signs; signs it lacks (the link arrow) come from a plain font drawn beside it, cut to those signs.
    used = "".join(sorted(symbols.used_characters(symbols.text_files())))
    letters = "".join(sorted(symbols.letters(pipeline.LANGUAGES)))
    for path in FONT_SOURCES:
        tasks.append(Task(path, ".ttf", "cut", {"characters": letters + used}, [find_font(path)], SYMBOLS_CODE))
    licence = FONT_LICENCE if os.path.isfile(FONT_LICENCE) else "/usr/share/doc/fonts-sil-andika/copyright"
    tasks.append(Task("Fonts/FontLicence", ".txt", "copy", {}, [licence]))
    tasks.append(Task("Fonts/Symbols", ".ttf", "cut", {"characters": used}, [SYMBOL_FONT], SYMBOLS_CODE))
    tasks.append(Task("settings/links", ".json", "copy", {}, ["assets/settings/links.json"]))
    for path, row in script.items():
        tasks.append(Task(path, ".ogg", "voice", {"text": row["text"], "words": row["say"] or row["text"]}, [audio.VARIANT_FILE], snd))
    for path in pipeline.EFFECTS:
        tasks.append(Task(path, ".ogg", "effect", {}, [], snd))
    for path in pipeline.MUSIC:
        tasks.append(Task(path, ".ogg", "music", {}, [], snd))
    return tasks


def apply_overrides(tasks, overrides_dir):
    """Replaces generated outputs by the override files of the same resource path; adds overrides of new paths."""
    by_path = {t.path: t for t in tasks}
    result = []
    for task in tasks:
        override = pipeline.find_override(overrides_dir, task.path)
        if override:
            result.append(Task(task.path, os.path.splitext(override)[1], "copy", {}, [override]))
        else:
            result.append(task)
    for path in pipeline.list_overrides(overrides_dir):
        if path not in by_path:
            override = pipeline.find_override(overrides_dir, path)
            result.append(Task(path, os.path.splitext(override)[1], "copy", {}, [override]))
    return result


def run_task(job):
    """Builds one output (in a worker process)."""
    kind, params, inputs, out_file, path, voice_data = job
    import images
    if kind == "card":
        images.build_card(out_file, params["picture"], params["recolour"])
    elif kind == "deck":
        images.render(images.deck_picture_svg(params["kind"], params["icon"], params["colour"], params.get("extra", ())), out_file,
                      512 if params["kind"] == "Title" else 256)
    elif kind == "supercup":
        images.render(images.art.super_cup(params["filled"]), out_file, 256)
    elif kind == "banner":
        images.share_banner(out_file, path, params["fonts"][0], params["fonts"][1], params["cards"])
    elif kind == "alphabet":
        images.alphabet(out_file, path, params["font"])
    elif kind == "hex":
        images.render(images.hex_sprite(params["kind"]), out_file)
    elif kind == "button":
        images.render(images.round_button(params["glyph"]), out_file)
    elif kind == "pill":
        images.render(images.pill_button(params["colour"], params["glyph"], params.get("lit", False)), out_file)
    elif kind == "toggle":
        images.render(images.toggle(params["on"]), out_file)
    elif kind == "background":
        images.render(images.background(params["kind"]), out_file)
    elif kind == "particle":
        images.render(images.particle(params["kind"]), out_file)
    elif kind == "panel":
        images.render(images.panel(), out_file)
    elif kind == "beepart":
        images.render(images.bee_part(params["part"]), out_file)
    elif kind == "bee":
        images.render(images.bee_whole(params["pose"]), out_file)
    elif kind == "avatar":
        images.render(images.avatar(params["name"]), out_file)
    elif kind == "character":
        images.render(images.character(params["name"]), out_file)
    elif kind == "copy":
        os.makedirs(os.path.dirname(out_file), exist_ok=True)
        shutil.copyfile(inputs[0], out_file + ".part")
        os.replace(out_file + ".part", out_file)
    elif kind == "cut":
        os.makedirs(os.path.dirname(out_file), exist_ok=True)
        symbols.cut(inputs[0], out_file + ".part", params["characters"])
        os.replace(out_file + ".part", out_file)
    elif kind == "voice":
        audio.build_voice(out_file, path, params["text"], params["words"], voice_data)
    elif kind == "effect":
        audio.build_effect(out_file, path)
    elif kind == "music":
        audio.build_music(out_file, path)
    else:
        raise ValueError(f"unknown kind {kind}")
    return out_file


def remove_other_extensions(out_dir, path, keep_ext):
    for ext in pipeline.GENERATED_EXTENSIONS:
        other = os.path.join(out_dir, path + ext)
        if ext != keep_ext and os.path.isfile(other):
            os.remove(other)


def check_sources(decks, cards, script):
    members = [d["member"] for d in decks]
    problems = pipeline.deck_problems(decks, cards) + pipeline.script_problems(script, members, cards)
    import icons
    for card in cards + [{"deck": d["member"], "id": "icon", "picture": d["icon"]} for d in decks]:
        kind, _, name = card["picture"].partition(":")
        if kind == "icon":
            for icon in name.split("+"):
                if not icons.has_icon(icon):
                    problems.append(f"{card['deck']} {card['id']}: no icon named {icon}")
    rounded = [find_font(path) for path in FONT_SOURCES]
    problems += symbols.undrawn(symbols.used_characters(symbols.text_files()), rounded + [SYMBOL_FONT])
    problems += symbols.undrawn_letters(pipeline.LANGUAGES, rounded)
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    ap.add_argument("--only", default="", help="build only resource paths starting with this")
    ap.add_argument("--sheet", default="", help="where the contact sheet of every card goes "
                                                "(default: content-sheet.png beside the output folder)")
    ap.add_argument("--update-manifest", action="store_true", help="rewrite assets/manifest.txt from the sources")
    args = ap.parse_args(argv)
    started = time.time()

    if not os.path.isfile(ICON_SET):
        print(f"content: {ICON_SET} is missing: run 'npm ci' in the repository root (tools/bootstrap.sh does)",
              file=sys.stderr)
        return 1
    decks, cards = pipeline.load_decks(args.assets)
    script = pipeline.load_script(args.assets)
    problems = check_sources(decks, cards, script)
    if problems:
        print("content: the sources have problems:\n  " + "\n  ".join(problems), file=sys.stderr)
        return 1

    tasks = apply_overrides(plan(decks, cards, script), os.path.join(args.assets, "overrides"))
    members = [d["member"] for d in decks]
    manifest_file = os.path.join(args.assets, "manifest.txt")
    wanted = pipeline.manifest_text(pipeline.requested_paths(members) + [t.path for t in tasks])
    current = open(manifest_file, encoding="utf-8").read() if os.path.isfile(manifest_file) else None
    if current != wanted:
        if args.update_manifest or current is None:
            with open(manifest_file, "w", encoding="utf-8") as f:
                f.write(wanted)
            print(f"content: wrote {manifest_file}")
        else:
            old, new = set(pipeline.read_manifest(manifest_file)), set(wanted.splitlines())
            print(f"content: {manifest_file} is out of date (run with --update-manifest and commit it): "
                  f"{len(new - old)} paths to add, {len(old - new)} to remove", file=sys.stderr)
            return 1

    os.makedirs(args.out, exist_ok=True)
    stamps = pipeline.Stamps(os.path.join(args.out, ".stamps.json"))
    digests = {}

    def digest(path):
        if path not in digests:
            digests[path] = pipeline.file_digest(path)
        return digests[path]

    jobs, keys = [], {}
    # espeak-ng reads the bee's voice variant from a data folder of the build's own, kept outside the output.
    voice_folder = tempfile.TemporaryDirectory(prefix="zb-voice-")
    voice_data = audio.prepare_voice_data(voice_folder.name)
    selected = [t for t in tasks if t.path.startswith(args.only)]
    for task in selected:
        out_file = task.out_file(args.out)
        key = pipeline.stamp_key(task.kind, RECIPE_VERSION, task.params, task.inputs + task.code, digest)
        remove_other_extensions(args.out, task.path, task.ext)
        if stamps.is_current(out_file, key):
            continue
        keys[out_file] = key
        jobs.append((task.kind, task.params, task.inputs, out_file, task.path, voice_data))

    failed = []
    if jobs:
        # Slow jobs first so the pool ends evenly.
        weight = {"music": 0, "banner": 1, "background": 2}
        jobs.sort(key=lambda j: weight.get(j[0], 9))
        with multiprocessing.Pool(max(1, args.jobs)) as pool:
            results = [(job, pool.apply_async(run_task, (job,))) for job in jobs]
            for job, result in results:
                try:
                    out_file = result.get()
                    stamps.record(out_file, keys[out_file])
                except Exception as e:  # report every failure, keep the stamps of what worked
                    failed.append(f"{job[4]}: {e}")
        stamps.save()
    voice_folder.cleanup()
    if failed:
        print("content: these failed:\n  " + "\n  ".join(failed), file=sys.stderr)
        return 1
    sizes.write(args.out)

    missing = pipeline.missing_paths(args.out, pipeline.read_manifest(manifest_file))
    if missing and not args.only:
        print(f"content: {len(missing)} resource paths are missing:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    sheet = args.sheet or os.path.join(os.path.dirname(os.path.abspath(args.out)), "content-sheet.png")
    if not args.only and (any(job[0] == "card" for job in jobs) or not os.path.isfile(sheet)):
        import contact_sheet
        contact_sheet.draw_sheet(sheet, args.out, args.assets)
        print(f"content: every card on {sheet}")
    print(f"content: {len(jobs)} built, {len(selected) - len(jobs)} up to date, {time.time() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
