#!/usr/bin/env python3
"""Regenerate the world's dressing models under assets/models/world/.

    python3 tools/generate_world_models.py [--out FOLDER]

cone.glb: a traffic cone on a square rubber foot, orange with two reflective bands, 0.45 m
across and 0.75 m tall, standing on its origin (as the parking levels' cone colliders do).
barrier.glb: a red and white road barrier, 2.4 m long, 0.9 m tall and 0.3 m deep, standing on
its origin, with sloped faces and feet.

Plain Python, deterministic: rerunning it leaves git status clean.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen.gltf_writer import Node, Primitive, write_glb  # noqa: E402
from generate_car_models import box, grid  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))

MATERIALS = [
    {"name": "ConeOrange", "color": (0.95, 0.35, 0.05, 1), "roughness": 0.6},
    {"name": "Reflective", "color": (0.92, 0.92, 0.92, 1), "roughness": 0.3,
     "emissive": (0.08, 0.08, 0.08)},
    {"name": "Rubber", "color": (0.06, 0.06, 0.06, 1), "roughness": 0.9},
    {"name": "BarrierRed", "color": (0.8, 0.1, 0.08, 1), "roughness": 0.5},
    {"name": "BarrierWhite", "color": (0.9, 0.9, 0.88, 1), "roughness": 0.5},
]


def frustum(prim, y0, y1, r0, r1, segments=20):
    rows = []
    for y, r in ((y0, r0), (y1, r1)):
        rows.append([(math.cos(2 * math.pi * k / segments) * r, y,
                      math.sin(2 * math.pi * k / segments) * r) for k in range(segments)])
    grid(prim, rows, wrap=True)


def cone():
    node = Node("Cone")
    orange, white, foot = Primitive("ConeOrange"), Primitive("Reflective"), Primitive("Rubber")
    box(foot, (0, 0.015, 0), (0.45, 0.03, 0.45))
    top, base = 0.75, 0.03
    rb, rt = 0.17, 0.03

    def radius(y):
        return rb + (rt - rb) * (y - base) / (top - base)

    cuts = [base, 0.28, 0.36, 0.46, 0.53, top]
    for i, (a, b) in enumerate(zip(cuts, cuts[1:])):
        frustum(white if i in (1, 3) else orange, a, b, radius(a), radius(b))
    node.primitives = [orange, white, foot]
    return node


def barrier():
    node = Node("Barrier")
    red, white, foot = Primitive("BarrierRed"), Primitive("BarrierWhite"), Primitive("Rubber")
    length, height, depth = 2.4, 0.9, 0.3
    stripes = 6
    for k in range(stripes):
        x0 = -length / 2 + length * k / stripes
        x1 = x0 + length / stripes
        prim = red if k % 2 == 0 else white
        # A jersey profile: wide at the foot, sloping in to a narrow top.
        profile = [(-depth / 2, 0.08), (-depth / 2, 0.25), (-depth * 0.25, 0.5),
                   (-depth * 0.2, height), (depth * 0.2, height), (depth * 0.25, 0.5),
                   (depth / 2, 0.25), (depth / 2, 0.08)]
        rows = [[(x, y, z) for z, y in profile] for x in (x0, x1)]
        grid(prim, rows)
    for x in (-length / 2, length / 2):
        cap = Primitive("BarrierRed")
        box(cap, (x, height * 0.45 + 0.04, 0), (0.01, height * 0.9 - 0.08, depth * 0.45))
        node.primitives.append(cap)
    for x in (-length * 0.35, length * 0.35):
        box(foot, (x, 0.04, 0), (0.3, 0.08, depth * 1.3))
    node.primitives += [red, white, foot]
    return node


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=ASSETS, help="folder to write models/world/ under")
    args = ap.parse_args()
    folder = os.path.join(args.out, "models", "world")
    os.makedirs(folder, exist_ok=True)
    write_glb(os.path.join(folder, "cone.glb"), [cone()], MATERIALS)
    write_glb(os.path.join(folder, "barrier.glb"), [barrier()], MATERIALS)


if __name__ == "__main__":
    main()
