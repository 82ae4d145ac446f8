#!/usr/bin/env python3
"""`cpack -G DEB` builds a package that holds the game, its assets, its menu entry and icon,
declares the libraries it needs, and starts under Xvfb once unpacked.

With SURPRISE_TEST_INSTALL_PACKAGE=1 (a throw-away CI machine, as root) it also installs the
package with dpkg, starts the game as the menu entry does, and removes the package again. A
machine that has the package installed already is left alone.

    package_test.py BUILD_DIR SOURCE_DIR CPACK
"""

import glob
import os
import shlex
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache files in the source tree

from ship import check, check_picture, main, run

PACKAGE = "surprise-eggs"
DATA = "./usr/share/surprise-eggs/"
ENTRY = "./usr/share/applications/surprise-eggs.desktop"
ICON = "./usr/share/icons/hicolor/scalable/apps/surprise-eggs.svg"
GAME = "./usr/bin/surprise-eggs"
# The shared libraries of the game, by the Debian packages that carry them.
NEEDED = ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libvorbisfile3",
          "libbox2d", "libfontconfig1", "libstdc++6")


def asset_files(source):
    root = os.path.join(source, "assets")
    for folder, _, files in os.walk(root):
        for name in files:
            yield os.path.relpath(os.path.join(folder, name), root)


def check_contents(deb, source):
    listing = run(["dpkg-deb", "-c", deb])
    paths = {line.split()[-1] for line in listing.splitlines() if line.strip()}
    # Links show as "name -> target"; the game has none.
    check(not any("->" in line for line in listing.splitlines()), "the package holds links")
    for needed in (GAME, ENTRY, ICON, DATA + "scenes/list.json"):
        check(needed in paths, f"the package has no {needed}")
    missing = [name for name in asset_files(source) if DATA + name not in paths]
    check(not missing, f"assets left out of the package: {missing[:10]}")
    allowed = ("./usr/bin/", DATA, "./usr/share/applications/", "./usr/share/icons/",
               "./usr/share/doc/")
    strays = [p for p in paths if not p.endswith("/") and not p.startswith(allowed)]
    check(not strays, f"files outside the game's places: {strays[:10]}")

    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Section", "Maintainer"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).strip()
    print(fields)
    check(fields["Package"] == PACKAGE, f"package name {fields['Package']}")
    check(fields["Section"] == "games", f"section {fields['Section']}")
    depends = fields["Depends"]
    for library in NEEDED:
        check(library in depends, f"the package does not depend on {library}: {depends}")


def start_game(command, work, environment):
    """Starts the game in a window under Xvfb for a few seconds and checks what it drew."""
    shot = os.path.join(work, "window.png")
    if os.path.exists(shot):
        os.remove(shot)
    run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + command +
        ["--seconds", "3", "--screenshot", shot, "--at", "2.5"], cwd="/", env=environment)
    check_picture(shot)


def installed(package):
    query = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return "install ok installed" in query.stdout


def install_and_start(deb, work, environment):
    if installed(PACKAGE):
        print("the package is installed on this machine already: installing it is left out")
        return
    check(os.geteuid() == 0, "installing the package needs root")
    try:
        run(["dpkg", "-i", deb])
        check(installed(PACKAGE), "dpkg did not install the package")
        with open(ENTRY[1:], encoding="utf-8") as entry:
            lines = [line.strip() for line in entry]
        exec_line = next(line for line in lines if line.startswith("Exec="))
        start_game(shlex.split(exec_line[len("Exec="):]), work, environment)
    finally:
        subprocess.run(["dpkg", "--purge", PACKAGE], stdout=subprocess.DEVNULL)
    check(not installed(PACKAGE), "the package stayed installed")


def test():
    build, source, cpack = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="surprise-package-") as work:
        run([cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
             "-B", os.path.join(work, "out")])
        debs = glob.glob(os.path.join(work, "out", "*.deb"))
        check(len(debs) == 1, f"cpack made {debs}")
        deb = debs[0]
        check_contents(deb, source)

        root = os.path.join(work, "root")
        run(["dpkg-deb", "-x", deb, root])
        run(["desktop-file-validate", os.path.join(root, ENTRY)])
        # The player's saves go to a folder of this test, never to the user's own. A game
        # built with the sanitizers is not checked for leaks here: in a window the system's
        # display and bus libraries keep memory to the end, which the headless tests avoid.
        environment = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"),
                           ASAN_OPTIONS="detect_leaks=0")
        start_game([os.path.join(root, GAME)], work, environment)

        if os.environ.get("SURPRISE_TEST_INSTALL_PACKAGE") == "1":
            install_and_start(deb, work, environment)


if __name__ == "__main__":
    main(test)
