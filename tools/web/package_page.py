#!/usr/bin/env python3
"""Writes the web page around the built program: the content in packages, the page, its manifest and icons,
and the service worker that keeps every file for offline play.

Packages: NAME.data holds the files one after the other, NAME.json lists [path, start, end] of each.
"core" holds what the first screens show; "voices-CODE" holds one language's voices each (for each row of
assets/languages.tsv: the game's Audio, AudioEN, AudioPL ... folders, and the pictures named ...EN, ...PL ...),
so a first visit fetches the core and one language before the game starts. The decks' pictures
(Decks/D/Images/: the cards 1..12, Title, Icon, Hex, Cup, CupGrey) are in the core for the first deck a child
plays (the deck chooser's first) and where a scene builder names one itself (the title screen's cards); every
other deck's are a package "pictures-D", fetched after the first picture in the order of the deck chooser. The
core's ComingPictures.json lists those packages in that order with each picture's path and size: the game draws
such a picture once its package is in. The content builder's own bookkeeping (its dot files) is not shipped.

    package_page.py --resources build/Resources --page platform/web/page --out build/web [--sizes]
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content"))
import pipeline  # noqa: E402

# Each language's code and the suffix of its content (assets/languages.tsv): its voices lie in "Audio" + suffix.
LANGUAGES = {language["code"]: language["suffix"] for language in pipeline.LANGUAGES}
# The language whose voices lie in the plain Audio folder, beside the effects and the music, and the folder
# of another language that tells a voice there from an effect (a voice has its twin there).
PLAIN = next(code for code, suffix in LANGUAGES.items() if suffix == "")
TWIN_FOLDER = next("Audio" + suffix for suffix in LANGUAGES.values() if suffix)
PAGE_FILES = ["index.html", "manifest.webmanifest"]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DECK_PICTURE = re.compile(r"^Decks/([^/]+)/Images/([^/]+)\.png$")
# The scene builders that name a deck's picture themselves (the title screen shows five cards).
NAMING_CODE = ["scene"]
NAMED_PICTURE = re.compile(r'"(Decks/[^/"]+/Images/[^/"]+)"')
COMING_LIST = "ComingPictures.json"
SIZES_TABLE = "Sizes.tsv"
ICON_SIZES = [192, 512]


def language_of(relative, names):
    """The language code of a voice file (relative to the content root), or None for a core file."""
    parts = relative.split("/")
    for index, part in enumerate(parts[:-1]):
        for code, suffix in LANGUAGES.items():
            if part == "Audio" + suffix:
                # A file of the plain Audio folder without a twin in another language is an effect or music: core.
                if code == PLAIN:
                    twin = "/".join(parts[:index] + [TWIN_FOLDER] + parts[index + 1:])
                    return code if twin in names else None
                return code
    stem, extension = os.path.splitext(parts[-1])
    folder = "/".join(parts[:-1])
    for code, suffix in LANGUAGES.items():
        if code == PLAIN:
            continue
        if stem.endswith(suffix):
            base = stem[: -len(suffix)]
            plain = (folder + "/" if folder else "") + base + extension
            if plain in names:
                return code
    # The plain picture (ShareBanner.png) is every language's fallback: core.
    return None


def decks_in_play_order(assets=pipeline.ASSETS):
    """The decks' folder names in the order a child reaches them: the deck chooser's carousel."""
    decks, _ = pipeline.load_decks(assets)
    return [deck["member"] for deck in sorted(decks, key=lambda deck: int(deck["carousel"]))]


def pictures_named_in_code(root=ROOT):
    """The card pictures the scene builders name themselves (resource paths)."""
    named = set()
    for folder in NAMING_CODE:
        for parent, _, files in os.walk(os.path.join(root, folder)):
            for file in files:
                if file.endswith((".cpp", ".h")):
                    with open(os.path.join(parent, file), encoding="utf-8") as source:
                        named |= set(NAMED_PICTURE.findall(source.read()))
    return named


def deck_packages(relatives, decks, named):
    """Splits the content's files: {package: [relative paths]} for the decks' pictures that come later
    ("pictures-D" for each deck but the first, in the decks' order), and the rest, which stays where it was."""
    later = {}
    rest = []
    for relative in relatives:
        match = DECK_PICTURE.match(relative)
        if not match or match.group(1) == decks[0] or relative[: -len(".png")] in named or match.group(1) not in decks:
            rest.append(relative)
            continue
        later.setdefault("pictures-" + match.group(1), []).append(relative)
    ordered = {}
    for deck in decks:
        if "pictures-" + deck in later:
            ordered["pictures-" + deck] = sorted(later["pictures-" + deck], key=picture_order)
    return ordered, rest


def picture_order(relative):
    """Card 1 before card 2 ... before card 12, then the deck's own pictures by name."""
    name = DECK_PICTURE.match(relative).group(2)
    return (0, int(name), "") if name.isdigit() else (1, 0, name)


def png_size(path):
    with open(path, "rb") as source:
        header = source.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise ValueError(path + " is not a PNG picture")
    return struct.unpack(">II", header[16:24])


def coming_list(resources, packages):
    """The core's list of the pictures that come later, as the game and the page read it."""
    listed = [{"name": name, "pictures": [[relative[: -len(".png")], *png_size(os.path.join(resources, relative))]
                                          for relative in relatives]}
              for name, relatives in packages.items()]
    return json.dumps({"packages": listed}, separators=(",", ":")).encode()


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def web_copy(resources, relative, cache):
    """The file as the page ships it: voices and music re-encoded at the lowest Vorbis quality, which keeps
    speech clear at about half the size (cached by the source's hash); everything else as it is."""
    path = os.path.join(resources, relative)
    with open(path, "rb") as source:
        data = source.read()
    if not relative.endswith(".ogg"):
        return data
    digest = hashlib.sha256(data).hexdigest()
    kept = os.path.join(cache, digest + ".ogg")
    if not os.path.exists(kept):
        os.makedirs(cache, exist_ok=True)
        temporary = kept + ".tmp.ogg"
        subprocess.run(["sox", path, "-C", "-1", temporary], check=True)
        os.replace(temporary, kept)
    with open(kept, "rb") as source:
        smaller = source.read()
    return smaller if len(smaller) < len(data) else data


def pack(resources, relatives, name, out, cache, made=None):
    """Writes NAME.data and NAME.json of the content files (relative paths), and of the files `made` here
    ({relative path: bytes}) if any."""
    made = made or {}
    blob = bytearray()
    files = []
    for relative in sorted(list(relatives) + list(made)):
        data = made[relative] if relative in made else web_copy(resources, relative, cache)
        files.append(["Resources/" + relative, len(blob), len(blob) + len(data)])
        blob += data
    write_if_changed(os.path.join(out, name + ".data"), bytes(blob))
    write_if_changed(os.path.join(out, name + ".json"),
                     json.dumps({"size": len(blob), "files": files}, separators=(",", ":")).encode())


def gzipped_size(path):
    with open(path, "rb") as source:
        return len(gzip.compress(source.read(), 9))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--sizes", action="store_true", help="print the gzipped sizes")
    parser.add_argument("--figures-only", action="store_true", help="with --sizes: only the two totals")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    names = set()
    for folder, folders, files in os.walk(options.resources):
        folders[:] = [each for each in folders if not each.startswith(".")]
        for file in files:
            if file.startswith("."):
                continue  # the builder's stamps, not the game's
            if file == SIZES_TABLE and folder == options.resources:
                continue  # the desktop's table of sizes: the page's sounds are encoded anew, so it would not match
            names.add(os.path.relpath(os.path.join(folder, file), options.resources).replace(os.sep, "/"))
    if not names:
        sys.exit("package_page: no content in " + options.resources)
    if COMING_LIST in names:
        sys.exit("package_page: " + COMING_LIST + " is the page's own file, not content")
    packages = {"core": []}
    for code in LANGUAGES:
        packages["voices-" + code] = []
    for relative in names:
        code = language_of(relative, names)
        packages["core" if code is None else "voices-" + code].append(relative)
    later, packages["core"] = deck_packages(packages["core"], decks_in_play_order(), pictures_named_in_code())
    packages.update(later)
    cache = os.path.join(os.path.dirname(os.path.abspath(options.out)), "web-sounds")
    for name, relatives in packages.items():
        made = {COMING_LIST: coming_list(options.resources, later)} if name == "core" else None
        pack(options.resources, relatives, name, options.out, cache, made)
    # Packages of an older split are not served any more.
    for file in os.listdir(options.out):
        stem, extension = os.path.splitext(file)
        if extension in (".data", ".json") and stem.startswith("pictures-") and stem not in later:
            os.remove(os.path.join(options.out, file))

    # The page learns the languages (code: device languages) from the table, for its early fetch of voices.
    devices = json.dumps({language["code"]: language["device"] for language in pipeline.LANGUAGES})
    for file in PAGE_FILES:
        with open(os.path.join(options.page, file), "rb") as source:
            write_if_changed(os.path.join(options.out, file), source.read().replace(b"@LANGUAGES@", devices.encode()))
    for size in ICON_SIZES:
        icon = os.path.join(options.out, "icon-%d.png" % size)
        if not os.path.exists(icon) or os.path.getmtime(icon) < os.path.getmtime(os.path.join(options.page, "icon.svg")):
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", icon,
                            os.path.join(options.page, "icon.svg")], check=True)

    core = ["./", "index.html", "manifest.webmanifest", "zumbledoo.js", "zumbledoo.wasm", "core.json", "core.data"]
    core += ["icon-%d.png" % size for size in ICON_SIZES]
    build = hashlib.sha256()
    for file in sorted(os.listdir(options.out)):
        if file != "sw.js" and os.path.isfile(os.path.join(options.out, file)):
            with open(os.path.join(options.out, file), "rb") as source:
                build.update(file.encode() + b"\0" + hashlib.sha256(source.read()).digest())
    with open(os.path.join(options.page, "sw.js"), encoding="utf-8") as source:
        worker = source.read().replace("@BUILD@", build.hexdigest()[:16]).replace("@CORE@", json.dumps(core))
    write_if_changed(os.path.join(options.out, "sw.js"), worker.encode())

    if options.sizes:
        shipped = [f for f in sorted(os.listdir(options.out)) if os.path.isfile(os.path.join(options.out, f))]
        sizes = {f: gzipped_size(os.path.join(options.out, f)) for f in shipped}
        for file in shipped if not options.figures_only else []:
            print("%-24s %9d bytes gzipped" % (file, sizes[file]))
        first = sum(sizes[f] for f in shipped if not f.startswith(("voices-", "pictures-")) or f.startswith("voices-en"))
        after = sum(sizes[f] for f in shipped if f.startswith("pictures-"))
        print("web_download_all_gzipped\t%.2f\tMB" % (sum(sizes.values()) / 1e6))
        print("web_download_first_visit_gzipped\t%.2f\tMB (core and one language, before the first picture)"
              % (first / 1e6))
        print("web_download_deck_pictures_gzipped\t%.2f\tMB (the other decks' pictures, after it)" % (after / 1e6))


if __name__ == "__main__":
    main()
