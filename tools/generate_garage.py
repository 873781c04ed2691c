#!/usr/bin/env python3
"""Regenerate the garage's showroom workshop: the room the turntable stands in.

    python3 tools/generate_garage.py [--out FOLDER]

Writes assets/prefabs/garage/showroom.json and its materials under assets/materials/garage/.
A marked floor, panelled walls with a wainscot and pilasters, a row of high windows, posters
of the made-up sponsors (their ad pictures), a tool wall with a bench, a chest and a stack of
tyres, ceiling light panels, a key light that casts the car's shadow at Medium and High, and a
baked shadow patch under the car that Low keeps. Every wall, the floor, the ceiling and the
solid furniture carry colliders, so the garage camera's guards see them. Deterministic; the
files say in their "comment" that this script wrote them.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import json_out  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
OUT = ASSETS
COMMENT = json_out.comment_for("generate_garage.py")

HALF = 8.0     # the room is 16 m square, walls on x = +-8 and z = +-8
HEIGHT = 6.0   # floor to ceiling
WALL = 0.2     # wall thickness
CAR_YAW = 330  # the cars' heading on the turntable

MAT = "materials/garage/"
# The room's surfaces are matte: without highlights the renderer lights them at their corners,
# which for flat faces is the same light at a fraction of the cost. Only the tools shine.
MATTE = {"_SpecularHighlights": 0}
MATERIALS = {
    "marking": {"shader": "standard", "color": "#E8B923", "emission": "#3A2E08",
                "floats": MATTE},
    "marking_white": {"shader": "standard", "color": "#E6E6E0", "emission": "#202020",
                      "floats": MATTE},
    "wainscot": {"shader": "standard", "color": "#2F3640", "floats": MATTE},
    "pilaster": {"shader": "standard", "color": "#5A626E", "floats": MATTE},
    "window": {"shader": "standard", "color": "#9CC9F0", "emission": "#6E9CC8", "floats": MATTE},
    "frame": {"shader": "standard", "color": "#1E2228", "floats": MATTE},
    "light_panel": {"shader": "standard", "color": "#FFFFFF", "emission": "#F2F0E6",
                    "floats": MATTE},
    "pegboard": {"shader": "standard", "color": "#8C6A45", "floats": MATTE},
    "tool": {"shader": "standard", "color": "#B8BEC6", "floats": {"_ReflectionStrength": 0.3}},
    "tool_red": {"shader": "standard", "color": "#C0392B", "floats": MATTE},
    "bench": {"shader": "standard", "color": "#3D4450", "floats": MATTE},
    "bench_top": {"shader": "standard", "color": "#A07850", "floats": MATTE},
    "tyre": {"shader": "standard", "color": "#1A1A1A", "floats": MATTE},
}
POSTERS = ["velvet_pistons", "northgate_tyres", "kumsal_cola", "bluefin_insurance"]


def write(rel, data):
    json_out.write(OUT, rel, {"comment": COMMENT, **data})


def r(v):
    return [round(x, 4) for x in v]


def box(name, position, size, material, collider=False, shadows=True, rotation=None,
        receive=True):
    comps = []
    if collider:
        comps.append({"type": "BoxCollider", "size": r(size)})
    renderer = {"type": "MeshRenderer", "materials": [material], "primitive": "box",
                "size": r(size)}
    if not shadows:
        renderer["castShadows"] = False
    if not receive:
        # Walls and ceiling: the key light's shadows fall on the floor, and a shader that
        # takes none is cheaper for every pixel of them.
        renderer["receiveShadows"] = False
    comps.append(renderer)
    n = {"name": name, "position": r(position)}
    if rotation is not None:
        n["rotation"] = r(rotation)
    n["components"] = comps
    return n


def group(name, children, position=None):
    n = {"name": name}
    if position is not None:
        n["position"] = r(position)
    n["children"] = children
    return n


def floor():
    parts = [{"name": "Slab", "position": [0, -0.05, 0], "components": [
        {"type": "BoxCollider", "size": [16, 0.1, 16]},
        {"type": "MeshRenderer", "materials": ["materials/garage_floor.json"],
         "primitive": "box", "size": [16, 0.1, 16], "castShadows": False}]}]
    y = 0.003
    # A yellow square round the turntable and bay lines either side of it.
    ring = 3.4
    for i, (x, z, sx, sz) in enumerate([(0, ring, 2 * ring, 0.12), (0, -ring, 2 * ring, 0.12),
                                        (ring, 0, 0.12, 2 * ring), (-ring, 0, 0.12, 2 * ring)]):
        parts.append(box("Ring%d" % i, [x, y, z], [sx, 0.006, sz], MAT + "marking.json",
                         shadows=False))
    for i, x in enumerate([-5.6, 5.6]):
        parts.append(box("Bay%d" % i, [x, y, 0], [0.1, 0.006, 12], MAT + "marking_white.json",
                         shadows=False))
    # Hatching in front of the tool wall: keep clear.
    for i in range(6):
        parts.append(box("Hatch%d" % i, [-7.0, y, -3.0 + i * 1.2], [1.4, 0.006, 0.14],
                         MAT + "marking.json", shadows=False, rotation=[0, 35, 0]))
    return group("Floor", parts)


def wall(name, position, size, along_x):
    """A wall with a dark wainscot and pilasters every four metres, all a little proud of it."""
    inward = -1 if (position[2] if along_x else position[0]) > 0 else 1
    parts = [box("Face", [0, 0, 0], size, "materials/garage_wall.json", collider=True,
                 shadows=False, receive=False)]
    depth = 0.06
    off = inward * (WALL / 2 + depth / 2)
    length = size[0] if along_x else size[2]
    band = [length, 1.2, depth] if along_x else [depth, 1.2, length]
    parts.append(box("Wainscot", [0 if along_x else off, -HEIGHT / 2 + 0.6,
                                  off if along_x else 0], band, MAT + "wainscot.json",
                     shadows=False, receive=False))
    for i, a in enumerate([-6, -2, 2, 6]):
        s = [0.3, HEIGHT, depth] if along_x else [depth, HEIGHT, 0.3]
        p = [a, 0, off] if along_x else [off, 0, a]
        parts.append(box("Pilaster%d" % i, p, s, MAT + "pilaster.json", shadows=False, receive=False))
    return group(name, parts, position)


def windows():
    """A row of high windows in the back wall, lit from outside."""
    parts = []
    z = -HALF + WALL / 2 + 0.02
    for i, x in enumerate([-4, 0, 4]):
        parts.append(box("Pane%d" % i, [x, 4.3, z], [2.6, 1.3, 0.02], MAT + "window.json",
                         shadows=False, receive=False))
        for j, dx in enumerate([-1.35, 0, 1.35]):
            parts.append(box("Mullion%d_%d" % (i, j), [x + dx, 4.3, z + 0.02], [0.08, 1.4, 0.04],
                             MAT + "frame.json", shadows=False, receive=False))
        for j, dy in enumerate([-0.68, 0.68]):
            parts.append(box("Rail%d_%d" % (i, j), [x, 4.3 + dy, z + 0.02], [2.8, 0.08, 0.04],
                             MAT + "frame.json", shadows=False, receive=False))
    return group("Windows", parts)


def posters():
    """The sponsors' pictures along the right wall and beside the windows."""
    parts = []
    x = HALF - WALL / 2 - 0.03
    for i, (name, z) in enumerate(zip(POSTERS[:3], [-4.5, 0, 4.5])):
        parts.append(box("Poster%d" % i, [x, 2.6, z], [0.02, 1.35, 2.4],
                         MAT + "poster_%s.json" % name, shadows=False, receive=False))
    z = -HALF + WALL / 2 + 0.03
    parts.append(box("Poster3", [6.2, 2.4, z], [2.4, 1.35, 0.02],
                     MAT + "poster_%s.json" % POSTERS[3], shadows=False, receive=False))
    return group("Posters", parts)


def tool_wall():
    """Pegboard with spanners and hammers, a bench, a red chest and a stack of tyres."""
    x = -HALF + WALL / 2
    parts = [box("Pegboard", [x + 0.03, 2.0, 0], [0.04, 1.6, 4.2], MAT + "pegboard.json",
                 shadows=False, receive=False)]
    for i in range(7):
        length = 0.25 + 0.05 * i
        parts.append(box("Spanner%d" % i, [x + 0.08, 2.25, -1.6 + i * 0.32],
                         [0.03, length, 0.05], MAT + "tool.json", shadows=False, receive=False))
    for i in range(3):
        z = 0.8 + i * 0.45
        parts.append(box("HammerHandle%d" % i, [x + 0.08, 1.75, z], [0.03, 0.4, 0.04],
                         MAT + "bench_top.json", shadows=False, receive=False))
        parts.append(box("HammerHead%d" % i, [x + 0.08, 1.97, z], [0.05, 0.07, 0.16],
                         MAT + "tool.json", shadows=False, receive=False))
    parts.append(box("Bench", [x + 0.55, 0.42, 0], [0.9, 0.84, 3.2], MAT + "bench.json",
                     collider=True))
    parts.append(box("BenchTop", [x + 0.55, 0.87, 0], [0.95, 0.06, 3.3], MAT + "bench_top.json"))
    parts.append(box("Chest", [x + 0.4, 0.55, 2.6], [0.6, 1.1, 0.9], MAT + "tool_red.json",
                     collider=True))
    for i in range(3):
        parts.append({"name": "Tyre%d" % i, "position": r([x + 0.5, 0.12 + i * 0.24, -2.6]),
                      "components": [{"type": "MeshRenderer", "materials": [MAT + "tyre.json"],
                                      "primitive": "cylinder", "size": [0.66, 0.22, 0.66]}]})
    parts.append({"name": "TyreStack", "position": r([x + 0.5, 0.36, -2.6]),
                  "components": [{"type": "BoxCollider", "size": [0.7, 0.72, 0.7]}]})
    return group("ToolWall", parts)


def ceiling():
    parts = [box("Slab", [0, HEIGHT + 0.05, 0], [16, 0.1, 16], "materials/garage_wall.json",
                 collider=True, shadows=False, receive=False)]
    for i, (x, z) in enumerate([(-3, -3), (3, -3), (-3, 3), (3, 3)]):
        parts.append(box("LightPanel%d" % i, [x, HEIGHT - 0.03, z], [1.8, 0.04, 0.6],
                         MAT + "light_panel.json", shadows=False, receive=False))
    return group("Ceiling", parts)


def lights():
    # The key light is the room's one shadow caster (the renderer's sun): steep, so the car's
    # shadow falls on the turntable; the walls and ceiling cast none, so the room stays lit.
    # Its shadow covers 9 m round the light, the room and not the open world's 35-50 m round the
    # view, so the map's texels fall on the car and Medium's shadow is soft, not stair-stepped.
    # The fill, rim and panel lights wash the room and the car evenly: added up once per thing
    # (render mode 2, not important) they cost the frame almost nothing, where per pixel they
    # cost a sixth of it.
    return [
        {"name": "KeyLight", "position": [2, 5.5, 1.5], "rotation": [62, -140, 0],
         "components": [{"type": "Light", "lightType": 0, "color": "#FFF4E0",
                         "intensity": 0.55, "shadows": True, "shadowReach": 9}]},
        {"name": "FillLight", "position": [-2, 5.5, 1.5], "rotation": [35, 120, 0],
         "components": [{"type": "Light", "color": "#B0C8FF", "intensity": 0.6,
                         "range": 20, "renderMode": 2}]},
        {"name": "RimLight", "position": [0, 5.5, -3], "rotation": [40, 0, 0],
         "components": [{"type": "Light", "color": "#FFFFFF", "intensity": 0.55,
                         "range": 20, "renderMode": 2}]},
        {"name": "PanelLight", "position": [0, 5.6, 3],
         "components": [{"type": "Light", "color": "#FFF8EC", "intensity": 0.35,
                         "range": 16, "renderMode": 2}]},
    ]


def showroom():
    walls = [
        wall("WallBack", [0, HEIGHT / 2, -HALF], [16, HEIGHT, WALL], True),
        wall("WallFront", [0, HEIGHT / 2, HALF], [16, HEIGHT, WALL], True),
        wall("WallLeft", [-HALF, HEIGHT / 2, 0], [WALL, HEIGHT, 16], False),
        wall("WallRight", [HALF, HEIGHT / 2, 0], [WALL, HEIGHT, 16], False),
    ]
    turntable = {"name": "Turntable", "position": [0, 0.02, 0], "components": [
        {"type": "MeshRenderer", "materials": ["materials/turntable.json"],
         "primitive": "cylinder", "size": [6, 0.04, 6], "castShadows": False}]}
    # Baked: the soft patch the cheapest quality keeps when the key light casts nothing.
    shadow = {"name": "CarShadow", "position": [0, 0.045, 0], "rotation": [0, CAR_YAW, 0],
              "components": [{"type": "MeshRenderer", "materials": ["materials/car_shadow.json"],
                              "primitive": "box", "size": [2.3, 0.01, 4.8],
                              "castShadows": False}]}
    return {"name": "Garage",
            "children": [floor()] + walls + [windows(), posters(), tool_wall(), ceiling(),
                                             turntable, shadow] + lights()}


def main():
    global OUT
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=ASSETS,
                    help="assets folder to write into (default: the repository's assets/)")
    OUT = os.path.normpath(ap.parse_args().out)
    for name, m in MATERIALS.items():
        write(MAT + name + ".json", m)
    for name in POSTERS:
        write(MAT + "poster_%s.json" % name,
              {"shader": "standard", "color": "#FFFFFF", "mainTexture": "ads/%s_full.png" % name,
               "emission": "#303030", "floats": MATTE})
    write("prefabs/garage/showroom.json", showroom())


if __name__ == "__main__":
    main()
