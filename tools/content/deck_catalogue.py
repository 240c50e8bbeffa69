"""Writes the game's deck table from the content's deck and card tables (assets/decks/decks.tsv and cards.tsv),
so the game, its pictures and its voices name every deck and card alike.

    deck_catalogue.py --assets ASSETS --out FOLDER

writes FOLDER/game/Decks/DeckTable.cpp (the rows) and FOLDER/game/Decks/DeckTypesCount.h (their number),
each only when its text changes, so an unchanged table rebuilds nothing."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pipeline  # noqa: E402

# The game's languages in the order of AppLanguageType (assets/languages.tsv): the column of each word in the tables.
LANGUAGES = [language["code"] for language in pipeline.LANGUAGES]
CARDS_PER_DECK = 12


class CatalogueError(ValueError):
    pass


def quoted(text):
    """A C++ string literal of `text` (UTF-8 kept as it is)."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def word(row):
    names = ", ".join(quoted(row[lang]) for lang in LANGUAGES)
    return "{{" + names + "}, " + ("true" if row["en_vowel"] == "1" else "false") + "}"


def checked_rows(decks, cards):
    """The decks in id order with their cards in id order; a gap, a repeat or a short deck is an error."""
    ordered = sorted(decks, key=lambda d: int(d["id"]))
    if [int(d["id"]) for d in ordered] != list(range(len(ordered))):
        raise CatalogueError("decks.tsv: the ids must run 0, 1, 2, ... without a gap or a repeat")
    places = sorted(int(d["carousel"]) for d in ordered)
    if places != list(range(len(ordered))):
        raise CatalogueError("decks.tsv: every deck needs its own carousel place, 0 to the last")
    rows = []
    for deck in ordered:
        own = sorted((c for c in cards if c["deck"] == deck["member"]), key=lambda c: c["id"])
        if [c["id"] for c in own] != list(range(CARDS_PER_DECK)):
            raise CatalogueError(f"cards.tsv: {deck['member']} needs the cards 0 to {CARDS_PER_DECK - 1}, once each")
        rows.append((deck, own))
    return rows


def catalogue_source(decks, cards):
    lines = [
        "// Written by tools/content/deck_catalogue.py from assets/decks/decks.tsv and cards.tsv: edit those.",
        '#include "game/Decks/DeckTable.h"',
        "",
        "const std::array<DeckTable::Deck, DeckTypesCount> DeckTable::Rows = {{",
    ]
    for deck, own in checked_rows(decks, cards):
        lines.append(f"    {{{quoted(deck['member'])}, {int(deck['carousel'])}, {word(deck)}, {{{{")
        lines += [f"        {word(card)}," for card in own]
        lines.append("    }}},")
    lines.append("}};")
    return "\n".join(lines) + "\n"


def count_header(decks):
    return (
        "// Written by tools/content/deck_catalogue.py from assets/decks/decks.tsv: edit that.\n"
        "#pragma once\n\n"
        "// How many decks the catalogue holds (its rows, numbered 0 up).\n"
        f"constexpr int DeckTypesCount = {len(decks)};\n"
    )


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    decks, cards = pipeline.load_decks(args.assets)
    try:
        source = catalogue_source(decks, cards)
    except CatalogueError as error:
        print(f"deck_catalogue: {error}", file=sys.stderr)
        return 1
    folder = os.path.join(args.out, "game", "Decks")
    write_if_changed(os.path.join(folder, "DeckTable.cpp"), source)
    write_if_changed(os.path.join(folder, "DeckTypesCount.h"), count_header(decks))
    return 0


if __name__ == "__main__":
    sys.exit(main())
