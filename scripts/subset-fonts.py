#!/usr/bin/env python3
"""Cuts the game's two fonts down to the characters its texts use, for the web build's download.

The characters are every one of the printable ASCII range (what the code itself writes: numbers,
"/", "+", "%", "x", "-", ":" and the like), the replacement mark and question mark that stand in
for a character a face lacks, and every character of every text in the configuration, the scene
layouts and the templates (assets/config, assets/scenes, assets/templates: keys and values alike).
The cut fonts are checked: each of those characters that a whole face draws, its cut face draws.

  scripts/subset-fonts.py ASSETS_DIR OUT_DIR          write OUT_DIR/DejaVuSans.ttf, -Bold.ttf and
                                                      OUT_DIR/characters.txt (the list, as UTF-8)
  scripts/subset-fonts.py --list ASSETS_DIR           print the characters, one code point a line

Needs pyftsubset (Debian: fonttools).
"""
import json
import os
import re
import shutil
import subprocess
import sys

FACES = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")
TEXT_FOLDERS = ("config", "scenes", "templates")


def texts(value):
    """Every string in a JSON document, keys included."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from texts(item)


def characters(assets):
    found = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd", "?"}
    for folder in TEXT_FOLDERS:
        for root, _, files in os.walk(os.path.join(assets, folder)):
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                path = os.path.join(root, name)
                try:
                    with open(path, encoding="utf-8") as f:
                        document = json.load(f)
                except (OSError, ValueError) as e:
                    sys.exit(f"subset-fonts: {path}: cannot be read as JSON ({e})")
                for text in texts(document):
                    found.update(c for c in text if c.isprintable() or c == "\n")
    found.discard("\n")
    return sorted(found)


def mapped(tool_dir, font):
    """The code points a font's character map holds (read with fontTools' ttx)."""
    ttx = shutil.which("ttx") or os.path.join(tool_dir, "ttx")
    dump = subprocess.run([ttx, "-q", "-t", "cmap", "-o", "-", font], check=True, capture_output=True, text=True)
    return {int(code, 16) for code in re.findall(r'<map code="(0x[0-9a-fA-F]+)"', dump.stdout)}


def check(tool_dir, whole, cut, chars):
    """Every character of the texts that the whole face draws, the cut face draws too."""
    have, kept = mapped(tool_dir, whole), mapped(tool_dir, cut)
    lost = [c for c in chars if ord(c) in have and ord(c) not in kept]
    if lost:
        sys.exit(f"subset-fonts: {cut}: lacks " + " ".join(f"U+{ord(c):04X}" for c in lost))
    if ord("\ufffd") not in kept:
        sys.exit(f"subset-fonts: {cut}: lacks the replacement mark U+FFFD")
    for c in chars:
        if ord(c) not in have:
            print(f"subset-fonts: {os.path.basename(whole)} has no U+{ord(c):04X} ({c}): it shows as the replacement mark",
                  file=sys.stderr)


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        for c in characters(argv[2]):
            print(f"U+{ord(c):04X} {c}")
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    assets, out = argv[1], argv[2]
    tool = shutil.which("pyftsubset")
    if not tool:
        sys.exit("subset-fonts: pyftsubset not found (Debian: apt-get install fonttools)")
    chars = characters(assets)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "characters.txt"), "w", encoding="utf-8") as f:
        f.write("".join(chars) + "\n")
    unicodes = ",".join(f"U+{ord(c):04X}" for c in chars)
    for face in FACES:
        source = os.path.join(assets, "fonts", face)
        if not os.path.isfile(source):
            sys.exit(f"subset-fonts: {source}: not found")
        # The game reads only outlines, advances and metrics: no hinting, no layout tables.
        subprocess.run([tool, source, f"--unicodes={unicodes}", f"--output-file={os.path.join(out, face)}",
                     "--layout-features=", "--no-hinting", "--drop-tables+=kern,GPOS,GSUB,GDEF,FFTM",
                     "--name-IDs=0,1,2,3,4,5,6,13,14", "--notdef-outline"], check=True)
        check(os.path.dirname(tool), source, os.path.join(out, face), chars)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
