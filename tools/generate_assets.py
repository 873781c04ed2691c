#!/usr/bin/env python3
"""Regenerate every media file under assets/ (sounds, textures, icons, intro video, ad
creatives).

Deterministic: fixed seeds, no timestamps, bit-exact video flags.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import ads, sounds, textures, video  # noqa: E402

PARTS = {
    "audio": sounds.generate,
    "textures": textures.generate,
    "video": video.generate,
    "ads": ads.generate,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(here, "..", "assets"),
                    help="assets folder to write into (default: the repository's assets/)")
    ap.add_argument("--only", choices=sorted(PARTS), action="append",
                    help="generate only this group (repeatable)")
    ap.add_argument("-q", "--quiet", action="store_true")
    args = ap.parse_args()
    root = os.path.normpath(args.out)

    def log(path):
        if not args.quiet:
            print("wrote", os.path.relpath(path, root), os.path.getsize(path), "bytes")

    for name in args.only or ["audio", "textures", "video", "ads"]:
        start = time.monotonic()
        PARTS[name](root, log)
        if not args.quiet:
            print("%s done in %.1f s" % (name, time.monotonic() - start))


if __name__ == "__main__":
    main()
