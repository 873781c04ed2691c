#!/usr/bin/env python3
"""Regenerate the world's dressing models under assets/models/world/.

    python3 tools/generate_world_models.py [--out FOLDER]

cone.glb: a traffic cone on a square rubber foot, orange with two reflective bands, 0.45 m
across and 0.75 m tall, standing on its origin (as the parking levels' cone colliders do).
barrier.glb: a red and white road barrier, 2.4 m long, 0.9 m tall and 0.3 m deep, standing on
its origin, with sloped faces and feet.
parked_car.glb: the parking levels' parked saloon, its nodes where the levels put the parked
car's parts: "Body" (the painted shell, roof and pillars, in the level's paint), "Cabin" (the
glass), "AlarmLightL" and "AlarmLightR" (the lamps that flash), and "Wheels".

Plain Python, deterministic: rerunning it leaves git status clean.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen.gltf_writer import Node, Primitive, write_glb  # noqa: E402
from generate_car_models import STYLES, Body, beam, box, grid, mirror, pane, sub, tyre  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))

MATERIALS = [
    {"name": "ConeOrange", "color": (0.95, 0.35, 0.05, 1), "roughness": 0.6},
    {"name": "Reflective", "color": (0.92, 0.92, 0.92, 1), "roughness": 0.3,
     "emissive": (0.08, 0.08, 0.08)},
    {"name": "Rubber", "color": (0.06, 0.06, 0.06, 1), "roughness": 0.9},
    {"name": "BarrierRed", "color": (0.8, 0.1, 0.08, 1), "roughness": 0.5},
    {"name": "BarrierWhite", "color": (0.9, 0.9, 0.88, 1), "roughness": 0.5},
    {"name": "Paint", "color": (0.3, 0.35, 0.45, 1), "metallic": 0.5, "roughness": 0.35},
    {"name": "Glass", "color": (0.55, 0.7, 0.8, 0.35), "roughness": 0.05, "blend": True},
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


def parked_car():
    """Fitted to the levels' parked car: body box 1.8 x 0.7 x 4.2 at (0, 0.6, 0), cabin box
    1.5 x 0.5 x 2.1 at (0, 1.15, -0.2), alarm lamps at (+-0.6, 0.9, 2.05)."""
    wheels = [(x, 0.33, z, 0.33, 0.24) for z in (1.35, -1.35) for x in (-0.8, 0.8)]
    body = Body(((0, 0.6, 0), (1.8, 0.7, 4.2)), ((0, 1.15, -0.2), (1.5, 0.5, 2.1)), wheels,
                STYLES["sedan"], 0.9)
    g = body.glasshouse()
    bf, br, rf, rr = g["bf"], g["br"], g["rf"], g["rr"]

    def moved(prim, origin):
        prim.positions = [sub(v, origin) for v in prim.positions]
        return prim

    paint = Primitive("Paint")
    body.shell(paint)
    roof = []
    for i in range(5):
        z = rr[2] + (rf[2] - rr[2]) * i / 4
        roof.append([(x, body.cab_top + 0.005 + 0.025 * (1 - (x / rf[0]) ** 2), z)
                     for x in (-rf[0] + 2 * rf[0] * j / 6 for j in range(7))])
    grid(paint, roof)
    for sgn in (-1, 1):
        def s(p):
            return (sgn * p[0], p[1], p[2])
        beam(paint, s(bf), s(rf), 0.07)
        beam(paint, s(br), s(rr), 0.09)
        beam(paint, s(rf), s(rr), 0.05)
    glass = Primitive("Glass")
    pane(glass, [mirror(bf), bf, rf, mirror(rf)], crown=0.03)
    pane(glass, [mirror(br), br, rr, mirror(rr)], crown=0.03)
    pane(glass, [mirror(br), mirror(bf), mirror(rf), mirror(rr)], cols=6)
    pane(glass, [br, bf, rf, rr], cols=6)
    root = Node("ParkedCar")
    root.child("Body", (0, 0.6, 0)).primitives = [moved(paint, (0, 0.6, 0))]
    root.child("Cabin", (0, 1.15, -0.2)).primitives = [moved(glass, (0, 1.15, -0.2))]
    for name, x in (("AlarmLightL", -0.6), ("AlarmLightR", 0.6)):
        lamp = Primitive("Reflective")
        # The levels put the lamp at z 2.05, inside the rounded nose: the lens sits out on it.
        box(lamp, (0, 0, body.front_z(x) - 2.05 + 0.015), (0.3, 0.13, 0.03))
        root.child(name, (x, 0.9, 2.05)).primitives = [lamp]
    wheel_node = root.child("Wheels")
    rubber = Primitive("Rubber")
    for (x, y, z, r, w) in wheels:
        t = Primitive("Rubber")
        tyre(t, r, w)
        rubber.positions += [(p[0] + x, p[1] + y, p[2] + z) for p in t.positions]
        base = len(rubber.normals)
        rubber.normals += t.normals
        rubber.uvs += t.uvs
        rubber.indices += [i + base for i in t.indices]
    wheel_node.primitives = [rubber]
    return root.children


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=ASSETS, help="folder to write models/world/ under")
    args = ap.parse_args()
    folder = os.path.join(args.out, "models", "world")
    os.makedirs(folder, exist_ok=True)
    write_glb(os.path.join(folder, "cone.glb"), [cone()], MATERIALS)
    write_glb(os.path.join(folder, "barrier.glb"), [barrier()], MATERIALS)
    write_glb(os.path.join(folder, "parked_car.glb"), parked_car(), MATERIALS)


if __name__ == "__main__":
    main()
