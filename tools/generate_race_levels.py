#!/usr/bin/env python3
"""Regenerate the two race levels and their computer cars.

    python3 tools/generate_race_levels.py [--out FOLDER]

Writes assets/scenes/Race.json (two laps of a closed circuit) and assets/scenes/Sprint.json
(point to point), both with checkpoints that the player or a computer car advances, the
computer cars' prefabs under assets/prefabs/cars/race/ and the gates'
glow material. The track, the gates, the routes and the drivers' pace are laid out here, in
one place, from the same centre line, so the gates, the drawn road and the computer cars'
routes always agree.

The computer cars are built from the car templates (body, wheels and performance), without
any of the player's parts. The pause panel, the driving controls and the dashboard are taken
from the open-world map as it stands, so the races keep the open world's controls. Every file
written says so in its "comment"; --out writes the same files under another folder (the
templates and the open-world map are still read from assets/), which is how the test suite
checks nothing has drifted.
"""

import argparse
import copy
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import json_out  # noqa: E402
from assetgen.gltf_writer import read_glb_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
OUT = ASSETS
COMMENT = json_out.comment_for("generate_race_levels.py")

TRACK_WIDTH = 14.0
GATE_DEPTH = 3.0
GATE_HEIGHT = 5.0
GATE_MATERIAL = "materials/race_gate.json"
CHEVRON_MATERIAL = "materials/race_chevron.json"
CHECKER_MATERIAL = "materials/race_checker.json"

# Each race: its two computer cars (template file, name in the scene, driver settings).
RACES = {
    "Race": {
        "title": "Race",
        "laps": 2,
        "gates_per_lap": 60,  # one gate about every 10 m of the 603 m lap
        "cars": [
            ("muscle", "AiCar01", {"pace": 0.9, "topSpeed": 78, "cornerGrip": 6.0}),
            ("sedan", "AiCar02", {"pace": 0.86, "topSpeed": 72, "cornerGrip": 5.5}),
        ],
    },
    "Sprint": {
        "title": "Sprint",
        "gate_spacing": 10.0,
        "cars": [
            ("rally", "AiCar01", {"pace": 0.92, "topSpeed": 125, "cornerGrip": 6.5}),
            ("coupe", "AiCar02", {"pace": 0.85, "topSpeed": 118, "cornerGrip": 6.0}),
        ],
    },
}

# The player's parts a computer car leaves out: tags, and components by type.
PLAYER_TAGS = {"Player", "Front", "Back", "ExitTransform", "playerDriving"}
PLAYER_COMPONENTS = {"EnterExitCar", "UpgradeLoader"}
AI_TANK = 400.0  # litres: a tank that lasts any race
FAR_DISTANCE = 30.0  # metres from the camera beyond which a computer car's coarser model shows
# Each computer car's paint, by template: the player's paint and kit stay the player's.
LIVERIES = {"muscle": "#C0392B", "sedan": "#1F4FA8", "rally": "#F1C40F", "coupe": "#17A589"}


def write(rel, data):
    json_out.write(OUT, rel, data)


def read(rel):
    return json_out.read(ASSETS, rel)


def r3(v):
    return [round(x, 3) for x in v]


# --- the centre lines -------------------------------------------------------------------------

def circuit_points():
    """A stadium: two 160 m straights joined by half circles of 45 m, driven anticlockwise
    from the start line on the east straight. Points every ~10 m."""
    pts = []
    half, radius = 80.0, 45.0
    start = -40.0
    z = start
    while z < half - 1e-6:
        pts.append((radius, z))
        z += 10.0
    for i in range(12):
        a = math.radians(15.0 * i)
        pts.append((radius * math.cos(a), half + radius * math.sin(a)))
    z = half
    while z > -half + 1e-6:
        pts.append((-radius, z))
        z -= 10.0
    for i in range(12):
        a = math.radians(180.0 + 15.0 * i)
        pts.append((radius * math.cos(a), -half + radius * math.sin(a)))
    z = -half
    while z < start - 1e-6:
        pts.append((radius, z))
        z += 10.0
    return pts


def sprint_points():
    """A winding road, 600 m or so, from the start in the south to the finish in the north."""
    pts = []
    for i in range(61):
        z = -280.0 + 10.0 * i
        x = 40.0 * math.sin(z / 70.0) + 15.0 * math.sin(z / 23.0)
        pts.append((round(x, 3), z))
    return pts


def lengths(pts, closed):
    out = [0.0]
    n = len(pts)
    for i in range(1, n + (1 if closed else 0)):
        a, b = pts[i - 1], pts[i % n]
        out.append(out[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    return out


def pose_at(pts, closed, s):
    """Position and heading (degrees, 0 = +z) at s metres along the line."""
    along = lengths(pts, closed)
    total = along[-1]
    if closed:
        s %= total
    s = max(0.0, min(s, total))
    n = len(pts)
    for i in range(1, len(along)):
        if along[i] >= s or i == len(along) - 1:
            a, b = pts[i - 1], pts[i % n]
            seg = along[i] - along[i - 1]
            t = (s - along[i - 1]) / seg if seg > 0 else 0.0
            x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            return (x, z), math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    raise AssertionError("unreachable")


# --- the pieces of a scene --------------------------------------------------------------------

RUN_LENGTH = 40.0  # metres: straight legs in a row are drawn as one piece up to this long


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def runs(pts, closed):
    """The legs of the line, (a, b) each, with legs in a straight row joined into one up to
    RUN_LENGTH: fewer pieces to draw, each still short enough to list only the lamps near it."""
    n = len(pts)
    out = []
    for i in range(n if closed else n - 1):
        a, b = pts[i], pts[(i + 1) % n]
        if out:
            pa, pb = out[-1]
            joined = math.hypot(b[0] - pa[0], b[1] - pa[1])
            turn = abs((heading(a, b) - heading(pa, pb) + 540.0) % 360.0 - 180.0)
            if pb == a and turn < 0.01 and joined <= RUN_LENGTH + 1e-6:
                out[-1] = (pa, b)
                continue
        out.append((a, b))
    return out


def road(pts, closed):
    """The drawn road: one flat box per run of legs, a little longer so the joints close."""
    parts = []
    for i, (a, b) in enumerate(runs(pts, closed)):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        parts.append({
            "name": "Road%02d" % i,
            "position": r3([(a[0] + b[0]) / 2, 0.02, (a[1] + b[1]) / 2]),
            "rotation": [0, round(yaw, 3), 0],
            "scale": r3([TRACK_WIDTH, 0.04, length + 3.0]),
            "components": [{"type": "MeshRenderer", "primitive": "box",
                            "materials": ["materials/asphalt.json"]}],
        })
    return {"name": "Road", "children": parts}


def start_line(pts, closed):
    """A white stripe across the road where the race starts."""
    (x, z), yaw = pose_at(pts, closed, 0.0)
    return {"name": "StartLine", "position": r3([x, 0.05, z]), "rotation": [0, round(yaw, 3), 0],
            "scale": [TRACK_WIDTH, 0.02, 1.2],
            "components": [{"type": "MeshRenderer", "primitive": "box",
                            "materials": ["materials/road_line.json"]}]}


BARRIER_GAP = 2.5    # metres between the road's edge and the barrier
BARRIER_HEIGHT = 1.0
EDGE_MARGIN = 60.0   # metres of grass between the course and the world's edge
EDGE_HEIGHT = 6.0


def wall(name, centre, yaw, length, height, thickness, material="materials/concrete.json"):
    """A solid box standing on the ground: drawn and collided alike."""
    return {"name": name, "position": r3([centre[0], height / 2, centre[1]]),
            "rotation": [0, round(yaw, 3), 0], "scale": r3([thickness, height, length]),
            "components": [{"type": "BoxCollider"},
                           {"type": "MeshRenderer", "primitive": "box", "materials": [material]}]}


def world_edge(pts):
    """Four high walls round the course, so nothing can drive or walk off the world."""
    xs, zs = [p[0] for p in pts], [p[1] for p in pts]
    x0, x1 = min(xs) - EDGE_MARGIN, max(xs) + EDGE_MARGIN
    z0, z1 = min(zs) - EDGE_MARGIN, max(zs) + EDGE_MARGIN
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0 + 2.0, z1 - z0 + 2.0
    return {"name": "WorldEdge", "children": [
        wall("North", (cx, z1), 90.0, w, EDGE_HEIGHT, 2.0),
        wall("South", (cx, z0), 90.0, w, EDGE_HEIGHT, 2.0),
        wall("East", (x1, cz), 0.0, d, EDGE_HEIGHT, 2.0),
        wall("West", (x0, cz), 0.0, d, EDGE_HEIGHT, 2.0),
    ]}


def barriers(pts, closed):
    """A low concrete barrier along both sides of every run of legs; each piece a little longer
    than its run so the outside of a bend has no gap. An open road is closed across both ends."""
    parts = []
    off = TRACK_WIDTH / 2 + BARRIER_GAP
    for i, (a, b) in enumerate(runs(pts, closed)):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        nx, nz = (b[1] - a[1]) / length, -(b[0] - a[0]) / length
        mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        for side, sign in (("L", -1.0), ("R", 1.0)):
            parts.append(wall("Barrier%s%02d" % (side, i), (mx + sign * off * nx, mz + sign * off * nz),
                              yaw, length + 4.0, BARRIER_HEIGHT, 0.6))
    if not closed:
        for name, (a, b) in (("BarrierStart", (pts[1], pts[0])), ("BarrierEnd", (pts[-2], pts[-1]))):
            yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
            parts.append(wall(name, b, yaw + 90.0, 2 * off + 1.0, BARRIER_HEIGHT, 0.6))
    return {"name": "Barriers", "children": parts}


LAMP_SPACING = 45.0   # metres of road between two lamp posts (alternating sides)
TREE_COUNT = 70
CHEVRON_TURN = 12.0   # degrees of turn between two legs that get a chevron board


def clear_of(pts, x, z, margin):
    """Whether (x, z) is at least margin metres from every point of the centre line."""
    return all(math.hypot(x - px, z - pz) >= margin for px, pz in pts)


def lamp_posts(pts, closed):
    """Lamp posts along the road, beyond the barriers, alternating sides, each facing the road
    with a light under its head that the scene's StreetLamps switches on after dusk."""
    along = lengths(pts, closed)
    total = along[-1]
    off = TRACK_WIDTH / 2 + BARRIER_GAP + 1.2
    posts = []
    k, s = 0, LAMP_SPACING / 2
    while s < total:
        (x, z), yaw = pose_at(pts, closed, s)
        side = 1.0 if k % 2 == 0 else -1.0
        a = math.radians(yaw + 90.0)
        px, pz = x + side * off * math.sin(a), z + side * off * math.cos(a)
        face = yaw - 90.0 * side
        posts.append({"name": "Lamp%02d" % k, "position": r3([px, 0, pz]),
                      "rotation": [0, round(face, 3), 0], "prefab": "prefabs/world/lamp_post.json",
                      "children": [{"name": "Light", "position": [0, 6.2, 1.4],
                                    "components": [{"type": "Light", "lightType": 1,
                                                    "color": "#FFD9A0", "intensity": 2.2,
                                                    "range": 26, "enabled": False}]}]})
        k += 1
        s += LAMP_SPACING
    return {"name": "Lamps", "children": posts}


def trees(pts, seed):
    """Trees scattered in the grass beside the course, well clear of the road."""
    rng = random.Random(seed)
    xs, zs = [p[0] for p in pts], [p[1] for p in pts]
    out = []
    tries = 0
    while len(out) < TREE_COUNT and tries < 5000:
        tries += 1
        x = rng.uniform(min(xs) - EDGE_MARGIN + 6, max(xs) + EDGE_MARGIN - 6)
        z = rng.uniform(min(zs) - EDGE_MARGIN + 6, max(zs) + EDGE_MARGIN - 6)
        if not clear_of(pts, x, z, TRACK_WIDTH / 2 + BARRIER_GAP + 8.0):
            continue
        out.append({"name": "Tree%02d" % len(out), "position": r3([x, 0, z]),
                    "rotation": [0, rng.randrange(0, 360, 15), 0],
                    "prefab": "prefabs/world/tree.json"})
    return {"name": "Trees", "children": out}


def chevrons(pts, closed):
    """Red boards with white chevrons on the outside of each bend, facing the oncoming cars,
    the chevrons pointing the way the road turns."""
    boards = []
    n = len(pts)
    off = TRACK_WIDTH / 2 + BARRIER_GAP + 0.6
    for i in range(1 if not closed else 0, n - 1 if not closed else n):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
        yin = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        yout = math.degrees(math.atan2(c[0] - b[0], c[1] - b[1]))
        turn = (yout - yin + 540.0) % 360.0 - 180.0
        if abs(turn) < CHEVRON_TURN or i % 2:
            continue
        # Outside of a right-hand bend (turn > 0) is on the left.
        side = -1.0 if turn > 0 else 1.0
        ang = math.radians(yin + 90.0)
        x, z = b[0] + side * off * math.sin(ang), b[1] + side * off * math.cos(ang)
        lean = -35.0 if turn > 0 else 35.0
        board = {"name": "Chevron%02d" % i, "position": r3([x, 1.6, z]),
                 "rotation": [0, round(yout + 180.0, 3), 0], "children": [
                     {"name": "Board", "scale": [2.6, 1.0, 0.08],
                      "components": [{"type": "MeshRenderer", "primitive": "box",
                                      "materials": [CHEVRON_MATERIAL]}]}]}
        for j, dx in enumerate((-0.7, 0.0, 0.7)):
            for k, (dy, tilt) in enumerate(((0.2, lean), (-0.2, -lean))):
                board["children"].append({
                    "name": "Stroke%d%d" % (j, k), "position": r3([dx, dy, 0.05]),
                    "rotation": [0, 0, tilt], "scale": [0.14, 0.5, 0.04],
                    "components": [{"type": "MeshRenderer", "primitive": "box",
                                    "materials": ["materials/road_line.json"]}]})
        board["children"].append({"name": "Post", "position": [0, -1.05, -0.1],
                                  "scale": [0.15, 1.1, 0.15],
                                  "components": [{"type": "MeshRenderer", "primitive": "box",
                                                  "materials": ["materials/metal.json"]}]})
        boards.append(board)
    return {"name": "Chevrons", "children": boards}


def gantry(pts, closed):
    """The start and finish gantry over the start line: two towers and a chequered beam."""
    (x, z), yaw = pose_at(pts, closed, 0.0)
    half = TRACK_WIDTH / 2 + BARRIER_GAP + 1.5
    kids = [wall("LeftTower", (-half, 0.0), 0.0, 1.2, 7.5, 1.2, "materials/metal.json"),
            wall("RightTower", (half, 0.0), 0.0, 1.2, 7.5, 1.2, "materials/metal.json")]
    for k in range(12):
        w = 2 * half / 12
        kids.append({"name": "Check%02d" % k,
                     "position": r3([-half + w * (k + 0.5), 6.6 + (0.45 if k % 2 else -0.45), 0]),
                     "scale": r3([w, 0.9, 0.5]),
                     "components": [{"type": "MeshRenderer", "primitive": "box",
                                     "materials": ["materials/road_line.json" if k % 2 else
                                                   CHECKER_MATERIAL]}]})
    kids.append({"name": "Beam", "position": [0, 6.6, 0], "scale": r3([2 * half + 1.2, 1.9, 0.3]),
                 "components": [{"type": "MeshRenderer", "primitive": "box",
                                 "materials": ["materials/metal.json"]}]})
    return {"name": "Gantry", "position": r3([x, 0, z]), "rotation": [0, round(yaw, 3), 0],
            "children": kids}


def grandstand(pts, closed, s, side):
    """A covered grandstand beside the road at s metres, beyond the barrier."""
    (x, z), yaw = pose_at(pts, closed, s)
    a = math.radians(yaw + 90.0)
    off = TRACK_WIDTH / 2 + BARRIER_GAP + 9.0
    cx, cz = x + side * off * math.sin(a), z + side * off * math.cos(a)
    kids = []
    for k in range(4):
        kids.append({"name": "Step%d" % k, "position": r3([side * (3.0 - 1.5 * k) * -1, 0.5 + k * 0.9, 0]),
                     "scale": r3([1.6, 1.0 + k * 1.8, 36.0]),
                     "components": [{"type": "BoxCollider"},
                                    {"type": "MeshRenderer", "primitive": "box",
                                     "materials": ["materials/concrete.json"]}]})
    kids.append({"name": "Roof", "position": r3([side * 1.0, 7.4, 0]), "scale": [8.0, 0.3, 38.0],
                 "components": [{"type": "MeshRenderer", "primitive": "box",
                                 "materials": ["materials/roof.json"]}]})
    for k, dz in enumerate((-18.0, 18.0)):
        kids.append({"name": "Pillar%d" % k, "position": r3([side * 4.5, 3.7, dz]),
                     "scale": [0.4, 7.4, 0.4],
                     "components": [{"type": "BoxCollider"},
                                    {"type": "MeshRenderer", "primitive": "box",
                                     "materials": ["materials/metal.json"]}]})
    return {"name": "Grandstand%d" % int(s), "position": r3([cx, 0, cz]),
            "rotation": [0, round(yaw, 3), 0], "children": kids}


def signs(pts, closed, count):
    """Road signs beside the road, spread along it."""
    along = lengths(pts, closed)[-1]
    out = []
    off = TRACK_WIDTH / 2 + BARRIER_GAP + 2.0
    for k in range(count):
        s = along * (k + 0.7) / count
        (x, z), yaw = pose_at(pts, closed, s)
        a = math.radians(yaw + 90.0)
        side = -1.0 if k % 2 else 1.0
        out.append({"name": "Sign%02d" % k,
                    "position": r3([x + side * off * math.sin(a), 0, z + side * off * math.cos(a)]),
                    "rotation": [0, round(yaw + 180.0, 3), 0], "prefab": "prefabs/world/sign.json"})
    return {"name": "Signs", "children": out}


def gate(name, where, yaw, active, checkpoint):
    """A checkpoint: a trigger a few metres deep across the road under a glowing arch."""
    half = TRACK_WIDTH / 2 + 1.0
    glow = [{"type": "MeshRenderer", "primitive": "box", "materials": [GATE_MATERIAL]}]
    return {
        "name": name,
        "active": active,
        "position": r3([where[0], 0.0, where[1]]),
        "rotation": [0, round(yaw, 3), 0],
        "components": [
            {"type": "BoxCollider", "isTrigger": True,
             "size": r3([TRACK_WIDTH + 2.0, GATE_HEIGHT, GATE_DEPTH]),
             "center": [0, GATE_HEIGHT / 2, 0]},
            checkpoint,
        ],
        "children": [
            {"name": "LeftPost", "position": r3([-half, GATE_HEIGHT / 2, 0]),
             "scale": [0.7, GATE_HEIGHT, 0.7], "components": copy.deepcopy(glow)},
            {"name": "RightPost", "position": r3([half, GATE_HEIGHT / 2, 0]),
             "scale": [0.7, GATE_HEIGHT, 0.7], "components": copy.deepcopy(glow)},
            {"name": "Arch", "position": [0, GATE_HEIGHT, 0],
             "scale": r3([2 * half + 0.7, 0.7, 0.7]), "components": copy.deepcopy(glow)},
        ],
    }


def rect(anchor, offset, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "offset": list(offset), "size": list(size)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "pivot": [0.5, 0.5], "offset": [0, 0], "size": [0, 0]}


def text(value, size, say=True, bold=False, color="#FFFFFF"):
    out = [{"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}]
    if say:
        out.append({"type": "Say", "defaultText": value})
    return out


def button(name, label, offset, color, call, target="@OpenWorldManager"):
    return {
        "name": name,
        "components": [rect((0.5, 0.5), offset, (360, 90)),
                       {"type": "Image", "color": color, "cornerRadius": 12},
                       {"type": "Button", "interactable": True,
                        "onClick": [{"target": target, "call": call}]}],
        "children": [{"name": "Label", "components": [fill()] + text(label, 40)}],
    }


def race_canvas(open_world, race):
    """The open world's driving controls, dashboard and pause button, the standing labels and
    the result panel."""
    canvas = next(o for o in open_world["objects"] if o.get("name") == "Canvas")
    kept = {c.get("name"): copy.deepcopy(c) for c in canvas["children"]
            if c.get("name") in ("ControllerPanel", "DashboardPanel", "PauseButton")}
    # Races are driven start to finish: the open world's exit button stays behind.
    panel = kept["ControllerPanel"]
    panel["children"] = [c for c in panel.get("children", []) if c.get("name") != "CarEnterExit"]
    children = [panel, kept["DashboardPanel"]]
    children.append({"name": "Title", "components": [rect((0.5, 1), (0, -60), (800, 80))] +
                     text(race["title"], 56, bold=True)})
    children.append({"name": "PositionLabel",
                     "components": [rect((1, 1), (-300, -60), (300, 70))] +
                     text("POSITION :", 44, bold=True)})
    children.append({"name": "PositionText",
                     "components": [rect((1, 1), (-110, -60), (180, 70))] +
                     text("", 52, say=False, bold=True, color="#FFD54F")})
    for _, car, _ in race["cars"]:
        children.append({
            "name": car + "Label",
            "components": [rect((0, 0), (-100000, -100000), (160, 56)),
                           {"type": "WorldLabel", "target": "@AiCars/" + car, "height": 2.4}] +
            text("", 40, say=False, bold=True, color="#FFEB3B"),
        })
    children.append({"name": "RaceTime", "components": [rect((0.5, 1), (0, -130), (440, 60))] +
                     text("", 40, say=False, bold=True)})
    if race.get("laps"):
        children.append({"name": "Lap", "components": [rect((0, 1), (170, -60), (300, 70))] +
                         text("", 48, say=False, bold=True, color="#FFD54F")})
    children.append({"name": "Countdown", "components": [rect((0.5, 0.5), (0, 80), (600, 240))] +
                     text("", 180, say=False, bold=True, color="#FFD54F")})
    children.append(kept["PauseButton"])
    # The car's doors and air suspension work in a race as on the open road.
    children += [copy.deepcopy(c) for c in canvas["children"]
                 if c.get("name") in ("DoorOpenButton", "AirButton")
                 or c.get("prefab") in ("prefabs/ui/air_panel.json", "prefabs/ui/door_panel.json")]
    children.append({
        "name": "ResultPanel",
        "active": False,
        "components": [fill(), {"type": "Image", "color": "#000000AA", "modal": True},
                       {"type": "RaceResult", "standingLabel": "@Canvas/PositionText",
                        "standingText": "@Canvas/ResultPanel/Box/Standing",
                        "drivingPanels": ["@Canvas/ControllerPanel", "@Canvas/DashboardPanel",
                                          "@Canvas/PauseButton", "@Canvas/DoorOpenButton",
                                          "@Canvas/AirButton", "@Canvas/DoorPanel",
                                          "@Canvas/AirSuspension", "@Canvas/RaceTime"]
                        + (["@Canvas/Lap"] if race.get("laps") else [])}],
        "children": [{
            "name": "Box",
            "components": [rect((0.5, 0.5), (0, 0), (900, 670)),
                           {"type": "Image", "color": "#141B24", "cornerRadius": 12}],
            "children": [
                {"name": "Title", "components": [rect((0.5, 1), (0, -70), (800, 80))] +
                 text(race["title"], 60, bold=True)},
                {"name": "PositionLabel", "components": [rect((0.5, 0.5), (-110, 115), (360, 80))] +
                 text("POSITION :", 48, bold=True)},
                {"name": "Standing", "components": [rect((0.5, 0.5), (160, 115), (200, 80))] +
                 text("", 56, say=False, bold=True, color="#FFD54F")},
                {"name": "TimeLabel", "components": [rect((0.5, 0.5), (-110, 25), (360, 70))] +
                 text("TIME", 44, bold=True)},
                {"name": "Time", "components": [rect((0.5, 0.5), (160, 25), (260, 70))] +
                 text("", 48, say=False, bold=True, color="#FFD54F")},
                button("RetryButton", "RETRY", (-200, -95), "#2E7D32", "OpenWorldManager.Retry"),
                button("MainMenuButton", "MAIN MENU", (200, -95), "#37474F",
                       "OpenWorldManager.Exit"),
                button("ReplayButton", "REPLAY", (0, -205), "#1565C0", "ReplayPlayer.Watch",
                       target="@Canvas/Replay"),
            ],
        }],
    }, )
    # The run just driven, played again from the result panel.
    children.append({"prefab": "prefabs/ui/replay_bar.json"})
    return {"name": "Canvas", "components": copy.deepcopy(canvas["components"]),
            "children": children}


def checkpoints(line, closed, gate_distances):
    """The chain: gate k points to gate k+1; only the first is on at the start. Any car moves
    the gates on, which keeps the lit gate just ahead of the leader so the standings follow
    the road (gates only the player moved would rank a computer car past the lit gate behind
    the player). The last gate shows only a marker that the first car is home: the race clock
    shows the result panel when the player has passed every gate."""
    count = len(gate_distances)
    gates = []
    for k, s in enumerate(gate_distances):
        where, yaw = pose_at(line, closed, s)
        nxt = "@Checkpoints/Gate%02d" % (k + 2) if k + 1 < count else "@Finish"
        comp = {"type": "PositionManager",
                "AI": ["@AiCars/AiCar01", "@AiCars/AiCar02"],
                "Player_posText": "@Canvas/PositionText",
                "ai_1_posText": "@Canvas/AiCar01Label",
                "ai_2_posText": "@Canvas/AiCar02Label",
                "NextCheckPoint": nxt}
        gates.append(gate("Gate%02d" % (k + 1), where, yaw, k == 0, comp))
    return {"name": "Checkpoints", "children": gates}


def ai_car(template_name, name, position, yaw, route, closed, laps, driver):
    settings = {"type": "RaceDriver", "route": [r3([x, 0, z]) for x, z in route],
                "closedLoop": closed, "laps": laps}
    settings.update(driver)
    return {"prefab": "prefabs/cars/race/ai_%s.json" % template_name, "name": name,
            "position": r3([position[0], 0.6, position[1]]), "rotation": [0, round(yaw, 3), 0],
            "components": [settings]}


def scene(name, race, line, closed, gate_distances, grid, open_world, drawn=None):
    """grid: the two computer cars' and the player's start, each ((x, z), yaw). drawn: the
    road as drawn and walled, when it runs on past the line the cars drive."""
    drawn = drawn or line
    keep = ("OpenWorldManager", "GameLanguage", "GameSettings", "PhotoMode", "PauseCanvas", "Sun",
            "Camera", "PlayerInput", "VehicleSettings", "Sky", "EngineSound", "Weather", "Rain",
            "Snow")
    taken = {o.get("name"): copy.deepcopy(o) for o in open_world["objects"]
             if o.get("name") in keep}
    objects = [taken[k] for k in keep if k in taken]
    # The open world's roofs that keep its rain off are not here.
    for k in ("Rain", "Snow"):
        for c in taken.get(k, {}).get("components", []):
            c.pop("shelters", None)
    objects.append({"name": "Flow", "components": [{"type": "SceneLoader",
                                                    "sceneName": "MainMenu"}]})
    objects.append({
        "name": "Environment",
        "components": [{"type": "RenderSettings", "ambientLight": "#8E9488",
                        "ambientIntensity": 0.8, "fog": True, "fogColor": "#C9CCBE",
                        "fogDensity": 0.004, "skyTop": "#4A7DC4", "skyHorizon": "#D2D8CC",
                        "skyBottom": "#7D745E", "sun": "@Sun"}],
        "children": [
            {"name": "Ground", "position": [0, -0.5, 0], "scale": [800, 1, 800],
             "components": [{"type": "BoxCollider"},
                            {"type": "MeshRenderer", "primitive": "box",
                             "materials": ["materials/grass.json"]}]},
            road(drawn, closed),
            start_line(line, closed),
            barriers(drawn, closed),
            world_edge(drawn),
            chevrons(drawn, closed),
            gantry(line, closed),
            grandstand(line, closed, 25.0 if closed else 40.0, 1.0),
            grandstand(line, closed, 75.0 if closed else 90.0, -1.0),
            lamp_posts(drawn, closed),
            trees(drawn, 11 if closed else 23),
            signs(line, closed, 6),
        ],
    })
    objects.append({"name": "StreetLamps", "components": [
        {"type": "StreetLamps", "lamps": "@Environment/Lamps"}]})
    objects.append(checkpoints(line, closed, gate_distances))
    objects.append({"name": "Finish", "active": False})
    laps = race.get("laps", 1)
    route = line if closed else line
    cars = []
    for (template_name, car, driver), (where, yaw) in zip(race["cars"], grid[:2]):
        cars.append(ai_car(template_name, car, where, yaw, route, closed, laps, driver))
    objects.append({"name": "AiCars", "children": cars})
    (px, pz), pyaw = grid[2]
    objects.append({"name": "CarSpawn", "position": r3([px, 0.6, pz]),
                    "rotation": [0, round(pyaw, 3), 0], "components": [{"type": "CarSpawn"}]})
    objects.append(race_canvas(open_world, race))
    glow = [{"type": "MeshRenderer", "primitive": "box", "materials": [GATE_MATERIAL]}]
    objects.append({"name": "GateArrow", "children": [
        {"name": "Shaft", "position": [0, 0, -0.35], "scale": [0.3, 0.3, 1.3],
         "components": copy.deepcopy(glow)},
        {"name": "Head", "position": [0, 0, 0.45], "rotation": [0, 45, 0],
         "scale": [0.75, 0.3, 0.75], "components": copy.deepcopy(glow)},
    ]})
    clock = {"type": "RaceClock", "countdownText": "@Canvas/Countdown",
             "timeText": "@Canvas/RaceTime", "resultTimeText": "@Canvas/ResultPanel/Box/Time",
             "resultPanel": "@Canvas/ResultPanel", "gates": "@Checkpoints",
             "arrow": "@GateArrow", "recovery": "@Recovery", "beep": "@RaceStart",
             "laps": race.get("laps", 1), "finishDistance": round(gate_distances[-1], 3)}
    if race.get("laps"):
        clock.update({"lapText": "@Canvas/Lap", "gatesPerLap": race["gates_per_lap"]})
    objects.append({"name": "RaceStart", "components": [
        {"type": "AudioSource", "clip": "audio/countdown_beep.wav", "playOnAwake": False},
        clock]})
    objects.append({"name": "Recovery", "components": [{
        "type": "CarRecovery", "roads": ["@Environment/Road"], "gates": "@Checkpoints",
        "start": "@CarSpawn"}]})
    # The player's run, kept as the race's ghost when it is the fastest.
    objects.append({"name": "RunRecorder", "components": [{
        "type": "RunRecorder", "kind": 1, "finishPanel": "@Canvas/ResultPanel"}]})
    return {"comment": COMMENT, "objects": objects}


def strip_player_parts(node):
    """A copy of a template node without the player's parts."""
    out = {k: copy.deepcopy(v) for k, v in node.items() if k not in ("children", "components")}
    if "components" in node:
        out["components"] = [copy.deepcopy(c) for c in node["components"]
                             if c.get("type") not in PLAYER_COMPONENTS]
    kids = []
    for child in node.get("children", []):
        if "prefab" in child:  # the tuning kit: the player's look
            continue
        if child.get("tag") in PLAYER_TAGS:
            continue
        kids.append(strip_player_parts(child))
    if kids:
        out["children"] = kids
    return out


def paint_body(node, material):
    """The body's boxes, which the templates leave for the tuning kit to paint, in livery."""
    for child in node.get("children", []):
        if child.get("name") == "Body":
            for part in child.get("children", []):
                for c in part.get("components", []):
                    if c.get("type") == "MeshRenderer" and "materials" not in c:
                        c["materials"] = [material]


def model_paint_nodes(model_rel):
    """The paths of the car model's parts drawn in the "Paint" material, which the player's
    tuning kit paints and a computer car must show in its livery instead."""
    gltf = read_glb_json(os.path.join(ASSETS, model_rel))
    names = [m.get("name") for m in gltf.get("materials", [])]
    paths = []

    def walk(index, path):
        node = gltf["nodes"][index]
        here = path + [node.get("name", "")]
        if "mesh" in node:
            prims = gltf["meshes"][node["mesh"]]["primitives"]
            if prims and all(names[p.get("material", 0)] == "Paint" for p in prims):
                paths.append((here, len(prims)))
        for child in node.get("children", []):
            walk(child, here)

    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        walk(root, [])
    return paths


def paint_model(car, material):
    """Nodes over the model's paint parts (named as the model names them, so they add to the
    model's own) that draw them in the livery."""
    for path, slots in model_paint_nodes(car["model"]):
        level = car
        for name in path[:-1]:
            kids = level.setdefault("children", [])
            found = next((k for k in kids if k.get("name") == name and "prefab" not in k), None)
            if found is None:
                found = {"name": name}
                kids.append(found)
            level = found
        level.setdefault("children", []).append({
            "name": path[-1],
            "components": [{"type": "MeshRenderer", "materials": [material] * slots}]})


def tag_colliders(node):
    if any(c.get("type", "").endswith("Collider") for c in node.get("components", [])):
        node["tag"] = "aiCar"
    for child in node.get("children", []):
        tag_colliders(child)


def ai_prefab(template_name):
    car = strip_player_parts(read("prefabs/cars/%s.json" % template_name))
    car["comment"] = COMMENT
    car["name"] = "Ai" + car["name"]
    car["tag"] = "aiCar"
    tag_colliders(car)
    paint_body(car, "materials/race_paint_%s.json" % template_name)
    paint_model(car, "materials/race_paint_%s.json" % template_name)
    # Beyond a few tens of metres the car is drawn from its coarser model, and at Low near too.
    car["components"] = [c for c in car["components"] if c.get("type") != "FarModel"]
    car["components"].append({"type": "FarModel",
                              "model": car["model"].replace(".glb", "_far.glb"),
                              "distance": FAR_DISTANCE, "nearAtLow": True})
    for c in car["components"]:
        if c["type"] == "Vehicle":
            c.update({"playerVehicle": False, "canControl": False, "engineRunning": True,
                      "fuelTank": AI_TANK, "fuelCapacity": AI_TANK})
    return car


def main():
    global OUT
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=ASSETS, help="assets folder to write into")
    args = ap.parse_args()
    OUT = os.path.normpath(args.out)
    open_world = read("scenes/OpenWorldMap.json")

    write(GATE_MATERIAL, {"comment": COMMENT, "shader": "standard", "color": "#7FE8FF",
                          "emission": "#38D8FF"})
    write(CHEVRON_MATERIAL, {"comment": COMMENT, "shader": "standard", "color": "#C62828",
                             "emission": "#3A0A0A"})
    write(CHECKER_MATERIAL, {"comment": COMMENT, "shader": "standard", "color": "#111111"})
    for race in RACES.values():
        for template_name, _, _ in race["cars"]:
            write("materials/race_paint_%s.json" % template_name,
                  {"comment": COMMENT, "shader": "standard", "color": LIVERIES[template_name],
                   "floats": {"_ReflectionStrength": 0.4}})
            write("prefabs/cars/race/ai_%s.json" % template_name, ai_prefab(template_name))

    # The circuit: the start line 40 m up the east straight, the grid behind it, a gate about
    # every 10 m, twice round; the last gate is the start line again. The standings rank the
    # cars by straight-line distance to the lit gate, which the leading car moves on, so with
    # gates this close every car is just behind it and that distance keeps road order.
    race = RACES["Race"]
    line = circuit_points()
    lap = lengths(line, True)[-1]
    per = race["gates_per_lap"]
    gates = [lap * k / per for k in range(1, per * race["laps"] + 1)]
    start, yaw = line[0], 0.0
    grid = [((start[0] - 3.5, start[1] - 10.0), yaw), ((start[0] + 3.5, start[1] - 10.0), yaw),
            ((start[0], start[1] - 20.0), yaw)]
    write("scenes/Race.json", scene("Race", race, line, True, gates, grid, open_world))

    # The sprint: a gate about every 10 m from just ahead of the grid's front row, the last 20 m
    # short of the road's end so the cars stop after it.
    race = RACES["Sprint"]
    line = sprint_points()
    total = lengths(line, False)[-1]
    first = 30.0
    last = total - 20.0
    count = int(round((last - first) / race["gate_spacing"])) + 1
    gates = [first + (last - first) * k / (count - 1) for k in range(count)]
    (sx, sz), syaw = pose_at(line, False, 25.0)
    (px, pz), pyaw = pose_at(line, False, 12.0)
    side = math.radians(syaw + 90.0)
    dx, dz = 3.5 * math.sin(side), 3.5 * math.cos(side)
    grid = [((sx - dx, sz - dz), syaw), ((sx + dx, sz + dz), syaw), ((px, pz), pyaw)]
    # The road goes on 50 m past its end, walled across, room for the cars to stop.
    (ex, ez), eyaw = pose_at(line, False, total)
    ahead = [(ex + d * math.sin(math.radians(eyaw)), ez + d * math.cos(math.radians(eyaw)))
             for d in (10.0, 20.0, 30.0, 40.0, 50.0)]
    drawn = line + [r3(p) for p in ahead]
    write("scenes/Sprint.json", scene("Sprint", race, line, False, gates, grid, open_world, drawn))


if __name__ == "__main__":
    main()
