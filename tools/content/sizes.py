"""Sizes.tsv at the content's root: what each picture and sound of the content measures, so the game builds its
scene without opening them (engine/assets/ContentSizes reads it). One line a file: its path from the root, its
size in bytes (a file changed since is measured again by the game), then a PNG's width and height, or an Ogg
Vorbis clip's samples and rate (the last page's granule position and the rate of its one stream). A file these
readers cannot measure the way the game does (a chained Ogg, a WAV) is left out and measured by the game."""
import os
import struct

FILE_NAME = "Sizes.tsv"
HEADER = "# path\tbytes\twidth or samples\theight or rate\n"


def png_size(data):
    """(width, height) from a PNG's header, or None."""
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    width, height = struct.unpack(">II", data[16:24])
    return (width, height) if width > 0 and height > 0 else None


def ogg_length(data):
    """(samples, rate) of one Vorbis stream from its Ogg pages, as the game reads them, or None."""
    at, rate, granule, streams, last_flags = 0, 0, -1, 0, 0
    while at < len(data):
        if len(data) - at < 27 or data[at:at + 4] != b"OggS" or data[at + 4] != 0:
            return None
        flags = data[at + 5]
        segments = data[at + 26]
        if len(data) - at < 27 + segments:
            return None
        body = sum(data[at + 27:at + 27 + segments])
        start = at + 27 + segments
        if len(data) - start < body:
            return None
        if flags & 0x02:  # the first page of a stream: its identification header
            streams += 1
            if streams > 1 or body < 16 or data[start:start + 7] != b"\x01vorbis":
                return None
            rate = struct.unpack("<I", data[start + 12:start + 16])[0]
        granule = struct.unpack("<q", data[at + 6:at + 14])[0]
        last_flags = flags
        at = start + body
    if streams != 1 or rate <= 0 or not last_flags & 0x04 or granule < 0:
        return None
    return granule, rate


def measure(path):
    with open(path, "rb") as source:
        if path.endswith(".png"):
            return png_size(source.read(24))
        if path.endswith(".ogg"):
            return ogg_length(source.read())
    return None


def table(root):
    lines = []
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(each for each in folders if not each.startswith("."))
        for name in files:
            path = os.path.join(folder, name)
            measured = measure(path) if name.endswith((".png", ".ogg")) else None
            if measured:
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                lines.append(f"{relative}\t{os.path.getsize(path)}\t{measured[0]}\t{measured[1]}\n")
    # Sorted byte for byte, as the game looks paths up.
    lines.sort(key=lambda line: line.split("\t", 1)[0].encode())
    return HEADER + "".join(lines)


def write(root):
    """Writes the table of the tree at `root`, only when it changed."""
    text = table(root)
    path = os.path.join(root, FILE_NAME)
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(temporary, path)
