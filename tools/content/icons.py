"""Fluent Emoji Flat icons (npm package @iconify-json/fluent-emoji-flat, MIT): lookup, recolouring, badges."""
import json
import os
import re

ICON_SET = os.path.join("node_modules", "@iconify-json", "fluent-emoji-flat", "icons.json")

# Named recolour maps used by the card table (old fill -> new fill; "none" hides a part).
RECOLOUR = {
    "PURPLE2BLACK": {"#503581": "#263238", "#7969b0": "#37474F", "#9787cd": "#546E7A", "#898291": "#455A64",
                     "#b4acbc": "#78909C"},
    "GOOSE2GREY": {"#a56953": "#9EA7AD", "#6d4534": "#66727C", "#ffce7c": "#E3E7EA"},
    "BLOSSOM2YELLOW": {"#d3d3d3": "#FFE14D", "#ffb02e": "#FF8F00"},
    "BLOSSOM2WHITE": {"#d3d3d3": "#FFFFFF", "#ffb02e": "#FFC107"},
    "CHERRY2BLUE": {"#ff6dc6": "#3D6FE0", "#fff": "#1A2A7A"},
    "PEACH2APRICOT": {"#ff822d": "#FFB74D", "#ff6723": "#FFA040"},
    "PEACH2PINK": {"#ff822d": "#FF9E80", "#ff6723": "#F4645A"},
}

_cache = {}


def icon_set(root="."):
    path = os.path.join(root, ICON_SET)
    if path not in _cache:
        with open(path, encoding="utf-8") as f:
            _cache[path] = json.load(f)
    return _cache[path]


def has_icon(name, root="."):
    data = icon_set(root)
    return name in data["icons"] or name in data.get("aliases", {})


def icon_body(name, root="."):
    """The SVG body of an icon on its 32 x 32 view box (aliases resolved, flips applied)."""
    data = icon_set(root)
    if name in data["icons"]:
        return data["icons"][name]["body"]
    alias = data.get("aliases", {}).get(name)
    if alias is None:
        raise KeyError(f"no icon named {name}")
    body = icon_body(alias["parent"], root)
    if alias.get("hFlip"):
        body = f'<g transform="translate(32 0) scale(-1 1)">{body}</g>'
    return body


def parse_recolour(text):
    """'#aaa>#bbb;#ccc>#ddd' or a named map -> {old: new}, keys lower case."""
    text = (text or "").strip()
    if not text:
        return {}
    if text in RECOLOUR:
        return {k.lower(): v for k, v in RECOLOUR[text].items()}
    pairs = {}
    for item in text.split(";"):
        old, new = item.split(">")
        pairs[old.strip().lower()] = new.strip()
    return pairs


def recolour(body, mapping):
    if not mapping:
        return body

    def swap(m):
        colour = m.group(2).lower()
        return m.group(1) + '"' + mapping.get(colour, m.group(2)) + '"'
    return re.sub(r'((?:fill|stop-color|stroke)=)"(#[0-9a-fA-F]{3,6})"', swap, body)


def icon_svg(name, mapping=None, size=256, badge=None, root="."):
    """An icon as a full SVG document, optionally with a smaller badge icon in its lower right corner."""
    body = recolour(icon_body(name, root), mapping or {})
    if badge:
        b = icon_body(badge, root)
        body += ('<g transform="translate(17 17) scale(0.46)"><circle cx="16" cy="16" r="16" fill="#FFFFFF"/>'
                 f'<g transform="translate(3 3) scale(0.8125)">{b}</g></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{size}" height="{size}" viewBox="0 0 32 32">{body}</svg>')


def icon_group(name, mapping=None, box=256, root="."):
    """An icon as an SVG group scaled onto a box x box area (for drawings that place icons)."""
    body = recolour(icon_body(name, root), mapping or {})
    return f'<g transform="scale({box / 32:.4f})">{body}</g>'
