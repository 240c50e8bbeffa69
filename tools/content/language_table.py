"""Writes the game's language table from the content's table of languages (assets/languages.tsv), so the game
and its content name every language alike.

    language_table.py --assets ASSETS --out FOLDER

writes FOLDER/game/AppLanguageType.h (the languages' names and number) and FOLDER/game/LanguageTable.cpp (the
rows of Languages), each only when its text changes, so an unchanged table rebuilds nothing."""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import deck_catalogue  # noqa: E402
import pipeline  # noqa: E402


class LanguageTableError(ValueError):
    pass


def checked(languages):
    """The rows as they are; a row without a member name fit for the code, or a repeated name or code, is an
    error (an empty table too)."""
    if not languages:
        raise LanguageTableError("languages.tsv: no language")
    for row in languages:
        if not re.fullmatch(r"[A-Z][A-Za-z]*", row["member"]):
            raise LanguageTableError(f"languages.tsv: '{row['member']}' is no name for the code (Letters, first capital)")
        if not re.fullmatch(r"[a-z]{2}", row["code"]):
            raise LanguageTableError(f"languages.tsv: {row['member']} needs a two-letter code, not '{row['code']}'")
        if not row["device"]:
            raise LanguageTableError(f"languages.tsv: {row['member']} needs a device language")
    for column in ("member", "code", "suffix"):
        values = [row[column] for row in languages]
        if len(set(values)) != len(values):
            raise LanguageTableError(f"languages.tsv: two languages share one {column}")
    return languages


def type_header(languages):
    members = "".join(f"    {row['member']} = {n},\n" for n, row in enumerate(checked(languages)))
    return (
        "// Written by tools/content/language_table.py from assets/languages.tsv: edit that.\n"
        "#pragma once\n\n"
        "// The interface language, a row of the languages table (Languages); the value, stored as \"language\",\n"
        "// indexes every text of the game.\n"
        "enum class AppLanguageType : int {\n"
        f"{members}"
        "};\n\n"
        "// How many languages the table holds (its rows, numbered 0 up).\n"
        f"constexpr int AppLanguageCount = {len(languages)};\n"
    )


def table_source(languages):
    q = deck_catalogue.quoted
    lines = [
        "// Written by tools/content/language_table.py from assets/languages.tsv: edit that.",
        '#include "game/Languages.h"',
        "",
        "const std::array<Languages::Language, AppLanguageCount> Languages::All = {{",
    ]
    for row in checked(languages):
        device = ", ".join(q(code) for code in row["device"])
        names = ", ".join(q(row[key]) for key in ("code", "suffix", "tag", "native", "logo", "title", "line",
                                                  "voice_folder", "banner", "alphabet"))
        lines.append(f"    {{AppLanguageType::{row['member']}, {names}, {{{device}}}}},")
    lines.append("}};")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    languages = pipeline.load_languages(args.assets)
    try:
        header, source = type_header(languages), table_source(languages)
    except LanguageTableError as error:
        print(f"language_table: {error}", file=sys.stderr)
        return 1
    folder = os.path.join(args.out, "game")
    deck_catalogue.write_if_changed(os.path.join(folder, "AppLanguageType.h"), header)
    deck_catalogue.write_if_changed(os.path.join(folder, "LanguageTable.cpp"), source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
