#!/usr/bin/env python3
"""Regenerate the twelve parking levels from their table.

    python3 tools/generate_parking_levels.py [--out FOLDER]

Writes assets/prefabs/levels/park_level_01.json ... park_level_12.json, the levels the open-world
map loads (inactive) under its Levels object; the level list picks one when the player starts it.
Every level is the same skeleton: its LevelManager wired to the map's result panels, the spot
with its marking and the front and back triggers, the arrow above it, and the obstacles: a lane
of cones either side of the spot, parked cars beside it, a barrier at its far end and one across
the way in. What changes from level to level is in LEVELS below. --out writes the same files
under another folder, which is how the test suite checks nothing has drifted.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import json_out  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
COMMENT = json_out.comment_for("generate_parking_levels.py")

# One row a level. time: "m:ss" to park in, or None for no limit. spot: x, z and yaw of the
# spot (yaw 180 means the player reverses in). cones: rows of cones a side, spread evenly along
# the spot. parked: the parked cars beside the spot, "L" on the left, "R" on the right. end: a
# barrier across the spot's far end. lane: x, z and yaw of a barrier across the way in, or None.
LEVELS = [
    # time    spot           cones parked end    lane
    (None,   (0, 0, 0),      2,    "",    False, None),
    (None,   (0, 4, 0),      3,    "",    False, None),
    ("1:30", (3, 6, 0),      4,    "",    False, None),
    ("1:20", (-3, 8, 0),     5,    "L",   False, None),
    ("1:10", (4, 10, 0),     6,    "L",   False, None),
    ("1:00", (-4, 12, 0),    7,    "LR",  False, None),
    ("0:55", (6, 14, 0),     8,    "LR",  True,  None),
    ("0:50", (-6, 16, 0),    8,    "LR",  True,  None),
    ("1:15", (0, 6, 180),    8,    "LR",  True,  None),
    ("1:05", (3, 9, 180),    8,    "LR",  True,  (-2, -3.0, 90)),
    ("0:50", (-4, 12, 180),  8,    "LR",  True,  (1, -1.5, 90)),
    ("0:40", (6, 15, 180),   8,    "LR",  True,  (1, 0.0, 90)),
]

# The spot and what stands round it, in metres.
SPOT_WIDTH = 2.8
SPOT_LENGTH = 5.6
CONE_GAP = 0.9          # from the spot's side to the cones
CONE_REACH = 2.5        # the first and last row of cones, before and behind the spot's middle
PARKED_OFFSET = 3.4     # from the spot's middle to a parked car's
BARRIER_OFFSET = 3.6    # from the spot's middle to the barrier at its far end
# The guide arrow hangs over the spot's middle, pointing down at it: two upright faces crossed,
# so it reads from any side, with its foot above the roof of the tallest car.
ARROW_HEIGHT = 2.6
ARROW_SIZE = 1.2
UNTIMED = (0, 59)       # what an untimed level's clock holds: it never runs

# Colliders of the world models (tools/generate_world_models.py builds them to these sizes).
CONE = ("models/world/cone.glb", [0.45, 0.75, 0.45], [0, 0.375, 0])
BARRIER = ("models/world/barrier.glb", [2.4, 0.9, 0.3], [0, 0.45, 0])
PARKED_CAR = ("models/world/parked_car.glb", [1.8, 1.4, 4.2], [0, 0.7, 0])

RESULTS = "@/Canvas/ParkResults/"
LEVEL_MATERIALS = "materials/levels/"


def box(size, material):
    return {"type": "MeshRenderer", "primitive": "box", "size": size,
            "materials": [LEVEL_MATERIALS + material]}


def manager(time):
    minutes, seconds = UNTIMED if time is None else map(int, time.split(":"))
    return {
        "type": "LevelManager",
        "winMenu": RESULTS + "WinMenu",
        "LoseMenu": RESULTS + "LoseMenu",
        "TimerCountMen": RESULTS + "TimerCountMen",
        "Controller": "@/Canvas/ControllerPanel",
        "dashboardPanel": "@/Canvas/DashboardPanel",
        "optionsPanel": "@/Canvas/OptionsPanel",
        "CountDownText": RESULTS + "TimerCountMen/Count",
        "moneytext": RESULTS + "WinMenu/Money",
        "ParkMeshRender": "@Spot/Marking",
        "ArrowGizmo": "@Arrow",
        "AlarmSound": "@",
        "timeLimit": time is not None,
        "TimeDownMenu": RESULTS + "TimeDownMenu",
        "currentTime": RESULTS + "WinMenu/Time",
        "CarOutSideColor": "#FFFFFF",
        "CarinSideColor": "#33DD55",
        "_text": RESULTS + "TimeDownMenu/Time",
        "saniye": seconds,
        "dakika": minutes,
    }


def end_trigger(name, z, trigger_type):
    return {"name": name, "position": [0, 0.6, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [SPOT_WIDTH, 1.2, 2.0]},
        {"type": "Tetikleyici_FrontBack", "LvlManager": "@", "triggerType": trigger_type}]}


def spot(x, z, yaw):
    return {"name": "Spot", "position": [x, 0, z], "rotation": [0, yaw, 0],
            "components": [{"type": "ParkTrigger"}],
            "children": [
                {"name": "Marking", "position": [0, 0.07, 0],
                 "components": [box([SPOT_WIDTH, 0.02, SPOT_LENGTH], "parking_marking.json")]},
                end_trigger("FrontTrigger", 1.7, 0),
                end_trigger("BackTrigger", -1.7, 1)]}


def arrow(x, z, yaw):
    faces = [{"name": "Face%d" % (i + 1), "rotation": [0, turn, 0],
              "components": [box([ARROW_SIZE, ARROW_SIZE, 0.02], "arrow.json")]}
             for i, turn in enumerate((0, 90))]
    return {"name": "Arrow", "position": [x, ARROW_HEIGHT, z], "rotation": [0, yaw, 0],
            "children": faces}


def collider(kind):
    _, size, center = kind
    return {"type": "BoxCollider", "size": size, "center": center}


def cones(x, z, rows):
    """Two lines of cones, one either side of the spot, from CONE_REACH before its middle to
    CONE_REACH behind it."""
    left, right = x - SPOT_WIDTH / 2 - CONE_GAP, x + SPOT_WIDTH / 2 + CONE_GAP
    first = z - CONE_REACH
    out = []
    for row in range(rows):
        row_z = first + 2 * CONE_REACH * row / (rows - 1)
        for side_x in (left, right):
            out.append({"name": "Cone%d" % (len(out) + 1), "position": [side_x, 0, row_z],
                        "model": CONE[0], "components": [collider(CONE), {"type": "CollisionItem"}]})
    return out


def alarm_light(name, x):
    return {"name": name, "position": [x, 0.9, 2.05], "components": [
        box([0.3, 0.15, 0.05], "alarm_light.json"),
        {"type": "Light", "lightType": 1, "color": "#FF8F00", "intensity": 2.5, "range": 6}]}


def parked_car(side, x, z, yaw):
    name = "ParkedCar" + side
    return {"name": name, "model": PARKED_CAR[0], "position": [x, 0, z], "rotation": [0, yaw, 0],
            "components": [
                collider(PARKED_CAR),
                {"type": "AudioSource", "clip": "audio/car_alarm.wav", "loop": True,
                 "playOnAwake": False, "spatialBlend": 1},
                {"type": "CollisionItemCar",
                 "AlarmLights": ["@Obstacles/%s/AlarmLightL" % name,
                                 "@Obstacles/%s/AlarmLightR" % name],
                 "AlarmDelay": 0.5}],
            "children": [
                {"name": "Body", "position": [0, 0.6, 0],
                 "components": [box([1.8, 0.7, 4.2], "parked_car.json")]},
                {"name": "Cabin", "position": [0, 1.15, -0.2],
                 "components": [box([1.5, 0.5, 2.1], "parked_car_glass.json")]},
                alarm_light("AlarmLightL", -0.6),
                alarm_light("AlarmLightR", 0.6)]}


def barrier(name, x, z, yaw):
    return {"name": name, "position": [x, 0, z], "rotation": [0, yaw, 0], "model": BARRIER[0],
            "components": [collider(BARRIER), {"type": "CollisionItem"}]}


def level(number, row):
    time, (x, z, yaw), rows, parked, end, lane = row
    obstacles = cones(x, z, rows)
    if "L" in parked:
        obstacles.append(parked_car("Left", x - PARKED_OFFSET, z, yaw))
    if "R" in parked:
        obstacles.append(parked_car("Right", x + PARKED_OFFSET, z, yaw))
    if end:
        # The far end is ahead of a car driving in, behind one reversing in.
        far = z + BARRIER_OFFSET if yaw == 0 else z - BARRIER_OFFSET
        obstacles.append(barrier("BarrierEnd", x, far, 0))
    if lane:
        obstacles.append(barrier("BarrierLane", *lane))
    return {"comment": COMMENT, "name": "ParkLevel%02d" % number, "tag": "Manager",
            "active": False,
            "components": [{"type": "AudioSource", "clip": "audio/level_lose.wav",
                            "playOnAwake": False}, manager(time)],
            "children": [spot(x, z, yaw), arrow(x, z, yaw),
                         {"name": "Obstacles", "children": obstacles}]}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=ASSETS,
                    help="assets folder to write into (default: the repository's assets/)")
    out = os.path.normpath(ap.parse_args().out)
    for number, row in enumerate(LEVELS, 1):
        json_out.write(out, "prefabs/levels/park_level_%02d.json" % number, level(number, row))


if __name__ == "__main__":
    main()
