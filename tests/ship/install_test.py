#!/usr/bin/env python3
"""`cmake --install` lays out a prefix that still plays after it is moved as a whole, started
from elsewhere, with no path of the build machine in the binary.

    install_test.py BUILD_DIR SOURCE_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache files in the source tree

from ship import OPEN_AN_EGG, check, check_picture, check_played_a_reveal, main, run


def test():
    build, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="surprise-install-") as work:
        first = os.path.join(work, "first")
        run(["cmake", "--install", build, "--prefix", first])
        for part in ("bin/surprise-eggs", "share/surprise-eggs/scenes/list.json",
                     "share/applications/surprise-eggs.desktop",
                     "share/icons/hicolor/scalable/apps/surprise-eggs.svg"):
            check(os.path.exists(os.path.join(first, part)), f"the install has no {part}")

        moved = os.path.join(work, "elsewhere", "moved")
        os.makedirs(os.path.dirname(moved))
        shutil.move(first, moved)
        game = os.path.join(moved, "bin", "surprise-eggs")
        with open(game, "rb") as binary:
            check((source + "/assets").encode() not in binary.read(),
                  "the binary carries the source tree's asset folder")

        script = os.path.join(work, "script.txt")
        with open(script, "w", encoding="utf-8") as out:
            out.write(OPEN_AN_EGG)
        record = os.path.join(work, "run.jsonl")
        shot = os.path.join(work, "shot.png")
        # Started from an unrelated folder, so nothing is found relative to where it is run.
        run([game, "--headless", "--seconds", "4.5", "--scene", "gamescene", "--script", script,
             "--record", record, "--data-dir", os.path.join(work, "data"),
             "--screenshot", shot, "--at", "4"], cwd="/")
        check_played_a_reveal(record)
        check_picture(shot)

        # A binary alone, without its package beside it, says so and where it looked...
        lonely = os.path.join(work, "lonely", "surprise-eggs")
        os.makedirs(os.path.dirname(lonely))
        shutil.copy2(game, lonely)
        alone = subprocess.run([lonely, "--headless", "--seconds", "0.1", "--data-dir",
                                os.path.join(work, "data")], cwd="/", stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
        check(alone.returncode == 1 and "no asset package found" in alone.stdout and
              os.path.dirname(lonely) + "/assets" in alone.stdout,
              f"a binary without assets: exit {alone.returncode}, {alone.stdout[-500:]}")
        # ...and plays with the package named on the command line.
        run([lonely, "--headless", "--seconds", "4.5", "--scene", "gamescene", "--script", script,
             "--record", record, "--data-dir", os.path.join(work, "data"),
             "--assets", os.path.join(moved, "share", "surprise-eggs")], cwd="/")
        check_played_a_reveal(record)


if __name__ == "__main__":
    main(test)
