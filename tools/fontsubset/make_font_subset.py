#!/usr/bin/python3
"""Makes the game's bundled interface font: the part of WenQuanYi Micro Hei (Debian's
fonts-wqy-microhei) that holds every character the game's texts use, plus Latin and the
common punctuation, so that the app carries a font of its own (Android has no fontconfig,
and a desktop may lack the font).

    tools/fontsubset/make_font_subset.py          writes assets/fonts/ from the installed font
    tools/fontsubset/make_font_subset.py --check  fails when a text uses a character the
                                                   committed font does not hold

The texts are read from the asset package (scenes, templates, text resources, settings) and
from the game's sources, whose only non-ASCII characters are texts it shows or logs. Run it
again after adding a text with new characters; the check in the test suite says when."""

import argparse
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCE_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SOURCE_FACE = 0  # the collection's first face is Micro Hei; the second is its mono variant
FONT = os.path.join(ROOT, "assets", "fonts", "wqy-microhei-subset.ttf")
LICENCE = os.path.join(ROOT, "assets", "fonts", "LICENSE-wqy-microhei.txt")
COPYRIGHT = "/usr/share/doc/fonts-wqy-microhei/copyright"
APACHE = "/usr/share/common-licenses/Apache-2.0"

TEXT_FOLDERS = ["assets"]
SOURCE_FOLDERS = ["egg", "collection", "bonus", "shell", "ads", "gate", "platform", "app"]
TEXT_ENDINGS = (".json", ".txt", ".md")
SOURCE_ENDINGS = (".cpp", ".h")

# Always held, whatever the texts say today: printable ASCII, Latin-1 and Latin Extended-A
# (the letters of the European languages), general punctuation, CJK symbols and full-width
# forms.
ALWAYS = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
          (0x2190, 0x2193), (0x2605, 0x2606), (0x3000, 0x303F), (0xFF01, 0xFF5E)]


def files_under(folders, endings):
    for folder in folders:
        for parent, _, names in os.walk(os.path.join(ROOT, folder)):
            if os.path.abspath(parent).startswith(os.path.dirname(FONT)):
                continue  # the font's own licence is no text of the game
            for name in sorted(names):
                if name.endswith(endings):
                    yield os.path.join(parent, name)


def used_characters():
    """Every character outside ASCII that a text of the game or its sources holds."""
    found = set()
    for path in list(files_under(TEXT_FOLDERS, TEXT_ENDINGS)) + list(
            files_under(SOURCE_FOLDERS, SOURCE_ENDINGS)):
        with open(path, encoding="utf-8") as text:
            found.update(ch for ch in text.read() if ord(ch) > 0x7E and ch.isprintable())
    return found


def wanted_code_points():
    points = {ord(ch) for ch in used_characters()}
    for low, high in ALWAYS:
        points.update(range(low, high + 1))
    return points


def make():
    options = subset.Options()
    options.font_number = SOURCE_FACE
    options.layout_features = ["*"]
    options.name_IDs = ["*"]  # keep the copyright and licence names
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = subset.load_font(SOURCE_FONT, options)
    subsetter = subset.Subsetter(options)
    available = set(font.getBestCmap())
    points = wanted_code_points()
    missing = sorted(ch for ch in used_characters() if ord(ch) not in available)
    subsetter.populate(unicodes=sorted(points & available))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(FONT), exist_ok=True)
    subset.save_font(font, FONT, options)
    with open(LICENCE, "w", encoding="utf-8") as out:
        out.write("The interface font wqy-microhei-subset.ttf is a subset of WenQuanYi Micro Hei,\n"
                  "made by tools/fontsubset/make_font_subset.py. Its copyright and licence, as\n"
                  "Debian's fonts-wqy-microhei package gives them, follow; this game uses it\n"
                  "under the Apache License 2.0, whose text is at the end.\n\n")
        with open(COPYRIGHT, encoding="utf-8") as copyright_file:
            out.write(copyright_file.read())
        out.write("\n\n" + "=" * 78 + "\n\n")
        with open(APACHE, encoding="utf-8") as apache:
            out.write(apache.read())
    print(f"{FONT}: {len(points & available)} characters, {os.path.getsize(FONT)} bytes")
    if missing:
        print("texts use characters the source font lacks:", "".join(missing))


def check():
    held = set(TTFont(FONT, lazy=True).getBestCmap())
    missing = sorted(ch for ch in used_characters() if ord(ch) not in held)
    if missing:
        print("The bundled font lacks characters the game's texts use: " + "".join(missing) +
              "\nRun tools/fontsubset/make_font_subset.py and commit assets/fonts/.",
              file=sys.stderr)
        return 1
    print(f"the bundled font holds all {len(used_characters())} characters the texts use")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="check the committed font only")
    arguments = parser.parse_args()
    if arguments.check:
        return check()
    if not shutil.which("fc-list") and not os.path.exists(SOURCE_FONT):
        print(f"{SOURCE_FONT} is missing: install fonts-wqy-microhei", file=sys.stderr)
        return 1
    make()
    return 0


if __name__ == "__main__":
    sys.exit(main())
