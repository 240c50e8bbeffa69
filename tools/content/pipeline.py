"""The content builder's bookkeeping: the sources, the list of resource paths the game asks for, overrides,
stamps of what was built, and the checks. No drawing or sound here, so the tests can run it in milliseconds."""
import csv
import hashlib
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")
DECK_PICTURES = ["Title", "Icon", "Hex", "Cup", "CupGrey"]
# Voice clips in every audio folder (path after the folder).
VOICE_KEYS = (
    ["Hello", "FirstPlay", "NewTheme", "Ending"]
    + [f"LetsFind_{n}" for n in range(1, 6)]
    + [f"NewLevel_{n}" for n in range(1, 6)]
    + [f"LevelSuccess_{n}" for n in range(1, 4)]
    + [f"LevelSuccessRecord_{n}" for n in range(1, 4)]
    + ["Pairs/Question", "Competition/Question", "Competition/CompetitionWin", "Competition/CompetitionLose"]
    + [f"WhereIs/WhereIs_{k}" for k in range(1, 4)]
    + [f"WhoIsIt/ThisIs_{k}" for k in range(1, 4)]
    + [f"WhichAre/WhichAre_{k}" for k in range(1, 4)]
    + ["CupWin", "ChooseNewDeck", "TheSmartestCupWin", "LanguageDiscription"]
)
# Question clips for a name that begins with a vowel sound: only English names carry that flag.
VOWEL_VARIANT_KEYS = [f"{key}a" for key in VOICE_KEYS if key.startswith(("WhereIs/", "WhoIsIt/", "WhichAre/"))]
VOWEL_VARIANT_FOLDER = "AudioEN"
EFFECTS = ["Audio/Success", "Audio/Error", "Audio/Done", "Audio/Finded", "Audio/Effects/Magic1",
           "Audio/Effects/Spell1", "Audio/Effects/Spell2", "Audio/Effects/Spell3", "Audio/Effects/Reveal"]
MUSIC = ["Audio/Music/Background", "Audio/Music/Competition"]
SUPER_CUPS = [f"SuperCup/{n}" for n in range(1, 8)]
OVERRIDE_EXTENSIONS = [".png", ".svg", ".ogg", ".wav"]
GENERATED_EXTENSIONS = OVERRIDE_EXTENSIONS + [".ttf", ".txt", ".json"]


def read_tsv(path):
    """Rows of a tab-separated file with a header line; lines starting with '#' are comments."""
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    return [dict(row) for row in csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE)]


def load_languages(assets=ASSETS):
    """The languages of assets/languages.tsv in their order, each with the names of its content: its voice
    folder, share banner and alphabet picture (the game's table gets the same names from here)."""
    rows = read_tsv(os.path.join(assets, "languages.tsv"))
    for row in rows:
        row["suffix"] = row.get("suffix") or ""
        row["voice_folder"] = "Audio" + row["suffix"]
        row["banner"] = "ShareBanner" + row["suffix"]
        row["tag"] = row["code"].capitalize()  # in element and picture names: TitleUk, UI/Alphabet/Uk
        row["alphabet"] = "UI/Alphabet/" + row["tag"]
        row["device"] = row["device"].split()
    return rows


LANGUAGES = load_languages()
AUDIO_FOLDERS = [language["voice_folder"] for language in LANGUAGES]
SHARE_BANNERS = [language["banner"] for language in LANGUAGES]


def load_decks(assets):
    decks = read_tsv(os.path.join(assets, "decks", "decks.tsv"))
    cards = read_tsv(os.path.join(assets, "decks", "cards.tsv"))
    for card in cards:
        card["id"] = int(card["id"])
        card["recolour"] = card.get("recolour") or ""
    return decks, cards


def load_script(assets):
    rows = read_tsv(os.path.join(assets, "voice", "script.tsv"))
    script = {}
    for row in rows:
        if row["path"] in script:
            raise ValueError(f"voice script: {row['path']} appears twice")
        script[row["path"]] = {"text": row["text"], "say": row.get("say") or ""}
    return script


def deck_clip_paths(member):
    paths = []
    for folder in AUDIO_FOLDERS:
        paths += [f"Decks/{member}/{folder}/{n}" for n in range(1, 13)]
        paths += [f"Decks/{member}/{folder}/Title", f"Decks/{member}/{folder}/CupOf"]
    return paths


def voice_paths(members):
    """Every voice clip the game can ask for, in every audio folder."""
    paths = []
    for folder in AUDIO_FOLDERS:
        paths += [f"{folder}/{key}" for key in VOICE_KEYS]
    paths += [f"{VOWEL_VARIANT_FOLDER}/{key}" for key in VOWEL_VARIANT_KEYS]
    for member in members:
        paths += deck_clip_paths(member)
    return paths


def requested_paths(members):
    """Every resource path the game itself asks for: deck pictures and clips, voices, effects, cups, banners."""
    paths = []
    for member in members:
        paths += [f"Decks/{member}/Images/{n}" for n in range(1, 13)]
        paths += [f"Decks/{member}/Images/{name}" for name in DECK_PICTURES]
    paths += voice_paths(members) + EFFECTS + MUSIC + SUPER_CUPS + SHARE_BANNERS
    return paths


def script_problems(script, members, cards):
    """Voice clips without words, words without a clip, and card clips whose words differ from the card name."""
    wanted = set(voice_paths(members))
    problems = [f"no words for {p}" for p in sorted(wanted - set(script))]
    problems += [f"words for a clip the game never asks for: {p}" for p in sorted(set(script) - wanted)]
    for card in cards:
        for folder, lang in ((language["voice_folder"], language["code"]) for language in LANGUAGES):
            path = f"Decks/{card['deck']}/{folder}/{card['id'] + 1}"
            if path in script and script[path]["text"] != card[lang]:
                problems.append(f"{path}: script says '{script[path]['text']}', the card is '{card[lang]}'")
    return problems


def duplicate_pictures(cards):
    """Cards of one deck that would get the same picture: [(deck, [ids])]."""
    seen = {}
    for card in cards:
        key = (card["deck"], card["picture"].strip(), card["recolour"].strip().lower())
        seen.setdefault(key, []).append(card["id"])
    return sorted((deck, ids) for (deck, _, _), ids in seen.items() if len(ids) > 1)


def deck_problems(decks, cards):
    problems = []
    members = [d["member"] for d in decks]
    for member in members:
        ids = sorted(c["id"] for c in cards if c["deck"] == member)
        if ids != list(range(12)):
            problems.append(f"deck {member} has card ids {ids}, wants 0..11")
    for card in cards:
        if card["deck"] not in members:
            problems.append(f"card of an unknown deck {card['deck']}")
    for deck, ids in duplicate_pictures(cards):
        problems.append(f"deck {deck}: cards {ids} share one picture")
    return problems


def find_override(overrides_dir, path):
    """The override file for a resource path, or None. With several, the first of OVERRIDE_EXTENSIONS wins."""
    for ext in OVERRIDE_EXTENSIONS:
        candidate = os.path.join(overrides_dir, path + ext)
        if os.path.isfile(candidate):
            return candidate
    return None


def list_overrides(overrides_dir):
    """Resource paths of every file under the overrides folder."""
    found = set()
    for root, _, files in os.walk(overrides_dir):
        for name in files:
            stem, ext = os.path.splitext(name)
            if ext in OVERRIDE_EXTENSIONS:
                rel = os.path.relpath(os.path.join(root, stem), overrides_dir)
                found.add(rel.replace(os.sep, "/"))
    return sorted(found)


def existing_output(out_dir, path):
    """The built file of a resource path (any extension), or None."""
    for ext in GENERATED_EXTENSIONS:
        candidate = os.path.join(out_dir, path + ext)
        if os.path.isfile(candidate):
            return candidate
    return None


def missing_paths(out_dir, paths):
    return [p for p in paths if existing_output(out_dir, p) is None]


def file_digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def stamp_key(kind, recipe_version, params, input_files, digest=file_digest):
    """What an output is made from: its recipe (kind, version, parameters) and the content of its input files."""
    h = hashlib.sha256()
    h.update(json.dumps([kind, recipe_version, params], sort_keys=True, ensure_ascii=False).encode())
    for path in sorted(input_files):
        h.update(path.encode() + b"\0" + digest(path).encode())
    return h.hexdigest()


class Stamps:
    """Keys of the outputs built so far, kept in one JSON file in the output folder."""

    def __init__(self, path):
        self.path = path
        self.root = os.path.dirname(os.path.abspath(path))
        try:
            with open(path, encoding="utf-8") as f:
                self.keys = json.load(f)
        except (OSError, ValueError):
            self.keys = {}

    def _name(self, output_file):
        """Outputs are known by their place in the output folder, however the folder was named."""
        return os.path.relpath(os.path.abspath(output_file), self.root).replace(os.sep, "/")

    def is_current(self, output_file, key):
        return self.keys.get(self._name(output_file)) == key and os.path.isfile(output_file)

    def record(self, output_file, key):
        self.keys[self._name(output_file)] = key

    def save(self):
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.keys, f, indent=0, sort_keys=True)
        os.replace(tmp, self.path)


def manifest_text(paths):
    header = ("# Every resource path the game can load (no extension), one a line; the content builder checks it\n"
              "# against its sources and fails the build when a path is missing from the built Resources.\n")
    return header + "".join(p + "\n" for p in sorted(set(paths)))


def read_manifest(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]
