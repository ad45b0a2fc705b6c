#!/usr/bin/env python3
"""The README's first script, as a newcomer copies it: zelva-render finds nothing to warn of in
it, and it draws the square the README promises, 100 pixels a side, up and to the right of the
turtle's start at (400, 400).

    readme_square_test.py ZELVA_RENDER README
"""
import os
import re
import subprocess
import sys
import tempfile

SQUARE = [
    "setPenWidth 2",
    "moveTo 400 400", "lineTo 400 300",
    "moveTo 400 300", "lineTo 500 300",
    "moveTo 500 300", "lineTo 500 400",
    "moveTo 500 400", "lineTo 400 400",
]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    if len(sys.argv) != 3:
        fail("usage: readme_square_test.py ZELVA_RENDER README")
    render = os.path.abspath(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as file:
        readme = file.read()
    blocks = re.findall(r"^( *)```zelva\n(.*?)^\1```", readme, re.S | re.M)
    if not blocks:
        fail("the README has no ```zelva block")
    indent, text = blocks[0]
    script = "".join(line[len(indent):] + "\n" for line in text.splitlines())
    with tempfile.TemporaryDirectory() as folder:
        name = os.path.join(folder, "square.txt")
        with open(name, "w", encoding="utf-8") as file:
            file.write(script)
        check = subprocess.run([render, "--check", name], cwd=folder, capture_output=True, text=True)
        if check.returncode != 0 or check.stderr:
            fail(f"--check exits {check.returncode} and says:\n{check.stderr}")
        trace = subprocess.run([render, "--trace", "--quiet", name], cwd=folder,
                               capture_output=True, text=True)
        if trace.returncode != 0 or trace.stdout.splitlines() != SQUARE:
            fail(f"--trace exits {trace.returncode} and prints:\n{trace.stdout}{trace.stderr}")
    print("the README's first script draws its square without a warning")


if __name__ == "__main__":
    main()
