#!/usr/bin/env python3
"""Cuts the game's two fonts down to the characters the page can draw and writes them as WOFF2, so that
the first screen downloads a few KiB of fonts instead of a megabyte. The characters are printable ASCII,
the punctuation and accented letters a text may reasonably use, and every other character found in the
game's sources and the page's files, so that a new text with a new character keeps its font."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# Printable ASCII, Latin-1's letters and signs, and the typographic punctuation, arrows and signs a
# hint or a spell's name may use.
BASE = "".join(chr(c) for c in range(0x20, 0x7F))
BASE += "".join(chr(c) for c in range(0xA0, 0x100))
BASE += "\u2013\u2014\u2018\u2019\u201a\u201c\u201d\u201e\u2022\u2026\u2032\u2033\u2039\u203a\u20ac"
BASE += "\u2190\u2191\u2192\u2193\u2212\u00d7\u2605\u2606\u2665\u2713\u2717"

SOURCE_EXTENSIONS = (".cpp", ".hpp", ".h", ".js", ".html", ".tsv", ".txt")


def characters_in(folders):
    found = set()
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in names:
                if not name.endswith(SOURCE_EXTENSIONS):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    found.update(ch for ch in f.read() if ord(ch) > 0x7E and ch.isprintable())
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True, help="the folder the .woff2 files go to")
    parser.add_argument("--pyftsubset", default="pyftsubset")
    parser.add_argument("--woff2-compress", default="woff2_compress")
    parser.add_argument("--sources", nargs="+", required=True, help="folders whose texts the game draws")
    parser.add_argument("fonts", nargs="+", help="the TrueType files to cut down")
    a = parser.parse_args()

    text = "".join(sorted(set(BASE) | characters_in(a.sources)))
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        chars = os.path.join(scratch, "characters.txt")
        with open(chars, "w", encoding="utf-8") as f:
            f.write(text)
        for font in a.fonts:
            stem = os.path.splitext(os.path.basename(font))[0]
            cut = os.path.join(scratch, stem + ".ttf")
            # Hinting is for small sizes on old screens; the page draws its texts at 12 CSS px and more.
            subprocess.run([a.pyftsubset, font, f"--text-file={chars}", f"--output-file={cut}",
                            "--no-hinting", "--desubroutinize", "--notdef-outline", "--drop-tables+=FFTM"], check=True)
            subprocess.run([a.woff2_compress, cut], check=True, stdout=subprocess.DEVNULL)
            shutil.move(os.path.join(scratch, stem + ".woff2"), os.path.join(a.out, stem + ".woff2"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
