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

building_<style>_<height>.glb: the open world's blocks at their full size, standing on their
origin, 24 m square: "grey" an office tower in a glass curtain wall, "brick" a brick block with
punched windows and sills, "warm" a rendered block of flats with balconies; each with entrance
doors and a canopy on all four sides, a roof with a parapet and rooftop plant. Their walls and
windows are textured from facade_<style>_*.png beside them (assetgen/facades.py), shared by
every block of a style: a wall tile of one bay by one floor with its normal map, so a brick is
brick-sized whatever the block's height, and an atlas of windows, each window showing one of
its rooms, lit or dark, with an emissive map of the lit ones.
tree.glb (a trunk and a lumpy crown of leaves) and palm.glb (a leaning trunk and drooping fronds).
kerb.glb: a 50 m run of chamfered kerb along Z, 0.25 m wide and 0.18 m tall, centred on its origin.
road_marking.glb: 50 m of a road's dashed centre line along Z, lying on its origin.
lamp_post.glb, bench.glb, bin.glb, sign.glb: street furniture standing on its origin, facing +Z.
fence.glb: a 10 m section of wooden post-and-rail fence along X.
skyline.glb: a far ring of city blocks, 700 m round, to close the horizon.

prefabs/world/<model>.json: each solid model with the collider a car or the walking driver
meets, so the open world places one with a single line: a building its block (out to the
plinth; the canopies are above any car's roof), a tree or palm its trunk (the crown is out of
reach), street furniture a box round it, a fence section its rails and posts. The kerbs, the
road markings and the skyline have none: a car drives over the first two, and the skyline
stands past the world's edge.

Plain Python, deterministic: rerunning it leaves git status clean.
"""

import argparse
import json
import math
import os
import sys
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import facades  # noqa: E402
from assetgen.gltf_writer import Node, Primitive, write_glb  # noqa: E402
from assetgen.png import write_png  # noqa: E402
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

# The world's dressing has its own palette, so the parking levels' files stay as they were.
DRESS = [
    {"name": "FacadeGrey", "color": (0.72, 0.74, 0.77, 1), "roughness": 0.7},
    {"name": "FacadeBrick", "color": (0.55, 0.27, 0.2, 1), "roughness": 0.85},
    {"name": "FacadeWarm", "color": (0.86, 0.74, 0.58, 1), "roughness": 0.8},
    {"name": "Window", "color": (0.2, 0.3, 0.4, 1), "metallic": 0.3, "roughness": 0.15,
     "emissive": (0.03, 0.04, 0.05)},
    {"name": "Frame", "color": (0.25, 0.26, 0.28, 1), "metallic": 0.5, "roughness": 0.5},
    {"name": "Stone", "color": (0.62, 0.62, 0.6, 1), "roughness": 0.9},
    {"name": "Door", "color": (0.3, 0.2, 0.13, 1), "roughness": 0.6},
    {"name": "RoofTar", "color": (0.22, 0.22, 0.23, 1), "roughness": 0.95},
    {"name": "Bark", "color": (0.33, 0.23, 0.15, 1), "roughness": 0.95},
    {"name": "Leaves", "color": (0.22, 0.45, 0.17, 1), "roughness": 0.85},
    {"name": "PalmLeaves", "color": (0.3, 0.55, 0.2, 1), "roughness": 0.8},
    {"name": "Kerb", "color": (0.7, 0.7, 0.68, 1), "roughness": 0.9},
    {"name": "Paint", "color": (0.95, 0.95, 0.9, 1), "roughness": 0.6,
     "emissive": (0.1, 0.1, 0.1)},
    {"name": "Metal", "color": (0.35, 0.37, 0.4, 1), "metallic": 0.7, "roughness": 0.4},
    {"name": "Lamp", "color": (1.0, 0.95, 0.8, 1), "roughness": 0.3, "emissive": (0.9, 0.8, 0.55)},
    {"name": "Wood", "color": (0.5, 0.34, 0.2, 1), "roughness": 0.8},
    {"name": "BinGreen", "color": (0.12, 0.35, 0.2, 1), "roughness": 0.6},
    {"name": "SignBlue", "color": (0.1, 0.3, 0.7, 1), "roughness": 0.5,
     "emissive": (0.02, 0.05, 0.12)},
]

# The far city: its picture's wall a shade off the haze; the lit rooms glow dimly, warmer than
# the night sky but never brighter than it looks near the horizon.
# The skyline stands 700 m out, where the fog would hide it wholly: it takes at most 70 % of
# the fog, so its roof lines and windows show through in the fog's colour, and the renderer
# holds it, lit windows and all, no brighter than the fog (and so than the sky behind it).
SKYLINE_MATERIALS = [{"name": "Skyline", "color": (1, 1, 1, 1), "roughness": 0.95,
                      "texture": "skyline_wall.png", "emissive": (0.8, 0.66, 0.45),
                      "emissive_texture": "skyline_window_emissive.png",
                      "extras": {"fogLimit": 0.7}}]

BUILDING_STYLES = {"grey": "FacadeGrey", "brick": "FacadeBrick", "warm": "FacadeWarm"}
WALL_ROUGHNESS = {"grey": 0.45, "brick": 0.9, "warm": 0.85}
# The windows' emissive factor, which scales the emissive map of the lit rooms: bright
# enough that they read as lit at night, and as rooms with the light on by day.
WINDOW_GLOW = (0.55, 0.5, 0.42)


def facade_files(style):
    return {"wall": "facade_%s_wall.png" % style, "normal": "facade_%s_wall_normal.png" % style,
            "window": "facade_%s_window.png" % style,
            "emissive": "facade_%s_window_emissive.png" % style}


# Blocks that share a style's pictures but not quite its colour, so neighbours differ.
WALL_TINTS = {("brick", 58): (0.88, 0.86, 0.86, 1), ("warm", 34): (1.0, 0.92, 0.85, 1)}


def building_materials(style, height):
    """The dressing palette with this style's textured wall and windows in place of the plain
    ones (and without the other styles' walls, so a file names only its own images)."""
    files = facade_files(style)
    replaced = set(BUILDING_STYLES.values()) | {"Window"}
    plain = [m for m in DRESS if m["name"] not in replaced]
    wall = {"name": BUILDING_STYLES[style], "color": WALL_TINTS.get((style, height), (1, 1, 1, 1)),
            "roughness": WALL_ROUGHNESS[style], "texture": files["wall"],
            "normal_texture": files["normal"]}
    window = {"name": "Window", "color": (1, 1, 1, 1), "metallic": 0.3, "roughness": 0.15,
              "texture": files["window"], "emissive": WINDOW_GLOW,
              "emissive_texture": files["emissive"]}
    return [wall, window] + plain


def facade_textures(style):
    """The style's four images as (file name, RGB bytes, size)."""
    files = facade_files(style)
    wall, normal = facades.wall(style)
    window, emissive = facades.window_atlas(style)
    w, a = facades.WALL_PX, facades.ATLAS_PX
    return [(files["wall"], wall, w), (files["normal"], normal, w), (files["window"], window, a),
            (files["emissive"], emissive, a // 2)]
# The open world's blocks: (style, height in metres).
BUILDINGS = [("grey", 40), ("brick", 62), ("warm", 28), ("grey", 75), ("brick", 50),
             ("warm", 34), ("grey", 44), ("brick", 58)]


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


def quad(prim, a, b, c, d, n):
    ids = [prim.vertex(p, n) for p in (a, b, c, d)]
    prim.triangle(ids[0], ids[1], ids[2])
    prim.triangle(ids[0], ids[2], ids[3])


def facade_quad(prim, side, u0, u1, y0, y1, out, half, uv=None):
    """A rectangle on one of a block's four faces; side 0..3 is +Z, +X, -Z, -X; u runs along
    the face (right to left seen from outside, the game's axes being left-handed) and `out`
    lifts it off the wall. uv(u, y) gives each corner's texture coordinates."""
    d = half + out
    if side == 0:
        pts, n = [(u0, y0, d), (u1, y0, d), (u1, y1, d), (u0, y1, d)], (0, 0, 1)
    elif side == 1:
        pts, n = [(d, y0, -u0), (d, y0, -u1), (d, y1, -u1), (d, y1, -u0)], (1, 0, 0)
    elif side == 2:
        pts, n = [(-u0, y0, -d), (-u1, y0, -d), (-u1, y1, -d), (-u0, y1, -d)], (0, 0, -1)
    else:
        pts, n = [(-d, y0, u0), (-d, y0, u1), (-d, y1, u1), (-d, y1, u0)], (-1, 0, 0)
    if uv is None:
        quad(prim, pts[0], pts[1], pts[2], pts[3], n)
        return
    corners = [(u0, y0), (u1, y0), (u1, y1), (u0, y1)]
    ids = [prim.vertex(p, n, uv(*c)) for p, c in zip(pts, corners)]
    prim.triangle(ids[0], ids[1], ids[2])
    prim.triangle(ids[0], ids[2], ids[3])


def facade_box(prim, side, u0, u1, y0, y1, out0, out1, half):
    """A box stuck on a face, from out0 to out1 off the wall (sills, balconies, canopies)."""
    uc, w = (u0 + u1) / 2, u1 - u0
    dc, dd = half + (out0 + out1) / 2, out1 - out0
    yc, h = (y0 + y1) / 2, y1 - y0
    centre, size = {0: ((uc, yc, dc), (w, h, dd)), 1: ((dc, yc, -uc), (dd, h, w)),
                    2: ((-uc, yc, -dc), (w, h, dd)), 3: ((-dc, yc, uc), (dd, h, w))}[side]
    box(prim, centre, size)


def window_uv(cell, u0, u1, y0, y1):
    """Texture coordinates putting atlas cell `cell` upright on a window from u0 to u1."""
    cu0, cv0, cu1, cv1 = facades.atlas_cell(cell)

    def uv(u, y):
        s, t = (u1 - u) / (u1 - u0), (y1 - y) / (y1 - y0)
        return (cu0 + s * (cu1 - cu0), cv0 + t * (cv1 - cv0))
    return uv


def building(style, height):
    width, half = 24.0, 12.0
    wall, glass, frame = Primitive(BUILDING_STYLES[style]), Primitive("Window"), Primitive("Frame")
    door, stone, roof = Primitive("Door"), Primitive("Stone"), Primitive("RoofTar")
    floor_h = facades.FLOOR
    bays = 6 if style == "grey" else 5
    bay = width / bays
    assert abs(bay - facades.STYLES[style]["bay"]) < 1e-9
    left, right, sill, head = facades.STYLES[style]["win"]

    def wall_uv(u, y):
        # One texture tile per bay and floor, counted from the face's right-hand corner as
        # seen from outside: the tile's windows fall on the window quads.
        return ((half - u) / bay, -y / floor_h)

    for side in range(4):
        facade_quad(wall, side, -half, half, 0, height, 0, half, wall_uv)
        # The ground floor: a stone plinth and the entrance in the middle of each face, with
        # windows in the bays clear of the door and its canopy.
        facade_box(stone, side, -half, half, 0, 1.0, 0, 0.08, half)
        facade_quad(door, side, -1.2, 1.2, 0, 2.6, 0.1, half)
        facade_box(frame, side, -2.0, 2.0, 3.0, 3.2, 0, 1.6, half)
        for b in range(bays):
            u0, u1 = -half + b * bay + left, -half + b * bay + right
            if u1 > -2.1 and u0 < 2.1:
                continue
            y0, y1 = 1.1, head
            cell = facades.window_choice(style, height, side, 0, b)
            facade_quad(glass, side, u0, u1, y0, y1, 0.02, half, window_uv(cell, u0, u1, y0, y1))
        floors = max(1, int((height - 1.0) // floor_h))
        for f in range(1, floors):
            y0 = f * floor_h + sill
            y1 = f * floor_h + head
            for b in range(bays):
                u0, u1 = -half + b * bay + left, -half + b * bay + right
                cell = facades.window_choice(style, height, side, f, b)
                facade_quad(glass, side, u0, u1, y0, y1, 0.02, half,
                            window_uv(cell, u0, u1, y0, y1))
                if style == "brick":
                    facade_box(stone, side, u0 - 0.1, u1 + 0.1, y0 - 0.15, y0, 0, 0.15, half)
                elif style == "warm" and b % 2 == 1 and f % 2 == 0:
                    facade_box(stone, side, u0 - 0.4, u1 + 0.4, y0 - 0.9, y0 - 0.75, 0, 1.2, half)
                    facade_box(frame, side, u0 - 0.4, u1 + 0.4, y0 - 0.75, y0 - 0.7, 1.15, 1.2,
                               half)
            if style == "grey":
                # Spandrel bands between the curtain wall's rows.
                facade_box(frame, side, -half, half, y0 - 0.9, y0 - 0.6, 0, 0.05, half)
    # The roof: a tar deck inside a parapet, a plant room and a water tank.
    box(roof, (0, height + 0.02, 0), (width - 0.6, 0.04, width - 0.6))
    for side in range(4):
        facade_box(stone, side, -half, half, height, height + 1.0, -0.3, 0.05, half)
    box(frame, (3.0, height + 1.5, -2.0), (6.0, 3.0, 4.0))
    box(frame, (-5.0, height + 0.9, 5.0), (2.5, 1.8, 2.5))
    name = "Building_%s_%d" % (style, height)
    node = Node(name)
    node.primitives = [wall, glass, frame, door, stone, roof]
    return node


def blob(prim, centre, radius, squash, rings=6, segments=9, seed=0):
    """A lumpy sphere: rows of rings, each point pushed in or out a little, repeatably."""
    rows = []
    for i in range(rings + 1):
        a = math.pi * i / rings
        row = []
        for k in range(segments):
            t = 2 * math.pi * k / segments
            bump = 1.0 + 0.12 * math.sin(3 * t + seed + i * 1.7) * math.sin(a)
            r = radius * math.sin(a) * bump
            row.append((centre[0] + math.cos(t) * r,
                        centre[1] - radius * squash * math.cos(a),
                        centre[2] + math.sin(t) * r))
        rows.append(row)
    grid(prim, rows, wrap=True)


def tree():
    bark, leaves = Primitive("Bark"), Primitive("Leaves")
    frustum(bark, 0, 4.5, 0.32, 0.18, 8)
    beam(bark, (0, 3.2, 0), (1.2, 4.8, 0.4), 0.12, 5)
    beam(bark, (0, 3.6, 0), (-1.0, 5.0, -0.6), 0.1, 5)
    for (c, r, sq, seed) in (((0, 6.2, 0), 2.8, 0.9, 0), ((1.3, 5.2, 0.6), 2.0, 0.85, 1),
                             ((-1.2, 5.4, -0.5), 2.1, 0.85, 2), ((0.2, 7.6, -0.2), 1.8, 0.9, 3)):
        blob(leaves, c, r, sq, seed=seed)
    node = Node("Tree")
    node.primitives = [bark, leaves]
    return node


def palm():
    bark, leaves = Primitive("Bark"), Primitive("PalmLeaves")
    # A trunk leaning and curving up to the crown at 8.5 m.
    pts = [(0.08 * (y / 8.5) ** 2 * 8.5 * 0.3, y, 0) for y in (0, 2, 4, 6, 8.5)]
    for a, b in zip(pts, pts[1:]):
        beam(bark, a, b, 0.2 - 0.02 * a[1] / 4, 7)
    top = pts[-1]
    fronds = 7
    for k in range(fronds):
        t = 2 * math.pi * k / fronds
        dx, dz = math.cos(t), math.sin(t)
        rows = []
        for s in range(5):
            d = 0.8 * s
            y = top[1] + 0.5 * s - 0.22 * s * s
            w = 0.5 * math.sin(math.pi * (s + 0.5) / 5.5)
            c = (top[0] + dx * d, y, top[2] + dz * d)
            rows.append([(c[0] - dz * w, c[1], c[2] + dx * w), (c[0], c[1] + 0.08, c[2]),
                         (c[0] + dz * w, c[1], c[2] - dx * w)])
        grid(leaves, rows)
        grid(leaves, [list(reversed(r)) for r in rows])
    node = Node("Palm")
    node.primitives = [bark, leaves]
    return node


def kerb():
    stone = Primitive("Kerb")
    length = 50.0
    # One chamfered run: stone by stone it was 400 triangles a run for joints nobody sees
    # from a car, and the world has 76 runs.
    prof = [(0.125, -0.06), (0.125, 0.18), (-0.075, 0.18), (-0.125, 0.12), (-0.125, -0.06)]
    rows = [[(x, y, z) for x, y in prof] for z in (-length / 2, length / 2)]
    grid(stone, rows)
    node = Node("Kerb")
    node.primitives = [stone]
    node.extras = {"castShadows": False}  # too low to shade anything worth the cost
    return node


def road_marking():
    paint = Primitive("Paint")
    length, dash, gap = 50.0, 3.0, 2.0
    z = -length / 2 + gap / 2
    while z + dash <= length / 2:
        quad(paint, (-0.075, 0, z), (-0.075, 0, z + dash), (0.075, 0, z + dash), (0.075, 0, z),
             (0, 1, 0))
        z += dash + gap
    node = Node("RoadMarking")
    node.primitives = [paint]
    node.extras = {"castShadows": False}
    return node


def lamp_post():
    metal, lamp = Primitive("Metal"), Primitive("Lamp")
    frustum(metal, 0, 0.4, 0.16, 0.12, 8)
    frustum(metal, 0.4, 7.0, 0.09, 0.06, 8)
    beam(metal, (0, 6.6, 0), (0, 6.95, 0.6), 0.05, 6)
    beam(metal, (0, 6.95, 0.6), (0, 6.95, 1.5), 0.05, 6)
    box(metal, (0, 7.0, 1.65), (0.36, 0.1, 0.75))
    box(lamp, (0, 6.93, 1.65), (0.3, 0.04, 0.65))
    node = Node("LampPost")
    node.primitives = [metal, lamp]
    return node


def bench():
    wood, metal = Primitive("Wood"), Primitive("Metal")
    for i in range(3):
        box(wood, (0, 0.45, -0.18 + 0.13 * i), (1.8, 0.04, 0.11))
    for i in range(2):
        box(wood, (0, 0.62 + 0.14 * i, -0.26 - 0.03 * i), (1.8, 0.11, 0.03))
    for x in (-0.75, 0.75):
        box(metal, (x, 0.215, 0), (0.06, 0.43, 0.4))
        box(metal, (x, 0.62, -0.27), (0.06, 0.4, 0.04))
    node = Node("Bench")
    node.primitives = [wood, metal]
    return node


def bin_():
    body, metal = Primitive("BinGreen"), Primitive("Metal")
    frustum(body, 0.05, 0.9, 0.25, 0.28, 12)
    frustum(metal, 0.9, 0.97, 0.3, 0.3, 12)
    frustum(metal, 0.0, 0.05, 0.2, 0.2, 12)
    node = Node("Bin")
    node.primitives = [body, metal]
    return node


def sign():
    metal, face, white = Primitive("Metal"), Primitive("SignBlue"), Primitive("Paint")
    frustum(metal, 0, 2.8, 0.04, 0.04, 6)
    box(face, (0, 2.5, 0.05), (0.9, 0.6, 0.03))
    box(white, (0, 2.5, 0.07), (0.7, 0.08, 0.01))
    box(white, (0.25, 2.55, 0.07), (0.08, 0.25, 0.01))
    node = Node("Sign")
    node.primitives = [metal, face, white]
    return node


def fence():
    wood = Primitive("Wood")
    length = 10.0
    for i in range(6):
        box(wood, (-length / 2 + i * length / 5, 0.6, 0), (0.12, 1.2, 0.12))
    for y in (0.45, 0.95):
        box(wood, (0, y, 0.08), (length, 0.12, 0.04))
    node = Node("Fence")
    node.primitives = [wood]
    return node


def rock():
    """A weathered boulder, a little sunk into the ground."""
    stone = Primitive("Stone")
    blob(stone, (0, 0.4, 0), 1.0, 0.62, rings=5, segments=8, seed=4)
    node = Node("Rock")
    node.primitives = [stone]
    return node


SKYLINE_TILE = (8.0, 7.0)  # metres of wall one repeat of the skyline's picture covers


def skyline_block(prim, x0, x1, z0, z1, y0, y1):
    """A box's four walls and its roof, the walls' uvs in metres over the picture's tile, so
    the windows keep one size on every block."""
    tu, tv = SKYLINE_TILE
    corners = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
    for k in range(4):
        (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
        length = math.hypot(bx - ax, bz - az)
        n = (bz - az, 0.0, ax - bx)
        ln = math.hypot(n[0], n[2]) or 1.0
        n = (n[0] / ln, 0.0, n[2] / ln)
        ids = [prim.vertex((ax, y0, az), n, (0.0, y0 / tv)),
               prim.vertex((bx, y0, bz), n, (length / tu, y0 / tv)),
               prim.vertex((bx, y1, bz), n, (length / tu, y1 / tv)),
               prim.vertex((ax, y1, az), n, (0.0, y1 / tv))]
        prim.triangle(ids[0], ids[2], ids[1])
        prim.triangle(ids[0], ids[3], ids[2])
    # The roof takes the picture's plain top row: no windows on it.
    ids = [prim.vertex((x, y1, z), (0.0, 1.0, 0.0), (0.02, 0.99)) for x, z in corners]
    prim.triangle(ids[0], ids[2], ids[1])
    prim.triangle(ids[0], ids[3], ids[2])


def skyline():
    prim = Primitive("Skyline")
    radius, count = 700.0, 72
    for k in range(count):
        t = 2 * math.pi * k / count
        # Heights that vary without a pattern the eye picks up, the same on every run.
        h = 30 + 60 * abs(math.sin(k * 2.39)) * abs(math.cos(k * 0.71))
        w = 25 + 20 * abs(math.sin(k * 1.3))
        d = w * (0.7 + 0.3 * abs(math.cos(k * 0.9)))
        # Each block in its own frame, facing the centre, then turned onto the ring.
        pieces = [(-w / 2, w / 2, -d / 2, d / 2, 0.0, h)]
        kind = k % 5
        if kind in (0, 3):  # a setback: a narrower tower on the block
            f = 0.55 + 0.15 * abs(math.sin(k * 3.1))
            pieces.append((-w * f / 2, w * f / 2, -d * f / 2, d * f / 2, h, h * (1.25 + 0.2 * f)))
        elif kind == 1:  # a plant room and a mast
            pieces.append((-w * 0.2, w * 0.15, -d * 0.2, d * 0.2, h, h + 4.0))
            pieces.append((-0.6, 0.6, -0.6, 0.6, h + 4.0, h + 16.0))
        elif kind == 2:  # two steps down to one side
            pieces.append((-w / 2, w * 0.1, -d / 2, d / 2, h, h + 9.0))
        first = len(prim.positions)
        for piece in pieces:
            skyline_block(prim, *piece)
        c, s_ = math.cos(t), math.sin(t)
        # Local +z points out from the centre.
        for i in range(first, len(prim.positions)):
            x, y, z = prim.positions[i]
            prim.positions[i] = (c * radius + x * -s_ + z * c, y, s_ * radius + x * c + z * s_)
            nx, ny, nz = prim.normals[i]
            prim.normals[i] = (nx * -s_ + nz * c, ny, nx * c + nz * s_)
    node = Node("Skyline")
    node.primitives = [prim]
    # 700 m out: past every shadow, yet its bounds hold the whole world.
    node.extras = {"castShadows": False}
    return node


def skyline_textures(n=64):
    """The skyline's wall and its lit windows: two bays by two floors of windows on a wall a
    shade off the day's haze, so the blocks read as a city in the fog; a few rooms lit."""
    wall, glass = (150, 162, 178), (78, 88, 104)
    rgb = bytearray(n * n * 3)
    lit = bytearray(n * n * 3)
    for py in range(n):
        for px in range(n):
            u, v = px / n, 1.0 - (py + 0.5) / n
            bay, fx = int(u * 2), (u * 2) % 1.0
            floor, fy = int(v * 2), (v * 2) % 1.0
            window = 0.15 < fx < 0.85 and 0.3 < fy < 0.8 and v < 0.97
            i = (py * n + px) * 3
            rgb[i:i + 3] = bytes(glass if window else wall)
            on = window and (bay * 3 + floor * 5) % 4 == 1
            lit[i:i + 3] = bytes((255, 214, 150) if on else (0, 0, 0))
    return [("skyline_wall.png", rgb, n), ("skyline_window_emissive.png", lit, n)]


DRESSING = {"tree": tree, "palm": palm, "kerb": kerb, "road_marking": road_marking,
            "lamp_post": lamp_post, "bench": bench, "bin": bin_, "sign": sign, "fence": fence,
            "rock": rock, "skyline": skyline}


PREFAB_COMMENT = "generated by tools/generate_world_models.py: change the generator and rerun it"


def box_collider(centre, size):
    return {"type": "BoxCollider", "center": list(centre), "size": list(size)}


def capsule_collider(centre, radius, height):
    return {"type": "CapsuleCollider", "center": list(centre), "radius": radius,
            "height": height}


def colliders():
    """Each solid model's collider, from the same sizes the models above are built with."""
    out = {}
    for style, height in sorted(set(BUILDINGS)):
        # The block and its 8 cm plinth as one box, so nothing stops short of the stone.
        side = 24.0 + 2 * 0.08
        out["building_%s_%d" % (style, height)] = box_collider((0, height / 2, 0),
                                                               (side, height, side))
    out["tree"] = capsule_collider((0, 2.25, 0), 0.3, 4.5)  # the trunk below the branches
    out["palm"] = capsule_collider((0, 3.0, 0), 0.22, 6.0)  # it leans a hand's width by 6 m
    out["lamp_post"] = box_collider((0, 3.5, 0), (0.32, 7.0, 0.32))  # the foot's width
    out["bench"] = box_collider((0, 0.41, -0.05), (1.8, 0.82, 0.5))
    out["bin"] = box_collider((0, 0.485, 0), (0.6, 0.97, 0.6))
    out["sign"] = box_collider((0, 1.4, 0), (0.1, 2.8, 0.1))  # the post; the plate is overhead
    out["fence"] = box_collider((0, 0.6, 0.02), (10.12, 1.2, 0.16))
    out["rock"] = box_collider((0, 0.4, 0), (1.7, 1.2, 1.7))  # inside the bumps, to the ground
    return out


def write_prefab(folder, model, collider):
    head = {"comment": PREFAB_COMMENT, "name": model, "model": "models/world/%s.glb" % model}
    lines = ["  %s: %s," % (json.dumps(k), json.dumps(v)) for k, v in head.items()]
    lines.append('  "components": [\n    %s\n  ]' % json.dumps(collider))
    text = "{\n" + "\n".join(lines) + "\n}\n"
    with open(os.path.join(folder, model + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=ASSETS, help="folder to write models/world/ under")
    args = ap.parse_args()
    folder = os.path.join(args.out, "models", "world")
    os.makedirs(folder, exist_ok=True)
    write_glb(os.path.join(folder, "cone.glb"), [cone()], MATERIALS)
    write_glb(os.path.join(folder, "barrier.glb"), [barrier()], MATERIALS)
    write_glb(os.path.join(folder, "parked_car.glb"), parked_car(), MATERIALS)
    styles = sorted(BUILDING_STYLES)
    try:
        # The pictures take most of the run: one process per style where the machine allows.
        with ProcessPoolExecutor(max_workers=min(len(styles), os.cpu_count() or 1)) as pool:
            painted = list(pool.map(facade_textures, styles))
    except (OSError, NotImplementedError):
        painted = [facade_textures(s) for s in styles]
    for images in painted:
        for name, rgb, size in images:
            write_png(os.path.join(folder, name), size, size, rgb, 3)
    for style, height in sorted(set(BUILDINGS)):
        write_glb(os.path.join(folder, "building_%s_%d.glb" % (style, height)),
                  [building(style, height)], building_materials(style, height))
    for name, make in DRESSING.items():
        write_glb(os.path.join(folder, name + ".glb"), [make()],
                  SKYLINE_MATERIALS if name == "skyline" else DRESS)
    for name, rgb, size in skyline_textures():
        write_png(os.path.join(folder, name), size, size, rgb, 3)
    prefabs = os.path.join(args.out, "prefabs", "world")
    os.makedirs(prefabs, exist_ok=True)
    for model, collider in colliders().items():
        write_prefab(prefabs, model, collider)


if __name__ == "__main__":
    main()
