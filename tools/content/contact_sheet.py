#!/usr/bin/python3
"""Every card picture with its three names on one PNG, for review.

    /usr/bin/python3 tools/content/contact_sheet.py OUT.png [--resources build/Resources] [--deck Member]

Reads the built pictures (run the content builder first) and the card table in assets/. The content builder
draws it as build/content-sheet.png (beside its output folder) whenever a card picture changed.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pipeline  # noqa: E402
from build_content import find_font  # noqa: E402


def draw_sheet(out, resources, assets="assets", deck="", cell=150):
    """Writes the sheet: one row a deck, each card's picture with its Ukrainian, English and Polish names."""
    from PIL import Image, ImageDraw, ImageFont
    decks, cards = pipeline.load_decks(assets)
    members = [d["member"] for d in decks if not deck or d["member"] == deck]
    text_h, label_w = 46, 150
    font = ImageFont.truetype(find_font("Fonts/Nunito-Bold"), 12)
    head = ImageFont.truetype(find_font("Fonts/Nunito-ExtraBold"), 15)
    sheet = Image.new("RGB", (label_w + 12 * cell, len(members) * (cell + text_h)), "#FFF8E7")
    draw = ImageDraw.Draw(sheet)
    for row, member in enumerate(members):
        y = row * (cell + text_h)
        draw.text((8, y + cell // 2 - 10), member, font=head, fill="#5A3A10")
        for card in (c for c in cards if c["deck"] == member):
            x = label_w + card["id"] * cell
            path = os.path.join(resources, "Decks", member, "Images", f"{card['id'] + 1}.png")
            if os.path.isfile(path):
                pic = Image.open(path).convert("RGBA").resize((cell - 10, cell - 10), Image.LANCZOS)
                sheet.paste(pic, (x + 5, y + 5), pic)
            else:
                draw.rectangle((x + 5, y + 5, x + cell - 5, y + cell - 5), outline="red", width=3)
            for k, lang in enumerate(language["code"] for language in pipeline.LANGUAGES):
                draw.text((x + 4, y + cell - 4 + k * 14), card[lang], font=font, fill="#333333")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.save(out + ".part.png")
    os.replace(out + ".part.png", out)


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--resources", default=os.path.join("build", "Resources"))
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--deck", default="")
    ap.add_argument("--cell", type=int, default=150)
    args = ap.parse_args(argv)
    draw_sheet(args.out, args.resources, args.assets, args.deck, args.cell)
    print(args.out)


if __name__ == "__main__":
    main()
