"""The game's menu icon: a cracking character egg on a sunny tile, with a few sparkles.
Written to packaging/linux/surprise-eggs.svg, where the desktop entry finds it."""

import os

import eggs
from svg import OUTLINE, Doc, circle, f, group, rect

SIZE = 256


def icon(doc):
    sky = doc.linear([(0, "#8fd8ff"), (1, "#ffd1ec")], 0, 0, 0, SIZE)
    sun = doc.radial([(0, "#fff6c0", 1.0), (0.6, "#ffe48a", 0.7), (1, "#ffe48a", 0)],
                     SIZE / 2, SIZE / 2 + 10, SIZE * 0.46)
    items = [rect(8, 8, SIZE - 16, SIZE - 16, rx=52, fill=sky, stroke=OUTLINE, sw=6),
             circle(SIZE / 2, SIZE / 2 + 10, SIZE * 0.46, fill=sun)]
    items += eggs.rays(doc, SIZE / 2, SIZE / 2 + 4, 118, count=9, spread=200, width=11)
    # The character egg half open: stage 2 of its family, centred on the tile.
    scale = 1.05
    egg = eggs.FAMILIES["characters"](doc, 2)
    items.append(group(egg, transform=f"translate({f(SIZE / 2)},{f(SIZE / 2 + 14)}) "
                                      f"scale({f(scale)}) translate({-eggs.W // 2},{-eggs.H // 2})"))
    items += [eggs.sparkle(52, 66, 15), eggs.sparkle(206, 58, 11), eggs.sparkle(212, 190, 13)]
    return items


def build(packaging_root):
    doc = Doc(SIZE, SIZE)
    for item in icon(doc):
        doc.add(item)
    doc.save(packaging_root, "surprise-eggs")


def default_root():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "..", "packaging", "linux")
