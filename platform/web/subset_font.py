#!/usr/bin/env python3
"""Writes the page's web font: the Japanese gothic cut down to printable ASCII and the characters
that the given source files hold, so that the page stays small. Other characters (a Japanese
user ID, say) fall back to the fonts of the page's font list.

usage: subset_font.py FONT OUTPUT SOURCE...
"""
import sys

from fontTools import subset


def main():
    font, output, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for source in sources:
        with open(source, encoding="utf-8") as f:
            characters.update(c for c in f.read() if ord(c) > 0x7F)
    text = "".join(sorted(characters))
    flavor = "woff2" if output.endswith(".woff2") else "woff"
    subset.main([font, "--text=" + text, "--output-file=" + output, "--flavor=" + flavor,
                 "--layout-features=*", "--no-hinting", "--desubroutinize"])


if __name__ == "__main__":
    main()
