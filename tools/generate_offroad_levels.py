#!/usr/bin/env python3
"""Regenerate the three off-road levels.

    python3 tools/generate_offroad_levels.py [--out FOLDER]

Writes assets/prefabs/levels/offroad_level_01.json to offroad_level_03.json from the table at
its top, one row a level: its time limit, how far north its finish is, and the shape of its dirt
track. Each level holds its own track (from the scene's car spawn to a run-out past the finish),
the finish gate, fences along the bends and the two chutes, rocks on and beside the track and
trees in the grass, the dressing built from the world generator's models. The finish's trigger
runs across the whole world at the gate, and every track only ever heads north, so no car can
reach the far side without passing it. The scene (assets/scenes/Offroad.json) holds what the
levels share: the ground, the hills, the world's walls, the panels. --out writes the same files
under another folder, which is how the test suite checks nothing has drifted.
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import json_out  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
COMMENT = json_out.comment_for("generate_offroad_levels.py")

# Where the scene puts the car, facing north (+z); every track starts here.
SPAWN = (0.0, -150.0)
WORLD_HALF = 300.0       # the scene's walls stand at +-300 m
HILLS = [((75.0, 70.0), 14.0), ((-95.0, 115.0), 17.0)]  # the scene's hills: foot centre, radius
TRACK_WIDTH = 10.0
LEG = 10.0               # metres of track per drawn piece
RUN_OUT = 40.0           # track past the finish, room to stop
FENCE_GAP = 4.0         # from the track's edge to a fence: room to catch a slide
TRACK_MATERIAL = "materials/dirt.json"

# One row a level: time limit (s), finish metres north of the spawn, the track's sideways
# bends as (amplitude m, half wavelength m, kind) summed, rocks on the track as (fraction of the
# way, side -1 left / 1 right), and the seed of its scattered trees and rocks. The half
# wavelengths put every bend's end at the finish, so the track runs into it straight.
LEVELS = [
    {"time": 90, "finish": 210.0, "bends": [(6.0, 105.0, "cos")],
     "track_rocks": [(0.35, 1), (0.62, -1)], "seed": 101},
    {"time": 100, "finish": 300.0, "bends": [(10.0, 75.0, "cos"), (6.0, 300.0 / 3.5, "sin")],
     "track_rocks": [(0.25, -1), (0.45, 1), (0.7, -1), (0.85, 1)], "seed": 202},
    {"time": 120, "finish": 370.0, "bends": [(-14.0, 92.5, "cos"), (5.0, 370.0 / 6.5, "sin")],
     "track_rocks": [(0.2, 1), (0.38, -1), (0.55, 1), (0.72, -1), (0.88, 1)], "seed": 303},
]
TREES = 60
SIDE_ROCKS = 24


def r3(v):
    return [round(x, 3) for x in v]


def track_x(level, u):
    """The track's sideways offset u metres north of the spawn: straight ahead at the start."""
    x = 0.0
    for amp, half, kind in level["bends"]:
        t = math.pi * u / half
        x += amp * (1.0 - math.cos(t)) if kind == "cos" else amp * math.sin(t) * min(1.0, u / 40.0)
    return x


def centre_line(level):
    """Points every LEG metres of northing, from behind the spawn to the end of the run-out."""
    pts = []
    u = -20.0
    while u <= level["finish"] + RUN_OUT + 1e-6:
        pts.append((SPAWN[0] + track_x(level, u), SPAWN[1] + u))
        u += LEG
    return pts


def yaw_of(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def side_point(a, b, offset):
    """The point `offset` metres to the right of the middle of leg a-b (negative: left)."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    nx, nz = (b[1] - a[1]) / length, -(b[0] - a[0]) / length
    return ((a[0] + b[0]) / 2 + offset * nx, (a[1] + b[1]) / 2 + offset * nz)


def box(name, position, yaw, scale, material, solid=False):
    comps = [{"type": "MeshRenderer", "primitive": "box", "materials": [material]}]
    if solid:
        comps.insert(0, {"type": "BoxCollider"})
    return {"name": name, "position": r3(position), "rotation": [0, round(yaw, 3), 0],
            "scale": r3(scale), "components": comps}


def track(pts):
    """The drawn track: one flat box per leg, a little longer so the joints close. The car
    recovery reads these boxes as the road."""
    legs = []
    for i, (a, b) in enumerate(zip(pts, pts[1:])):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        legs.append(box("Track%02d" % i, ((a[0] + b[0]) / 2, 0.02, (a[1] + b[1]) / 2),
                        yaw_of(a, b), (TRACK_WIDTH, 0.04, length + 2.0), TRACK_MATERIAL))
    return {"name": "Track", "children": legs}


def along(pts, u):
    """The leg index u metres north of the spawn."""
    return max(0, min(len(pts) - 2, int((u + 20.0) // LEG)))


def fences(level, pts):
    """Fences beside the start chute, on the outside of every real bend, and both sides of the
    last 50 m into the finish, with one across the end of the run-out."""
    out = []
    off = TRACK_WIDTH / 2 + FENCE_GAP
    first_chute = along(pts, 30.0)
    finish_leg = along(pts, level["finish"])
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        sides = []
        if i <= first_chute or finish_leg - 5 <= i:
            sides = [-1.0, 1.0]
        elif 0 < i < len(pts) - 2:
            turn = (yaw_of(b, pts[i + 2]) - yaw_of(pts[i - 1], a) + 540.0) % 360.0 - 180.0
            if abs(turn) >= 12.0:
                sides = [-1.0 if turn > 0 else 1.0]  # the outside of the bend
        for side in sides:
            x, z = side_point(a, b, side * off)
            out.append({"name": "Fence%02d%s" % (i, "L" if side < 0 else "R"),
                        "position": r3([x, 0, z]), "rotation": [0, round(yaw_of(a, b) + 90.0, 3), 0],
                        "prefab": "prefabs/world/fence.json"})
    a, b = pts[-2], pts[-1]
    for k, dx in enumerate((-5.0, 5.0)):
        x, z = b[0] + dx, b[1]
        out.append({"name": "FenceEnd%d" % k, "position": r3([x, 0, z]), "rotation": [0, 0, 0],
                    "prefab": "prefabs/world/fence.json"})
    return {"name": "Fences", "children": out}


def distance_to_track(pts, x, z):
    best = 1e9
    for a, b in zip(pts, pts[1:]):
        abx, abz = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((x - a[0]) * abx + (z - a[1]) * abz) / (abx * abx + abz * abz)))
        best = min(best, math.hypot(x - a[0] - t * abx, z - a[1] - t * abz))
    return best


def clear_of_hills(x, z, margin):
    """Off the hills, and off the straight run up each from the south and down to the north."""
    for (hx, hz), r in HILLS:
        if math.hypot(x - hx, z - hz) < r + margin:
            return False
        if abs(x - hx) < 8.0 and abs(z - hz) < 50.0:
            return False
    return True


def scatter(level, pts, rng, count, prefab, name, near, far):
    """`count` copies of a model in the grass between `near` and `far` metres from the track."""
    out = []
    z0, z1 = SPAWN[1] - 40.0, SPAWN[1] + level["finish"] + RUN_OUT + 30.0
    tries = 0
    while len(out) < count and tries < 20000:
        tries += 1
        x = rng.uniform(-far - 40.0, far + 40.0)
        z = rng.uniform(z0, z1)
        d = distance_to_track(pts, x, z)
        if not (near <= d <= far) or not clear_of_hills(x, z, 4.0):
            continue
        # An open field before the finish, so its gate shows from afar.
        if -40.0 < z - (SPAWN[1] + level["finish"]) < 10.0:
            continue
        if abs(x) > WORLD_HALF - 10 or abs(z) > WORLD_HALF - 10:
            continue
        out.append({"name": "%s%02d" % (name, len(out)), "position": r3([x, 0, z]),
                    "rotation": [0, rng.randrange(0, 360, 15), 0], "prefab": prefab})
    return out


def rocks(level, pts, rng):
    """Rocks to steer round on the track, a wheel's width from one edge, and more beside it."""
    out = []
    for k, (frac, side) in enumerate(level["track_rocks"]):
        i = along(pts, level["finish"] * frac)
        x, z = side_point(pts[i], pts[i + 1], side * (TRACK_WIDTH / 2 - 1.5))
        out.append({"name": "TrackRock%d" % k, "position": r3([x, 0, z]),
                    "rotation": [0, rng.randrange(0, 360, 15), 0],
                    "prefab": "prefabs/world/rock.json"})
    out += scatter(level, pts, rng, SIDE_ROCKS, "prefabs/world/rock.json", "Rock",
                   TRACK_WIDTH / 2 + FENCE_GAP + 2.0, 40.0)
    return {"name": "Rocks", "children": out}


def finish_gate(level, pts):
    """The finish: a chequered gate over the track, and a trigger across the whole world."""
    u = level["finish"]
    x, z = SPAWN[0] + track_x(level, u), SPAWN[1] + u
    i = along(pts, u)
    yaw = yaw_of(pts[i], pts[i + 1])
    half = TRACK_WIDTH / 2 + 1.5
    height = 6.0
    gate = [box("LeftPost", (-half, height / 2, 0), 0, (0.8, height, 0.8), "materials/race_gate.json"),
            box("RightPost", (half, height / 2, 0), 0, (0.8, height, 0.8), "materials/race_gate.json"),
            box("Line", (0, 0.05, 0), 0, (TRACK_WIDTH, 0.03, 1.2), "materials/road_line.json")]
    squares = 10
    w = 2 * half / squares
    for k in range(squares):
        for row in range(2):
            white = (k + row) % 2
            gate.append(box("Check%d%d" % (row, k), (-half + w * (k + 0.5), height - 0.4 - 0.8 * row, 0),
                            0, (w, 0.8, 0.3),
                            "materials/road_line.json" if white else "materials/race_checker.json"))
    span = 2 * (WORLD_HALF - 2.0)
    return {
        "name": "FinishZone",
        "position": r3([x, 0, z]),
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": r3([span, 8.0, 4.0]),
             "center": r3([-x, 4.0, 0])},
            {"type": "OffroadFinish", "timeLimit": level["time"],
             "timerText": "@/Canvas/OffroadResults/TimerPanel/Time",
             "resultTimeText": "@/Canvas/OffroadResults/WinPanel/Time",
             "winPanel": "@/Canvas/OffroadResults/WinPanel",
             "losePanel": "@/Canvas/OffroadResults/LosePanel",
             "drivingPanels": ["@/Canvas/OffroadResults/TimerPanel"]},
        ],
        "children": [{"name": "Gate", "rotation": [0, round(yaw, 3), 0], "children": gate}],
    }


def level_prefab(number, level):
    pts = centre_line(level)
    rng = random.Random(level["seed"])
    return {
        "comment": COMMENT,
        "name": "OffroadLevel%02d" % number,
        "active": False,
        "children": [
            track(pts),
            finish_gate(level, pts),
            fences(level, pts),
            rocks(level, pts, rng),
            {"name": "Trees", "children": scatter(level, pts, rng, TREES, "prefabs/world/tree.json",
                                                  "Tree", TRACK_WIDTH / 2 + FENCE_GAP + 6.0, 70.0)},
        ],
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=ASSETS, help="assets folder to write into")
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    for number, level in enumerate(LEVELS, 1):
        json_out.write(out, "prefabs/levels/offroad_level_%02d.json" % number,
                       level_prefab(number, level))


if __name__ == "__main__":
    main()
