#!/usr/bin/env python3
"""Make a screenshot fit for docs/, and check the ones there.

    python3 tools/docs_image.py SHOT.png docs/NAME.png   # at most 1280 wide, 256-colour PNG
    python3 tools/docs_image.py SHOT.png docs/NAME.jpg   # at most 1280 wide, JPEG
    python3 tools/docs_image.py --check                  # every docs/ image at most 1280 wide

Every version of a picture stays in the repository's history, so a docs image is written small:
scaled down to 1280 pixels wide at most, with a palette (most interface shots stay sharp at 256
colours) or as JPEG for a busy 3D view where a palette bands. Take the screenshot with the
game's --screenshot (see docs/architecture.md), then run this on it. Scaling and encoding are
ImageMagick's (the `convert` command); the check needs only Python.
"""

import argparse
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DOCS = os.path.normpath(os.path.join(HERE, "..", "docs"))
MAX_WIDTH = 1280


def image_size(path):
    """(width, height) of a PNG or JPEG, read from its header."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        i = 2
        while i + 9 < len(data):
            if data[i] != 0xFF:
                break
            marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                height, width = struct.unpack(">HH", data[i + 5:i + 9])
                return width, height
            i += 2 + length
    raise ValueError("%s: not a PNG or JPEG file" % path)


def convert(source, target):
    args = ["convert", source, "-resize", "%dx>" % MAX_WIDTH, "-strip"]
    if target.lower().endswith((".jpg", ".jpeg")):
        args += ["-quality", "85", target]
    else:
        args += ["-dither", "None", "-colors", "256", "PNG8:" + target]
    subprocess.run(args, check=True)
    width, height = image_size(target)
    print("%s: %dx%d, %d KB" % (target, width, height, os.path.getsize(target) // 1024))


def check(folder=DOCS):
    problems = []
    for name in sorted(os.listdir(folder)):
        if not name.lower().endswith((".png", ".jpg", ".jpeg")):
            continue
        width, _ = image_size(os.path.join(folder, name))
        if width > MAX_WIDTH:
            problems.append("docs/%s is %d pixels wide, more than %d (rewrite it with "
                            "tools/docs_image.py)" % (name, width, MAX_WIDTH))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="check the images under docs/")
    ap.add_argument("source", nargs="?", help="the screenshot")
    ap.add_argument("target", nargs="?", help="the docs image to write (.png or .jpg)")
    args = ap.parse_args()
    if args.check:
        problems = check()
        for p in problems:
            print(p, file=sys.stderr)
        print("%d image(s) too wide" % len(problems) if problems else "docs images fit")
        return 1 if problems else 0
    if not args.source or not args.target:
        ap.error("give a screenshot and a target, or --check")
    convert(args.source, args.target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
