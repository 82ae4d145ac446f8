#!/usr/bin/env python3
"""A plain clone of the repository, with nothing beside it, builds and passes its tests with
the README's test command.

    clone_test.py SOURCE_DIR
"""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache files in the source tree

from ship import Failure, check, main, run


def readme_test_command(readme_path):
    """The command the README gives for building and running every test: the indented line
    that follows the line introducing it."""
    with open(readme_path, encoding="utf-8") as readme:
        lines = readme.read().splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith("Build and run every test")),
                 None)
    check(start is not None, "the README no longer says how to run the tests")
    command = next((line for line in lines[start + 1:] if line.strip()), "")
    check(command.startswith("    "), f"no indented command after the README's line: {command!r}")
    return command.strip()


def test():
    source = sys.argv[1]
    command = readme_test_command(os.path.join(source, "README.md"))
    with tempfile.TemporaryDirectory(prefix="surprise-clone-") as empty:
        clone = os.path.join(empty, "surprise-eggs")
        run(["git", "clone", "--quiet", "--no-hardlinks", source, clone])
        check(not os.path.exists(os.path.join(clone, "build")), "the clone came with a build")
        environment = dict(os.environ, SURPRISE_INSIDE_CLONE_TEST="1")
        try:
            output = run(["bash", "-c", command], cwd=clone, env=environment)
        except Failure as failure:
            raise Failure(f"'{command}' failed in a plain clone: {failure}") from None
        summary = [line for line in output.splitlines() if "tests passed" in line]
        check(summary, f"'{command}' ran no tests:\n{output[-3000:]}")
        print(summary[-1])


if __name__ == "__main__":
    main(test)
