#!/usr/bin/env python3
"""Regenerate the tuning data: the tuning shop interface, every car's tuning kit and their
materials.

    python3 tools/generate_tuning_data.py [--out FOLDER]

Writes assets/prefabs/ui/tuning_shop.json, assets/prefabs/parts/tuning_kit_<n>.json (one per
car template, fitted to that template's body and wheels) and assets/materials/tuning/*.json.
Prices, colour tables and the per-car option counts are set here, in one place; the program
holds none of them. Deterministic: rerunning it leaves git status clean. Every file it writes
says so in its "comment"; --out writes the same files under another folder (the car templates
are still read from assets/), which is how the test suite checks nothing has drifted.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import json_out  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "assets"))
OUT = ASSETS  # where the files are written; main() may point it elsewhere
COMMENT = json_out.comment_for("generate_tuning_data.py")

# --- the shop's tables ------------------------------------------------------------------------

# Family key word, shop field stem, panel component, select and back operations, item names.
FAMILIES = [
    ("Spoiler", "spoiler", "T_SpoilerSelection", "SelectSpoiler", "spoilerbackbutton",
     ["None", "Ducktail", "Street wing", "GT wing"]),
    ("Wheel", "Wheel", "T_RingSelection", "SelectWheel", "wheelbackButtonpanel",
     ["Steel", "Five spoke", "Dish", "Tri blade", "Mesh", "Turbine", "Twin spoke", "Deep lip",
      "Star", "Aero disc"]),
    ("Neon", "Neon", "Tuning_Neon_Selection", "SelectNeon", "Neonbackbutton",
     ["None", "Side strips", "Front and rear", "Full ring", "Wheel pods", "Cross", "Triple"]),
    ("BodyColor", "Bodycolor", "T_Body_Color_Selection", "SelectColor", "Colorbackbutton", None),
    ("WheelColor", "Wheelcolor", "T_Wheel_Color_Selection", "SelectWheelColor",
     "WheelColorbackbutton", None),
    ("WindowsColor", "Windowscolor", "T_WindowsColor_Selection", "SelectColor",
     "Colorbackbutton", None),
    ("LightColor", "Lightcolor", "T_LightColor_selection", "SelectColor", "Colorbackbutton",
     None),
    ("PatternTexture", "PatternTexture", "T_PatternTexture_Selection", "SelectColor",
     "Colorbackbutton", ["Plain", "Wrap 1", "Wrap 2", "Wrap 3", "Wrap 4", "Wrap 5", "Wrap 6",
                         "Wrap 7", "Wrap 8"]),
    ("Egzoz", "Egzoz", "T_Egzoz_Selection", "SelectEgzoz", "Ezozbackbutton",
     ["Stock", "Twin", "Quad", "Big bore", "Centre twin", "Side pipes", "Stacks"]),
    ("Subwoofer", "Subwoofer", "T_Subwoofer_Selection", "SelectSubwoofer",
     "Subwooferbackbutton", ["Compact", "Twin", "Quad wall", "Sub and amp"]),
    ("EkParca", "EkParca", "T_Ekparca_Selection", "SelectEkParca", "EkParcabackbutton",
     ["Stock", "Street", "Wide arches", "Rear diffuser", "Scoops", "Bull bar", "Full aero"]),
]

PRICES = {
    "Spoiler": [0, 1500, 3000, 5500],
    "Wheel": [0, 1200, 1800, 2500, 3200, 4000, 4800, 5600, 6500, 8000],
    "Neon": [0, 2000, 2500, 3000, 3500, 4200, 5000],
    "BodyColor": [800, 800, 900, 900, 1000, 1000, 1200, 1500, 1800, 2000],
    "WheelColor": [0, 600, 900, 900, 700, 900, 1100, 800],
    "WindowsColor": [0, 500, 800, 1200, 900, 900],
    "LightColor": [0, 400, 600, 900, 900, 900],
    "PatternTexture": [0, 2500, 2500, 3000, 3000, 3500, 3500, 4000, 5000],
    "Egzoz": [0, 1000, 1800, 2200, 2600, 3000, 4000],
    "Subwoofer": [0, 1500, 3000, 4500],
    "EkParca": [0, 3000, 4000, 4500, 5000, 6000, 8000],
}

BODY_COLORS = ["#F2F2F2", "#151515", "#C0392B", "#1F4FA8", "#F1C40F", "#1E8449", "#E67E22",
               "#A6ACAF", "#7D3C98", "#17A589"]
WHEEL_COLORS = ["#C8CCD0", "#1A1A1A", "#D4AF37", "#B71C1C", "#FAFAFA", "#1565C0", "#8D6E63",
                "#4A4F55"]
# Glass tints keep some see-through.
WINDOW_COLORS = ["#B4D2E659", "#5A6470A0", "#2A2E33C8", "#0A0A0AE6", "#2E5FA88C",
                 "#2E8B578C"]
LIGHT_COLORS = ["#FFF1D6", "#E8F4FF", "#FFD54F", "#5C9DFF", "#FF5252", "#69F0AE"]
NEON_GLOW_COLORS = ["#00E5FF", "#FF4081", "#76FF03", "#D500F9", "#FFEA00", "#FF6D00", "#2979FF",
                    "#FFFFFF"]
WRAPS = [None] + ["textures/wrap_%d.png" % i for i in range(1, 9)]

# How many subwoofer options and body kits each car takes, in catalogue order.
SUBWOOFER_COUNT = [4, 4, 4, 4, 4, 2, 4, 3]
EKPARCA_COUNT = [7, 7, 7, 6, 7, 5, 4, 7]

DEFAULT_PLATE = ""  # the plate input writes "34 TR 053" for every car on first start

# --- small writers ----------------------------------------------------------------------------


def write(rel, data):
    json_out.write(OUT, rel, {"comment": COMMENT, **data})


def r3(v):
    return [round(x, 4) for x in v]


def node(name, position=None, rotation=None, components=None, children=None, active=None,
         tag=None):
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = r3(position)
    if rotation is not None:
        n["rotation"] = r3(rotation)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(primitive, size, material, segments=None):
    c = {"type": "MeshRenderer", "primitive": primitive, "size": r3(size),
         "materials": [material]}
    if segments:
        c["segments"] = segments
    return c


def shape(name, primitive, position, size, material, rotation=None, children=None):
    return node(name, position, rotation, [mesh(primitive, size, material)], children)


# --- materials --------------------------------------------------------------------------------

MAT = "materials/tuning/"


def materials(car_count):
    write(MAT + "car_paint.json", {"shader": "standard", "color": "#FFFFFF",
                                   "colors": {"_DiffuseColor": BODY_COLORS[0]},
                                   "floats": {"_ReflectionStrength": 0.5}})
    write(MAT + "glass.json", {"shader": "standard", "color": WINDOW_COLORS[0]})
    write(MAT + "carbon.json", {"shader": "standard", "color": "#26282B",
                                "floats": {"_ReflectionStrength": 0.3}})
    write(MAT + "chrome.json", {"shader": "standard", "color": "#D9DDE1",
                                "floats": {"_ReflectionStrength": 0.9}})
    write(MAT + "speaker.json", {"shader": "standard", "color": "#101010"})
    write(MAT + "speaker_cone.json", {"shader": "standard", "color": "#5A5F66",
                                      "floats": {"_ReflectionStrength": 0.4}})
    write(MAT + "headlamp.json", {"shader": "standard", "color": "#FFFFFF",
                                  "emission": "#FFF6DC"})
    write(MAT + "taillamp.json", {"shader": "standard", "color": "#B00020",
                                  "emission": "#7A0012"})
    write(MAT + "plate.json", {"shader": "standard", "color": "#F5F5F0"})
    for i in range(car_count):
        # Rim and glow materials are the car's own: painting them reaches every rim or tube
        # of that car and of no other.
        write(MAT + "rim_%d.json" % i, {"shader": "standard", "color": WHEEL_COLORS[0],
                                        "floats": {"_ReflectionStrength": 0.7}})
        write(MAT + "neon_glow_%d.json" % i, {"shader": "standard",
                                              "color": NEON_GLOW_COLORS[0],
                                              "emission": "#202020"})


# --- one car's kit ----------------------------------------------------------------------------


def find_parts(template):
    parts = {}

    def walk(n):
        for c in n.get("children", []):
            for comp in c.get("components", []):
                if comp.get("type") == "MeshRenderer":
                    parts[c["name"]] = (c.get("position", [0, 0, 0]), comp.get("size", [1, 1, 1]))
            walk(c)

    walk(template)
    return parts


def rim_design(k, mat):
    """Rim k: its mesh (generate_car_models.py builds the ten designs, unit diameter, axle
    along x) in this car's rim paint."""
    return {"type": "MeshRenderer", "mesh": "models/cars/rims/rim_%d.obj" % k, "materials": [mat]}


def rim_prefab(car, design):
    return "prefabs/parts/rims/car%d_rim%d.json" % (car, design)


def kit(index, template):
    parts = find_parts(template)
    cp, cs = parts["Chassis"]
    cabin_name = next(n for n in ("Cabin", "Box", "Windscreen") if n in parts)
    kp, ks = parts[cabin_name]
    wheels = {n: parts[n] for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")}
    paint = MAT + "car_paint.json"
    carbon = MAT + "carbon.json"
    chrome = MAT + "chrome.json"
    glow = MAT + "neon_glow_%d.json" % index
    rim = MAT + "rim_%d.json" % index

    hw = cs[0] / 2 + 0.02                  # half width of the shell
    bottom = cp[1] - cs[1] / 2
    top = cp[1] + cs[1] / 2 + 0.02
    front = cp[2] + cs[2] / 2 + 0.02
    rear = cp[2] - cs[2] / 2 - 0.02
    cab_front = min(kp[2] + ks[2] / 2, front - 0.5)
    cab_rear = max(kp[2] - ks[2] / 2, rear + 0.45)
    cab_top = kp[1] + ks[1] / 2

    def painted(name, primitive, position, size, rotation=None):
        return node(name, position, rotation, [
            mesh(primitive, size, paint),
            {"type": "BodyColorLoader", "carID": index, "Colors": BODY_COLORS, "bodyIndex": 0},
            {"type": "PatternTextureLoader", "carID": index, "texture": WRAPS, "bodyIndex": 0}])

    # Hinged parts: entry order is the part number of every door button.
    door_len = min(1.1, max(0.7, cab_front - cab_rear) * 0.55)
    door_h = cs[1] * 0.9
    hood_len = front - cab_front
    boot_len = cab_rear - rear
    hinged = [
        node("DoorL", [-hw - 0.02, cp[1], cab_front], children=[
            painted("Panel", "box", [0, 0, -door_len / 2], [0.04, door_h, door_len])]),
        node("DoorR", [hw + 0.02, cp[1], cab_front], children=[
            painted("Panel", "box", [0, 0, -door_len / 2], [0.04, door_h, door_len])]),
        node("Hood", [0, top + 0.015, cab_front], children=[
            painted("Panel", "box", [0, 0, hood_len / 2], [cs[0] * 0.92, 0.03, hood_len])]),
        # A raised boot lid: the boot below it holds the subwoofers.
        node("Boot", [0, top, cab_rear], children=[
            painted("Panel", "box", [0, 0.13, -boot_len / 2], [cs[0] * 0.92, 0.26, boot_len])]),
        node("FuelFlap", [hw + 0.01, cp[1] + cs[1] * 0.2, rear + 0.55], children=[
            painted("Panel", "box", [0, 0, 0.09], [0.02, 0.14, 0.18])]),
        node("Sunroof", [0, cab_top + 0.015, kp[2] + ks[2] * 0.1], children=[
            shape("Panel", "box", [0, 0, -ks[2] * 0.15], [ks[0] * 0.5, 0.02, ks[2] * 0.3],
                  MAT + "glass.json")]),
    ]
    open_close = {"type": "OpenCloseObjects", "objectsToControl": [
        {"obj": "@Shell/DoorL", "maxAngle": 70, "rotationSpeed": 90},
        {"obj": "@Shell/DoorR", "maxAngle": 290, "rotationSpeed": 90},
        {"obj": "@Shell/Hood", "maxAngle": 310, "rotationSpeed": 60, "useXRotation": True},
        {"obj": "@Shell/Boot", "maxAngle": 55, "rotationSpeed": 60, "useXRotation": True},
        {"obj": "@Shell/FuelFlap", "maxAngle": 280, "rotationSpeed": 120},
        {"obj": "@Shell/Sunroof", "maxAngle": 16, "rotationSpeed": 20, "useXRotation": True},
    ]}
    shell = node("Shell", children=[
        painted("Paint", "box", cp, [cs[0] + 0.04, cs[1] + 0.04, cs[2] + 0.04])] + hinged)

    # Windows: slabs just outside the cabin, each with its own tint applier.
    gx, gy, gz = ks[0] / 2 + 0.015, kp[1] + ks[1] * 0.1, ks[1] * 0.7
    glass_parts = [("Windscreen", [0, gy, kp[2] + ks[2] / 2 + 0.015], [ks[0] * 0.9, gz, 0.02])]
    if cabin_name != "Windscreen":
        glass_parts += [
            ("RearWindow", [0, gy, kp[2] - ks[2] / 2 - 0.015], [ks[0] * 0.9, gz, 0.02]),
            ("SideL", [-gx, gy, kp[2]], [0.02, gz, ks[2] * 0.8]),
            ("SideR", [gx, gy, kp[2]], [0.02, gz, ks[2] * 0.8])]
    glass = node("Glass", children=[
        node(n, p, None, [mesh("box", s, MAT + "glass.json"),
                          {"type": "WindowsColorLoader", "carID": index,
                           "Colors": WINDOW_COLORS, "windowsIndex": 0}])
        for n, p, s in glass_parts])

    # Rims: ten groups, one rim on the outer face of each wheel. Each design is its own small
    # prefab (unit diameter, scaled to the wheel) painted with this car's rim material.
    rim_groups = []
    for k in range(10):
        write(rim_prefab(index, k), node("Rim", children=[node("Face", None, None,
                                                              [rim_design(k, rim)])]))
        members = []
        for wn, (wp, wsz) in wheels.items():
            side = -1 if wp[0] < 0 else 1
            members.append({"prefab": rim_prefab(index, k), "name": wn,
                            "position": r3([wp[0] + side * (wsz[0] / 2 + 0.01), wp[1], wp[2]]),
                            "scale": round(wsz[1], 4), "active": k == 0})
        rim_groups.append(node("Rim%d" % k, children=members))
    rims = node("Rims", children=rim_groups)

    # Spoilers (0 is none).
    deck = top + 0.26
    sp_z = rear + 0.15
    spoilers = node("Spoilers", children=[
        node("Spoiler1", active=False, children=[
            shape("Lip", "box", [0, deck + 0.04, sp_z], [cs[0] * 0.9, 0.08, 0.25], carbon,
                  rotation=[-12, 0, 0])]),
        node("Spoiler2", active=False, children=[
            shape("PostL", "box", [-cs[0] * 0.3, deck + 0.1, sp_z], [0.05, 0.2, 0.08], carbon),
            shape("PostR", "box", [cs[0] * 0.3, deck + 0.1, sp_z], [0.05, 0.2, 0.08], carbon),
            shape("Wing", "box", [0, deck + 0.21, sp_z - 0.02], [cs[0] * 0.95, 0.04, 0.3],
                  carbon, rotation=[-6, 0, 0])]),
        node("Spoiler3", active=False, children=[
            shape("PostL", "box", [-cs[0] * 0.25, deck + 0.2, sp_z], [0.05, 0.4, 0.1], carbon),
            shape("PostR", "box", [cs[0] * 0.25, deck + 0.2, sp_z], [0.05, 0.4, 0.1], carbon),
            shape("Wing", "box", [0, deck + 0.42, sp_z - 0.05], [cs[0] * 1.1, 0.05, 0.42],
                  carbon, rotation=[-10, 0, 0]),
            shape("PlateL", "box", [-cs[0] * 0.55, deck + 0.38, sp_z - 0.05], [0.02, 0.22, 0.5],
                  carbon),
            shape("PlateR", "box", [cs[0] * 0.55, deck + 0.38, sp_z - 0.05], [0.02, 0.22, 0.5],
                  carbon)])])

    # Exhausts: tips out of the back (cylinders turned to point backwards).
    ey = bottom + 0.08
    ez = rear - 0.06

    def pipe(name, x, radius=0.045, length=0.22, y=ey, z=ez, rotation=(90, 0, 0)):
        return shape(name, "cylinder", [x, y, z], [radius * 2, length, radius * 2], chrome,
                     rotation=list(rotation))

    q = cs[0] * 0.3
    exhausts = [
        [pipe("Tip", q)],
        [pipe("TipL", -q), pipe("TipR", q)],
        [pipe("TipL1", -q - 0.06), pipe("TipL2", -q + 0.06), pipe("TipR1", q - 0.06),
         pipe("TipR2", q + 0.06)],
        [pipe("Tip", q, radius=0.08, length=0.28)],
        [pipe("TipL", -0.07, radius=0.05), pipe("TipR", 0.07, radius=0.05)],
        [pipe("SideL", -hw - 0.05, radius=0.04, length=1.2, z=cp[2] - 0.2,
              rotation=(90, 0, 0)),
         pipe("SideR", hw + 0.05, radius=0.04, length=1.2, z=cp[2] - 0.2, rotation=(90, 0, 0))],
        [pipe("StackL", -cs[0] * 0.35, radius=0.05, length=0.7, y=top + 0.3, z=cab_rear - 0.1,
              rotation=(0, 0, 0)),
         pipe("StackR", cs[0] * 0.35, radius=0.05, length=0.7, y=top + 0.3, z=cab_rear - 0.1,
              rotation=(0, 0, 0))],
    ]
    egzoz = node("Exhausts", children=[
        node("Egzoz%d" % i, active=(i == 0), children=c) for i, c in enumerate(exhausts)])

    # Neon sets (0 is none): glowing tubes under the car and the lights they throw.
    ny = bottom - 0.03
    nl = cs[2] * 0.8
    light_colors = ["#00B0FF", "#FF4081", "#76FF03", "#D500F9", "#18FFFF", "#FF9100"]

    def tube(name, position, size, rotation=None):
        return shape(name, "box", position, size, glow, rotation=rotation)

    def glow_light(name, position, color):
        return node(name, position, None, [{"type": "Light", "lightType": 1, "color": color,
                                            "intensity": 2.0, "range": 2.5}])

    wp_all = [w[0] for w in wheels.values()]
    neon_sets = [
        [tube("L", [-hw + 0.1, ny, cp[2]], [0.04, 0.03, nl]),
         tube("R", [hw - 0.1, ny, cp[2]], [0.04, 0.03, nl])],
        [tube("Front", [0, ny, front - 0.15], [cs[0] * 0.8, 0.03, 0.04]),
         tube("Rear", [0, ny, rear + 0.15], [cs[0] * 0.8, 0.03, 0.04])],
        [tube("L", [-hw + 0.1, ny, cp[2]], [0.04, 0.03, nl]),
         tube("R", [hw - 0.1, ny, cp[2]], [0.04, 0.03, nl]),
         tube("Front", [0, ny, front - 0.15], [cs[0] * 0.8, 0.03, 0.04]),
         tube("Rear", [0, ny, rear + 0.15], [cs[0] * 0.8, 0.03, 0.04])],
        [tube("Pod%d" % i, [p[0] * 0.75, ny, p[2]], [0.12, 0.04, 0.12])
         for i, p in enumerate(wp_all)],
        [tube("A", [0, ny, cp[2]], [0.04, 0.03, nl * 1.05], rotation=[0, 22, 0]),
         tube("B", [0, ny, cp[2]], [0.04, 0.03, nl * 1.05], rotation=[0, -22, 0])],
        [tube("L", [-hw * 0.6, ny, cp[2]], [0.03, 0.03, nl]),
         tube("C", [0, ny, cp[2]], [0.03, 0.03, nl]),
         tube("R", [hw * 0.6, ny, cp[2]], [0.03, 0.03, nl])],
    ]
    neons = []
    for i, tubes in enumerate(neon_sets):
        lights = [glow_light("Glow%d" % j, [x, ny - 0.05, z], light_colors[i])
                  for j, (x, z) in enumerate([(-hw * 0.5, cp[2] + nl * 0.3),
                                               (hw * 0.5, cp[2] - nl * 0.3)])]
        neons.append(node("Neon%d" % (i + 1), active=False, children=tubes + lights))
    neon_root = node("Neons", children=neons)
    neon_glow = node("NeonGlow", tag="Neon", components=[
        {"type": "NeonColorLoader", "Colors": NEON_GLOW_COLORS, "mat": glow,
         "CarID": str(index)}])

    # Body kits: seven groups, kit 0 the stock grille.
    sk_y = bottom + 0.04
    kits = [
        [shape("Grille", "box", [0, cp[1] - 0.05, front + 0.01], [cs[0] * 0.5, 0.14, 0.02],
               carbon)],
        [shape("Splitter", "box", [0, bottom + 0.02, front + 0.06], [cs[0] * 1.02, 0.03, 0.16],
               carbon),
         shape("SkirtL", "box", [-hw - 0.03, sk_y, cp[2]], [0.06, 0.08, cs[2] * 0.5], carbon),
         shape("SkirtR", "box", [hw + 0.03, sk_y, cp[2]], [0.06, 0.08, cs[2] * 0.5], carbon)],
        [shape("Arch%d" % i, "box", [p[0] + (0.1 if p[0] > 0 else -0.1), p[1] + w[1] * 0.45,
                                     p[2]], [0.16, 0.1, w[1] * 1.15], carbon)
         for i, (p, w) in enumerate(wheels.values())],
        [shape("Diffuser", "box", [0, bottom + 0.05, rear - 0.05], [cs[0] * 0.8, 0.1, 0.14],
               carbon)] +
        [shape("Fin%d" % i, "box", [(i - 2) * cs[0] * 0.16, bottom + 0.05, rear - 0.1],
               [0.02, 0.12, 0.2], carbon) for i in range(5)] +
        [shape("SkirtL", "box", [-hw - 0.03, sk_y, cp[2]], [0.06, 0.08, cs[2] * 0.5], carbon),
         shape("SkirtR", "box", [hw + 0.03, sk_y, cp[2]], [0.06, 0.08, cs[2] * 0.5], carbon)],
        [shape("HoodScoop", "box", [0, top + 0.1, (front + cab_front) / 2],
               [cs[0] * 0.3, 0.12, hood_len * 0.4], carbon),
         shape("RoofScoop", "box", [0, cab_top + 0.07, kp[2] + ks[2] * 0.2],
               [ks[0] * 0.3, 0.1, ks[2] * 0.3], carbon)],
        [shape("BarTop", "cylinder", [0, cp[1] + 0.15, front + 0.2], [0.06, cs[0] * 0.85, 0.06],
               chrome, rotation=[0, 0, 90]),
         shape("BarLow", "cylinder", [0, bottom + 0.05, front + 0.2],
               [0.06, cs[0] * 0.85, 0.06], chrome, rotation=[0, 0, 90]),
         shape("UprightL", "cylinder", [-cs[0] * 0.25, cp[1], front + 0.2],
               [0.05, cs[1] + 0.2, 0.05], chrome),
         shape("UprightR", "cylinder", [cs[0] * 0.25, cp[1], front + 0.2],
               [0.05, cs[1] + 0.2, 0.05], chrome)],
        [shape("Splitter", "box", [0, bottom + 0.02, front + 0.08], [cs[0] * 1.06, 0.03, 0.2],
               carbon),
         shape("SkirtL", "box", [-hw - 0.04, sk_y, cp[2]], [0.08, 0.1, cs[2] * 0.55], carbon),
         shape("SkirtR", "box", [hw + 0.04, sk_y, cp[2]], [0.08, 0.1, cs[2] * 0.55], carbon),
         shape("Diffuser", "box", [0, bottom + 0.05, rear - 0.05], [cs[0] * 0.85, 0.1, 0.16],
               carbon),
         shape("CanardL", "box", [-hw + 0.05, cp[1] - 0.05, front + 0.03], [0.2, 0.02, 0.12],
               carbon, rotation=[0, 0, 15]),
         shape("CanardR", "box", [hw - 0.05, cp[1] - 0.05, front + 0.03], [0.2, 0.02, 0.12],
               carbon, rotation=[0, 0, -15])],
    ]
    kit_root = node("Kits", children=[
        node("Kit%d" % i, active=(i == 0), children=c) for i, c in enumerate(kits)])

    # Subwoofers: in the boot under the raised lid.
    bz = (cab_rear + rear) / 2
    by = top + 0.1

    def sub(name, x, z, size=0.2):
        return node(name, [x, by, z], None, [mesh("box", [size, size, 0.12], MAT + "speaker.json")],
                    [node("Cone", [0, 0, 0.065], [90, 0, 0],
                          [mesh("cylinder", [size * 0.8, 0.02, size * 0.8],
                                MAT + "speaker_cone.json"),
                           # The cone pumps out along its axis with the garage music's bass.
                           {"type": "MusicBassMotion", "bassThreshold": 0.3, "maxScale": 3,
                            "minScale": 1, "scaleSpeed": 10, "scaleOnX": False,
                            "scaleOnZ": False}])])

    subs = [
        [sub("Sub", 0, bz)],
        [sub("SubL", -0.3, bz), sub("SubR", 0.3, bz)],
        [sub("Sub%d" % i, x, bz, 0.18) for i, x in enumerate([-0.6, -0.2, 0.2, 0.6])],
        [sub("Sub", -0.25, bz, 0.22),
         shape("Amp", "box", [0.35, top + 0.04, bz], [0.4, 0.06, 0.25], chrome)],
    ]
    sub_root = node("Subwoofers", children=[
        node("Sub%d" % i, active=(i == 0), children=c) for i, c in enumerate(subs)])

    # Head and tail lights.
    lamp_y = cp[1] + cs[1] * 0.15
    lights = node("Lights", children=[
        shape("LampL", "box", [-hw * 0.7, lamp_y, front + 0.005], [0.28, 0.1, 0.02],
              MAT + "headlamp.json"),
        shape("LampR", "box", [hw * 0.7, lamp_y, front + 0.005], [0.28, 0.1, 0.02],
              MAT + "headlamp.json"),
        shape("TailL", "box", [-hw * 0.7, lamp_y, rear - 0.005], [0.3, 0.08, 0.02],
              MAT + "taillamp.json"),
        shape("TailR", "box", [hw * 0.7, lamp_y, rear - 0.005], [0.3, 0.08, 0.02],
              MAT + "taillamp.json"),
        node("HeadL", [-hw * 0.7, lamp_y, front + 0.05], None,
             [{"type": "Light", "lightType": 2, "color": LIGHT_COLORS[0], "intensity": 3.0,
               "range": 18, "spotAngle": 50}]),
        node("HeadR", [hw * 0.7, lamp_y, front + 0.05], None,
             [{"type": "Light", "lightType": 2, "color": LIGHT_COLORS[0], "intensity": 3.0,
               "range": 18, "spotAngle": 50}]),
    ])

    # Plates: a white plate with the car's plate text.
    def plate(name, z, yaw):
        return node(name, [0, cp[1] - cs[1] * 0.2, z], [0, yaw, 0],
                    [mesh("box", [0.52, 0.12, 0.01], MAT + "plate.json")],
                    [node("Text", [0, 0, 0.01], None, [
                        {"type": "Text", "text": DEFAULT_PLATE, "fontSize": 14,
                         "color": "#111111", "bold": True}])])

    # On the bumper's face where the car has one in front, never buried in it.
    plate_front = front + 0.01
    if "Bumper" in parts:
        bp, bs = parts["Bumper"]
        plate_front = max(plate_front, bp[2] + bs[2] / 2 + 0.01)
    plates = node("Plates", children=[plate("Front", plate_front, 0),
                                      plate("Back", rear - 0.01, 180)])

    def refs(prefix, names):
        return ["@%s/%s" % (prefix, n) for n in names]

    wheel_names = list(wheels)
    comps = [
        dict({"type": "T_Rings", "carID": index},
             **{"Wheel_%d" % k: refs("Rims/Rim%d" % k, wheel_names) for k in range(10)}),
        {"type": "RimMount"},
        {"type": "Car_Spoiler", "carID": index,
         "Spoilers": [None] + ["@Spoilers/Spoiler%d" % i for i in range(1, 4)]},
        {"type": "Egzoz_Tuning", "carID": index,
         "Egzozs": ["@Exhausts/Egzoz%d" % i for i in range(7)]},
        {"type": "Neons_Tuning", "carID": index,
         "Neons": [None] + ["@Neons/Neon%d" % i for i in range(1, 7)]},
        dict({"type": "Ekparca_Tuning", "carID": index},
             **{"EkParca%d" % (k + 1): ["@Kits/Kit%d" % k] for k in range(7)}),
        dict({"type": "Subwoofer_Tuning", "carID": index},
             **{"Subwoofer%d" % (k + 1): ["@Subwoofers/Sub%d" % k] for k in range(4)}),
        {"type": "WheelColorLoader", "carID": index, "wheelColors": WHEEL_COLORS,
         "wheelMaterial": [rim]},
        {"type": "LightColorLoader", "carID": index, "Colors": LIGHT_COLORS,
         "lights": ["@Lights/HeadL", "@Lights/HeadR"]},
        {"type": "PlateLaoder", "carID": index,
         "plateText": ["@Plates/Front/Text", "@Plates/Back/Text"]},
        open_close,
    ]
    return node("Tuning", components=comps,
                children=[shell, glass, rims, spoilers, egzoz, neon_root, neon_glow, kit_root,
                          sub_root, lights, plates])


# --- the shop interface -----------------------------------------------------------------------


def rect(anchor_min, anchor_max, pivot, offset, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
            "pivot": pivot, "offset": offset, "size": size}


# The tuning panels stand in the strip on the left that the garage camera's customise focus
# leaves free (the car sits from about a quarter of the width on a 4:3 screen, a third on
# 16:9), so they are narrow: four tiles a row.
PANEL_SIZE = [460, 710]
PANEL_COLUMNS = 4
TILE = 100
TILE_PITCH = [108, 140]


def side_rect(size):
    return rect([0, 0.5], [0, 0.5], [0, 0.5], [30, -10], size)


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def say(text):
    """The label's translation: its text is a key of assets/data/word_table.json."""
    return [{"type": "Say", "defaultText": text}] if text else []


def label(name, text, anchor, offset, size, font=30, bold=False, color="#FFFFFF",
          translated=True):
    return node(name, components=[
        rect(anchor, anchor, [0.5, 0.5], offset, size),
        {"type": "Text", "text": text, "fontSize": font, "alignment": 1, "bold": bold,
         "color": color}] + (say(text) if translated else []))


def button(name, text, anchor, offset, size, on_click, color="#2C3E50", font=30,
           children=None, extra=None):
    comps = [rect(anchor, anchor, [0.5, 0.5], offset, size),
             {"type": "Image", "color": color, "cornerRadius": 10},
             {"type": "Button", "onClick": on_click}]
    if text is not None:
        comps.append({"type": "Text", "text": text, "fontSize": font, "alignment": 1,
                      "bold": True, "color": "#FFFFFF"})
        comps += say(text)
    comps += extra or []
    return node(name, components=comps, children=children)


def item_name(text):
    """An item's name in the band along the top of its tile, drawn over the lock shade;
    small enough that the longest names fit the tile on one line, or two at most. Item names
    are data and stay as they are in every language."""
    return label("Name", text, [0.5, 1], [0, -20], [96, 36], font=15, bold=True,
                 translated=False)


def price_label():
    """An item's price; it turns the short-of-money colour while the wallet cannot pay it."""
    price = label("Price", "", [0.5, 0], [0, -18], [TILE + 4, 30], font=20)
    price["components"].append({"type": "ShortOfMoneyMark"})
    return price


def badge(name, text, color):
    """Drawn over the price of an item the car owns (or has fitted), so the tile says so
    instead of asking for money again. The panel shows at most one of the two per tile."""
    return node(name, active=False, components=[
        rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, -18], [TILE + 4, 30]),
        {"type": "Image", "color": color, "cornerRadius": 8, "raycastTarget": False},
        {"type": "Text", "text": text, "fontSize": 18, "alignment": 1, "bold": True,
         "color": "#FFFFFF"}] + say(text))


def call(target, op, arg=None):
    c = {"target": target, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


def swatch_color(hexcolor):
    return hexcolor[:7]


def family_panel(word, stem, component, select, back, names):
    prices = PRICES[word]
    count = len(prices)
    panel_path = "@Panels/%sPanel" % word
    swatches = {"BodyColor": BODY_COLORS, "WheelColor": WHEEL_COLORS,
                "WindowsColor": WINDOW_COLORS, "LightColor": LIGHT_COLORS}.get(word)
    items = []
    for i in range(count):
        col, row = i % PANEL_COLUMNS, i // PANEL_COLUMNS
        offset = [round((col - (PANEL_COLUMNS - 1) / 2) * TILE_PITCH[0]),
                  PANEL_SIZE[1] // 2 - 140 - row * TILE_PITCH[1]]
        # The lock icon sits low in the tile so the item's name stays readable above it.
        children = [
            price_label(),
            badge("Owned", "OWNED", "#34495E"),
            badge("Fitted", "FITTED", "#27AE60"),
            node("Lock", components=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                     {"type": "Image", "color": "#000000B0",
                                      "cornerRadius": 10, "raycastTarget": False}],
                 children=[node("Icon", components=[
                     rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -12], [60, 60]),
                     {"type": "Image", "color": "#FFFFFFE6", "texture": "textures/lock_icon.png",
                      "raycastTarget": False}])]),
        ]
        if swatches:
            color = swatch_color(swatches[i])
        elif word == "PatternTexture" and i > 0:
            color = "#FFFFFF"
        else:
            color = "#34495E"
            children.append(item_name(names[i]))
        extra = []
        if word == "PatternTexture":
            children.insert(0, node("Swatch", components=[
                rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-16, -16]),
                {"type": "Image", "color": "#FFFFFF" if i else "#7F8C8D",
                 **({"texture": WRAPS[i]} if WRAPS[i] else {}), "raycastTarget": False}]))
        items.append(button("Item%d" % i, None, [0.5, 0.5], offset, [TILE, TILE],
                             [call(panel_path, "%s.%s" % (component, select), i)], color=color,
                             children=children))
    panel_children = [
        label("Title", title_of(word), [0.5, 1], [0, -40], [420, 60], font=34, bold=True),
        node("Items", components=[fill()], children=items),
        button("Back", "BACK", [0.5, 0], [0, 45], [220, 70],
               [call(panel_path, "%s.%s" % (component, back)),
                call("@Switches/Menu", "PanelSwitch.Show"),
                call(panel_path, "PanelSwitch.Hide")], color="#7F8C8D"),
    ]
    comps = [side_rect(PANEL_SIZE),
             {"type": "Image", "color": "#141A22", "cornerRadius": 16},
             {"type": component}, {"type": "PanelSwitch"}]
    if word == "BodyColor":
        panel_children.append(reflection_panel())
        comps[2] = {"type": component, "reflectionsliderPanel": panel_path + "/ReflectionPanel",
                    "reflectionSlider": panel_path + "/ReflectionPanel/Slider"}
    return node("%sPanel" % word, active=False, components=comps, children=panel_children)


def reflection_panel():
    return node("ReflectionPanel", components=[
        # Between the last row's prices and the back button, clear of both.
        rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 105], [420, 70]),
        {"type": "Image", "color": "#1F2833", "cornerRadius": 10}], children=[
        label("Label", "REFLECTION", [0, 0.5], [90, 0], [160, 50], font=22),
        node("Slider", components=[
            rect([0, 0.5], [0, 0.5], [0, 0.5], [180, 0], [220, 36]),
            {"type": "Image", "color": "#45A29E"},
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
             "onValueChanged": [call("@Panels/BodyColorPanel",
                                     "T_Body_Color_Selection.reflectionSliderButton")]}])])


def title_of(word):
    return {"Spoiler": "SPOILERS", "Wheel": "RIMS", "Neon": "NEON", "BodyColor": "PAINT",
            "WheelColor": "RIM COLOUR", "WindowsColor": "WINDOW TINT",
            "LightColor": "LIGHT COLOUR", "PatternTexture": "WRAPS", "Egzoz": "EGZOZ",
            "Subwoofer": "SOUND SYSTEM", "EkParca": "ACCESSORY"}[word]


def shop_ui():
    shop = {"type": "T_Shop", "shopWindow": "@ConfirmWindow",
            "shopWindowItem": "@ConfirmWindow/Item",
            "reflectionsliderPanel": "@Panels/BodyColorPanel/ReflectionPanel",
            "showbuycoinWindow": "@/Canvas/NotEnoughMoney"}
    for word, stem, component, select, back, names in FAMILIES:
        base = "@Panels/%sPanel/Items/Item%%d" % word
        count = len(PRICES[word])
        shop[stem + "Price"] = PRICES[word]
        shop[stem + "Locks"] = [base % i + "/Lock" for i in range(count)]
        shop[stem + "PriceTexts"] = [base % i + "/Price" for i in range(count)]
        if word == "Subwoofer":
            shop["carSubwooferCount"] = SUBWOOFER_COUNT
            shop["SubwooferButtons"] = [base % i for i in range(count)]
        if word == "EkParca":
            shop["carEkParcaCount"] = EKPARCA_COUNT
            shop["EkParcaButtons"] = [base % i for i in range(count)]

    menu_buttons = []
    entries = [(w, title_of(w)) for w, *_ in FAMILIES] + [("Plate", "PLATE"),
                                                           ("NeonColor", "NEON GLOW")]
    for i, (word, title) in enumerate(entries):
        menu_buttons.append(button(
            word + "Button", title, [0.5, 1], [0, -96 - i * 46], [320, 42],
            [call("@Panels/%sPanel" % word, "PanelSwitch.Show"),
             call("@Switches/Menu", "PanelSwitch.Hide"),
             # The camera turns to the side of the car this panel changes (the views are
             # listed in the menu's order on the garage camera's PartViews).
             call("@/Main Camera", "PartViews.ShowView", i)], font=26))
    menu_buttons.append(button("CloseButton", "CLOSE", [0.5, 0], [0, 44], [320, 60],
                               [call("@Switches/Menu", "PanelSwitch.Hide"),
                                call("@Switches/Garage", "PanelSwitch.Show"),
                                call("@Switches/AdMoney", "PanelSwitch.Show"),
                                call("@Switches/LevelSelect", "PanelSwitch.Show"),
                                call("@Switches/MiniGame", "PanelSwitch.Show"),
                                call("@/Main Camera", "SmoothOrbitCam.selectmenuFocus")],
                               color="#7F8C8D"))
    menu = node("Menu", active=False, components=[
        rect([0, 1], [0, 1], [0, 1], [30, -180], [380, 760]),
        {"type": "Image", "color": "#141A22", "cornerRadius": 16}],
        children=[label("Title", "TUNING", [0.5, 1], [0, -36], [340, 50], font=40,
                        bold=True)] + menu_buttons)

    panels = [family_panel(*f) for f in FAMILIES]
    panels.append(node("PlatePanel", active=False, components=[
        side_rect([PANEL_SIZE[0], 360]),
        {"type": "Image", "color": "#141A22", "cornerRadius": 16}, {"type": "PanelSwitch"}],
        children=[
            label("Title", "PLATE", [0.5, 1], [0, -40], [420, 60], font=34, bold=True),
            node("PlateInput", components=[
                rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 20], [400, 80]),
                {"type": "Image", "color": "#F5F5F0", "cornerRadius": 8},
                {"type": "InputField", "placeholder": "34 TR 053", "characterLimit": 10}]),
            button("Back", "BACK", [0.5, 0], [0, 50], [260, 80],
                   [call("@Switches/Menu", "PanelSwitch.Show"),
                    call("@Panels/PlatePanel", "PanelSwitch.Hide")], color="#7F8C8D")]))
    glow_buttons = [button("Color%d" % i, None, [0.5, 0.5],
                           [-135 + (i % 4) * 90, 55 - (i // 4) * 85], [70, 70],
                           # The glow is stored under "CarID": the garage writes the
                           # car on show there first, so the glow follows that car.
                           [call("@/GarageMenu", "MainMenu.WriteShownCarId"),
                            call("@Panels/NeonColorPanel", "NeonColorPicker.SetColor", i)],
                           color=c) for i, c in enumerate(NEON_GLOW_COLORS)]
    panels.append(node("NeonColorPanel", active=False, components=[
        side_rect([PANEL_SIZE[0], 400]),
        {"type": "Image", "color": "#141A22", "cornerRadius": 16},
        {"type": "NeonColorPicker", "Colors": NEON_GLOW_COLORS}, {"type": "PanelSwitch"}],
        children=[label("Title", "NEON GLOW", [0.5, 1], [0, -40], [420, 60], font=34,
                        bold=True)] + glow_buttons + [
            button("Back", "BACK", [0.5, 0], [0, 50], [260, 80],
                   [call("@Switches/Menu", "PanelSwitch.Show"),
                    call("@Panels/NeonColorPanel", "PanelSwitch.Hide")], color="#7F8C8D")]))

    # In the panel strip, over the lower half of the family panel, so the item just fitted as
    # a preview stays in view (undimmed) beside it while the player decides.
    confirm_size = [PANEL_SIZE[0], 300]
    confirm_y = -10 - PANEL_SIZE[1] // 2 + confirm_size[1] // 2
    confirm = node("ConfirmWindow", active=False, components=[
        rect([0, 0.5], [0, 0.5], [0, 0.5], [30, confirm_y], confirm_size),
        {"type": "Image", "modal": True, "dimBehind": False, "color": "#0B0C10",
         "cornerRadius": 16}], children=[
        label("Title", "Buy this item?", [0.5, 1], [0, -45], [420, 50], font=34, bold=True),
        # Item names are data: shown as written, never looked up in the word table.
        label("Item", "", [0.5, 0.5], [0, 20], [430, 50], font=30, color="#F5C542",
              translated=False),
        button("BuyButton", "BUY", [0.5, 0], [-105, 60], [190, 76],
               [call("@", "T_Shop.BuyItem")], color="#27AE60"),
        button("CancelButton", "CANCEL", [0.5, 0], [105, 60], [190, 76],
               [call("@", "T_Shop.ShowWindow", False)], color="#7F8C8D")])

    door_parts = ["Door L", "Door R", "Hood", "Boot", "Fuel flap", "Sunroof"]
    doors = node("DoorPanel", components=[
        rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -30], [1000, 80]),
        {"type": "Open_DoorAndKaput_Button", "DoorGameObjcet": "@DoorPanel/Row",
         "Button": "@DoorPanel/Toggle/Arrow"}], children=[
        button("Toggle", None, [0, 0.5], [40, 0], [70, 70],
               [call("@DoorPanel", "Open_DoorAndKaput_Button.DoorGameOBjcetOpenclose")],
               children=[node("Arrow", components=[
                   rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-20, -20]),
                   {"type": "Image", "texture": "textures/arrow.png", "raycastTarget": False}])]),
        # Authored closed, as the toggle starts: the row is not drawn for the frames before
        # the toggle finds the car's doors.
        node("Row", active=False, components=[rect([0, 0], [1, 1], [0.5, 0.5], [40, 0], [-80, 0])],
             children=[button("Part%d" % i, t, [0, 0.5], [70 + i * 128, 0], [120, 60],
                              [call("@DoorPanel", "Open_DoorAndKaput_Button.ToggleObject", i)],
                              font=22) for i, t in enumerate(door_parts)] +
             [button("All", "All", [0, 0.5], [70 + 6 * 128, 0], [120, 60],
                     [call("@", "T_Shop.DoorALLOpenClose")], color="#8E44AD", font=22)])])

    switches = node("Switches", children=[
        node("Menu", components=[{"type": "PanelSwitch", "target": "@Menu"}]),
        node("Garage", components=[{"type": "PanelSwitch",
                                    "target": "@/Canvas/SelectCarPanel"}]),
        # The ad money button stands where the tuning panels do: away while they are up.
        node("AdMoney", components=[{"type": "PanelSwitch",
                                     "target": "@/Canvas/AdMoneyButton"}]),
        # The game-mode buttons stand over the car in the shop's views: away too.
        node("LevelSelect", components=[{"type": "PanelSwitch",
                                         "target": "@/Canvas/LevelSelect"}]),
        node("MiniGame", components=[{"type": "PanelSwitch",
                                      "target": "@/Canvas/MiniGameButton"}])])

    return node("TuningShop", components=[
        fill(), shop,
        {"type": "T_Plate_Text_Change", "inputField": "@Panels/PlatePanel/PlateInput"}],
        children=[switches, menu, node("Panels", components=[fill()], children=panels),
                  confirm, doors])


def main():
    global OUT
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=ASSETS,
                    help="assets folder to write into (default: the repository's assets/)")
    OUT = os.path.normpath(ap.parse_args().out)
    with open(os.path.join(ASSETS, "vehicles", "templates.json"), encoding="utf-8") as f:
        templates = json.load(f)["templates"]
    materials(len(templates))
    for i, path in enumerate(templates):
        with open(os.path.join(ASSETS, path), encoding="utf-8") as f:
            template = json.load(f)
        write("prefabs/parts/tuning_kit_%d.json" % i, kit(i, template))
    write("prefabs/ui/tuning_shop.json", shop_ui())


if __name__ == "__main__":
    main()
