"""The signs the game writes on screen and the fonts cut down to them.

The rounded font draws the letters; a sign it lacks (the link arrow) is drawn from the symbols font beside it
(platform/common/SdlTextRasterizer). Both ship with only the characters the game can show: the characters
beyond ASCII that the game's own texts use (those in its code: game/, scene/, engine/, platform/, app/, and in
the tables the game is built from), and for the rounded font also printable ASCII and every language's whole
alphabet in both cases (assets/languages.tsv, abc). The game has no text entry, so nothing else reaches the
screen. A sign that neither font draws, or a letter of an alphabet the rounded font lacks, fails the build,
naming it, so nothing is dropped without a word.
"""
import os

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CODE_FOLDERS = ["game", "scene", "engine", "platform", "app"]
CODE_EXTENSIONS = (".cpp", ".h")
# The tables whose words end up on screen (deck and card names, language names, addresses).
TABLES = ["assets/decks/decks.tsv", "assets/decks/cards.tsv", "assets/languages.tsv", "assets/settings/links.json"]


def text_files(root=ROOT):
    files = []
    for folder in CODE_FOLDERS:
        for parent, _, names in os.walk(os.path.join(root, folder)):
            files += [os.path.join(parent, name) for name in names if name.endswith(CODE_EXTENSIONS)]
    files += [os.path.join(root, table) for table in TABLES if os.path.isfile(os.path.join(root, table))]
    return sorted(files)


def used_characters(files):
    """Every character beyond ASCII in the files, each with the first file it is in: {character: file}."""
    used = {}
    for file in files:
        with open(file, encoding="utf-8") as source:
            for character in source.read():
                if ord(character) > 0x7F and character not in used:
                    used[character] = file
    return used


def letters(languages):
    """The characters the rounded font must draw whatever the texts say: printable ASCII and each language's
    alphabet with its capitals, each with where it comes from: {character: source}."""
    wanted = {chr(code): "ASCII" for code in range(0x20, 0x7F)}
    for language in languages:
        for letter in language.get("abc") or "":
            for character in letter + letter.upper():
                wanted.setdefault(character, f"the {language['member']} alphabet")
    return wanted


def undrawn_letters(languages, font_files):
    """The letters of `letters` that a rounded font lacks, and languages with no alphabet, as lines naming each."""
    problems = [f"assets/languages.tsv: {language['member']} has no alphabet (abc)"
                for language in languages if not language.get("abc")]
    wanted = letters(languages)
    for font_file in font_files:
        drawn = characters_of(font_file)
        problems += [f"U+{ord(c):04X} '{c}' of {wanted[c]}: {os.path.basename(font_file)} does not draw it"
                     for c in sorted(wanted) if c not in drawn]
    return problems


def characters_of(font_file):
    with TTFont(font_file, lazy=True) as font:
        return {chr(code) for code in font.getBestCmap()}


def undrawn(used, font_files):
    """The used characters that none of the fonts has, as lines naming each and its file."""
    drawn = set()
    for font_file in font_files:
        drawn |= characters_of(font_file)
    return [f"U+{ord(c):04X} '{c}' in {os.path.relpath(used[c], ROOT)}: no font of the game draws it"
            for c in sorted(used) if c not in drawn]


def cut(source_font, out_file, characters):
    """Writes the font with only these characters (their outlines, hints, kerning and the default layout
    features HarfBuzz applies, as in the source, and every name of the source, its copyright and licence among
    them), so text drawn with the cut draws the same pixels. Raises when a character of the source is not in the
    cut."""
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # the font editor's timestamps
    with TTFont(source_font, lazy=True) as font:
        cmap = font.getBestCmap()
    wanted = {ord(c) for c in characters} & set(cmap)
    while True:
        # The glyphs keep the bounding boxes the source gives them: FreeType places a glyph by its box and left
        # side bearing, and a box worked out afresh (one unit off in some of the source's composite glyphs)
        # moves it.
        with TTFont(source_font, recalcBBoxes=False) as font:
            subsetter = subset.Subsetter(options)
            subsetter.populate(unicodes=sorted(wanted))
            subsetter.subset(font)
            # A glyph the layout reaches (the fi ligature) keeps the character of its own that the source gives
            # it: FreeType's auto-hinter sorts glyphs into scripts by their characters, and hints a glyph with
            # none by the first script whose layout reaches it (Cyrillic, for the fi ligature).
            kept = set(font.getGlyphOrder())
            reached = {code for code, glyph in cmap.items() if glyph in kept}
            if reached <= wanted:
                font.save(out_file)
                break
        wanted |= reached
    lost = wanted - {ord(c) for c in characters_of(out_file)}
    if lost:
        raise ValueError("the cut symbols font lost " + ", ".join(f"U+{code:04X}" for code in sorted(lost)))
