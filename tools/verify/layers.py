#!/usr/bin/env python3
"""Checks that no source file includes across a forbidden edge between the layers.

    layers.py [ROOT]

The layers are the top folders of the project (ROOT, the checkout by default): app -> scene -> game -> engine,
with platform implementing the engine's interfaces. Arrows point down only: inside the engine, the widgets and
input (ui) and the scene renderer (render) both build on the drawing interface (graphics) and never know each
other. The backends in platform/ share only what is in
platform/common/. SDL headers belong to platform/ alone.

Prints one line for each include across a forbidden edge, naming the file, its line and the include, and
exits 1; prints "layers: in order" and exits 0 when there is none.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# (folder of the including file, folder it must not include, why). Folders are paths from the root; a rule
# covers every file below its folder.
FORBIDDEN = [
    ("engine", "game", "the engine knows nothing of the game"),
    ("engine", "scene", "the engine knows nothing of the scene"),
    ("engine", "app", "the engine knows nothing of the program"),
    ("engine", "platform", "the engine declares the platform's interfaces, the backends implement them"),
    ("game", "scene", "the game does not know how its scene is built"),
    ("game", "app", "the game does not know the program"),
    ("game", "platform", "the game reaches the platform through the engine's interfaces"),
    ("scene", "app", "the scene does not know the program"),
    ("scene", "platform", "the scene reaches the platform through the engine's interfaces"),
    ("platform", "game", "a backend serves the engine, not the game"),
    ("platform", "scene", "a backend serves the engine, not the scene"),
    ("platform", "app", "a backend does not know the program"),
    ("engine/render", "engine/ui", "the renderer knows only things that draw (engine/graphics/), not the widgets"),
    ("engine/ui", "engine/render", "the widgets and input share only engine/graphics/ with the renderer"),
    ("engine/graphics", "engine/render", "the drawing interface knows nothing of the renderer built on it"),
    ("engine/graphics", "engine/ui", "the drawing interface knows nothing of the widgets built on it"),
    ("engine/graphics", "engine/assets", "the drawing interface builds on core alone; sprites build on it"),
    ("platform/sdl", "platform/headless", "the backends share only platform/common/"),
    ("platform/headless", "platform/sdl", "the backends share only platform/common/"),
    ("platform/web", "platform/sdl", "the backends share only platform/common/"),
    ("platform/web", "platform/headless", "the backends share only platform/common/"),
    ("platform/sdl", "platform/web", "the backends share only platform/common/"),
    ("platform/headless", "platform/web", "the backends share only platform/common/"),
]

# Folders whose files must not include SDL's headers (only platform/ does).
SDL_FOLDERS = ["engine", "game", "scene", "app"]

LAYER_FOLDERS = ["app", "scene", "game", "engine", "platform"]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def below(path, folder):
    return path == folder or path.startswith(folder + "/")


def resolve(root, source, included):
    """The included file as a path from the root: beside the including file if it is there, else from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), included))
    if os.path.isfile(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return os.path.normpath(included).replace(os.sep, "/")


def sources(root):
    for layer in LAYER_FOLDERS:
        top = os.path.join(root, layer)
        for folder, _, files in os.walk(top):
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes(root, source):
    """(line number, "..." or <...>, included path) of every include of one file."""
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def is_sdl(included):
    name = included.split("/")[-1]
    return included.startswith("SDL2/") or name.startswith("SDL")


def check(root):
    """The lines to print for the tree at root, one for each include across a forbidden edge."""
    faults = []
    for source in sources(root):
        for number, quote, included in includes(root, source):
            where = f"{source}:{number}"
            if quote == "<":
                if is_sdl(included) and any(below(source, f) for f in SDL_FOLDERS):
                    faults.append(f'{where}: includes <{included}>: only platform/ includes SDL headers')
                continue
            target = resolve(root, source, included)
            for folder, forbidden, why in FORBIDDEN:
                if below(source, folder) and below(target, forbidden):
                    faults.append(f'{where}: includes "{included}": {folder}/ must not include {forbidden}/ ({why})')
                    break
    return faults


def main(argv):
    root = os.path.abspath(argv[1]) if len(argv) > 1 else ROOT
    if not all(os.path.isdir(os.path.join(root, layer)) for layer in ("engine", "game")):
        print(f"layers: {root} has no engine/ and game/ folders", file=sys.stderr)
        return 2
    faults = check(root)
    for line in faults:
        print(f"layers: {line}")
    if faults:
        print(f"layers: {len(faults)} include(s) across a forbidden edge")
        return 1
    print("layers: in order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
