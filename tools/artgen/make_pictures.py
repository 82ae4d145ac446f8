#!/usr/bin/env python3
"""Writes every SVG picture of the game into assets/pictures, and the menu icon into
packaging/linux (standard library only).

    tools/artgen/make_pictures.py [ASSETS_PICTURES_DIR]
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import eggs  # noqa: E402
import toys  # noqa: E402
import ui  # noqa: E402
import chest  # noqa: E402
import scenes  # noqa: E402
import parents  # noqa: E402
import icon  # noqa: E402

MODULES = [eggs, toys, ui, chest, scenes, parents]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets",
                                                               "pictures")
    for module in MODULES:
        module.build(root)
    if len(sys.argv) <= 1:
        icon.build(icon.default_root())


if __name__ == "__main__":
    main()
