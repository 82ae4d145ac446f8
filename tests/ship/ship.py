"""Helpers shared by the shipping tests: running commands, temporary folders, and reading
the JSON-lines record of a game run."""

import json
import os
import subprocess
import sys


class Failure(Exception):
    """A check of a shipping test that did not hold."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(command, **kwargs):
    """Runs a command, printing it; a non-zero exit is a failure that shows its output."""
    print("$", " ".join(str(part) for part in command), flush=True)
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            **kwargs)
    if result.returncode != 0:
        raise Failure(f"{command[0]} exited with {result.returncode}:\n{result.stdout[-6000:]}")
    return result.stdout


def read_record(path):
    """The events of a --record file, one dictionary per line."""
    with open(path, encoding="utf-8") as lines:
        return [json.loads(line) for line in lines if line.strip()]


# Four taps open the front egg; the first closes the chest the game offers on arrival.
OPEN_AN_EGG = ("1.6 tap @ChestModule/ChestCanvas/ChestPanel_H/CloseButton\n"
               "2.0 tap 0 0\n2.4 tap 0 0\n2.8 tap 0 0\n3.2 tap 0 0\n")

# Log lines that mean the game did not find part of its asset package.
MISSING_ASSET_SIGNS = ("cannot open", "no picture", "no sound clip", "no resource bank",
                       "no asset package", "no font")


def check_played_a_reveal(record_path):
    """The record shows the game scene, a toy coming out and no asset that went missing."""
    events = read_record(record_path)
    scenes = [e.get("name") for e in events if e.get("kind") == "scene"]
    check("gamescene" in scenes, f"the game scene never loaded: scenes {scenes}")
    clips = {e.get("clip") for e in events if e.get("kind") == "sound"}
    check("surprise_wow" in clips, f"no toy came out: clips played {sorted(map(str, clips))}")
    for event in events:
        if event.get("kind") == "log":
            text = event.get("text", "").lower()
            check(not any(sign in text for sign in MISSING_ASSET_SIGNS),
                  f"an asset was missing: {event.get('text')}")


def check_picture(path, least_bytes=20000):
    """A PNG file that holds a drawn frame (an empty or one-colour frame compresses to little)."""
    check(os.path.isfile(path), f"no screenshot at {path}")
    with open(path, "rb") as picture:
        head = picture.read(8)
    check(head == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    size = os.path.getsize(path)
    check(size >= least_bytes, f"{path} holds {size} bytes: the frame looks empty")


def main(test):
    """Runs a test function, turning a failed check into a message and exit status 1."""
    try:
        test()
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.exit(1)
    print("passed")
