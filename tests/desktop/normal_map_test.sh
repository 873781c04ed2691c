#!/usr/bin/env bash
# Normal and emissive maps in the real desktop build under Xvfb. A glTF board written here
# holds four quads facing the camera, the sun coming from the upper right: three carry a
# normal map of one raised dome (the second with its uvs mirrored left to right, the third
# on a node turned upside down), the fourth an emissive map lit on its left half only. At
# quality High each dome's sunward side (right and top) is the brighter, so it reads as
# raised whichever way its uvs and its node run; at Low the cheap shader leaves the normal
# map out and the dome is gone. The glow shows at both. Below them two box primitives take
# the dome from a material file: one through the box's own uvs, one projected from the world
# ("_WorldTiling").
# usage: normal_map_test.sh KERBSIDE_BINARY  (KERBSIDE_KEEP_SHOT=FILE.png keeps the High shot)
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the normal map test"
cp -r "$here/../fixtures/assets" "$work/assets"

python3 - "$work/assets" <<'PY'
import base64, json, math, os, struct, sys, zlib

root = sys.argv[1]

def png(size, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x, y)) for y in range(size))
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body)))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))

def dome(x, y):
    # A hemisphere in the middle of the picture: x right, y up the picture (rows go down).
    dx, dy = (x + 0.5 - 32) / 26, (32 - y - 0.5) / 26
    r = dx * dx + dy * dy
    n = (dx, dy, math.sqrt(1 - r)) if r < 1 else (0, 0, 1)
    return [round((c * 0.5 + 0.5) * 255) for c in n] + [255]

def glow(x, y):
    return [255, 255, 255, 255] if x < 32 else [0, 0, 0, 255]

uri = lambda kind, data: f"data:{kind};base64," + base64.b64encode(data).decode()
buf, views, accessors, meshes = b"", [], [], []

def add(values, fmt, kind, count):
    global buf
    data = struct.pack("<%d%s" % (len(values), fmt), *values)
    views.append({"buffer": 0, "byteOffset": len(buf), "byteLength": len(data)})
    accessors.append({"bufferView": len(views) - 1, "componentType": 5126 if fmt == "f" else 5123,
                      "count": count, "type": kind})
    buf += data + b"\0" * (-len(data) % 4)
    return len(accessors) - 1

# Game space: +X right, +Y up, the camera 3 m back along -Z. glTF's X is the game's -X.
def quad(cx, material, mirrored):
    h = 0.6
    corners = [(cx - h, -h), (cx + h, -h), (cx + h, h), (cx - h, h)]
    pos, uv = [], []
    for x, y in corners:
        u = (x - (cx - h)) / (2 * h)
        pos += [-x, y, 0.0]
        uv += [1 - u if mirrored else u, 1 - (y + h) / (2 * h)]
    p = add(pos, "f", "VEC3", 4)
    accessors[p]["min"] = [min(pos[0::3]), min(pos[1::3]), 0]
    accessors[p]["max"] = [max(pos[0::3]), max(pos[1::3]), 0]
    n = add([0.0, 0.0, -1.0] * 4, "f", "VEC3", 4)
    t = add(uv, "f", "VEC2", 4)
    i = add([0, 1, 2, 0, 2, 3], "H", "SCALAR", 6)
    meshes.append({"primitives": [{"attributes": {"POSITION": p, "NORMAL": n, "TEXCOORD_0": t},
                                   "indices": i, "material": material}]})
    return len(meshes) - 1

grey = {"baseColorFactor": [0.6, 0.6, 0.6, 1], "metallicFactor": 0, "roughnessFactor": 1}
model = {
    "asset": {"version": "2.0"},
    "scene": 0,
    "scenes": [{"nodes": [0, 1, 2, 3]}],
    "nodes": [{"name": "Bump", "mesh": quad(-2.1, 0, False)},
              {"name": "BumpMirrored", "mesh": quad(-0.7, 0, True)},
              {"name": "BumpTurned", "mesh": quad(0.0, 0, False),
               "translation": [-0.7, 0, 0], "rotation": [0, 0, 1, 0]},
              {"name": "Glow", "mesh": quad(2.1, 1, False)}],
    "materials": [{"name": "Dome", "pbrMetallicRoughness": grey, "normalTexture": {"index": 0}},
                  {"name": "Lamp", "pbrMetallicRoughness": dict(grey, baseColorFactor=[0, 0, 0, 1]),
                   "emissiveTexture": {"index": 1}, "emissiveFactor": [1, 0.8, 0.4]}],
    "textures": [{"source": 0}, {"source": 1}],
    "images": [{"uri": uri("image/png", png(64, dome))}, {"uri": uri("image/png", png(64, glow))}],
    "meshes": meshes,
    "bufferViews": views,
    "accessors": accessors,
    "buffers": [{"byteLength": len(buf), "uri": uri("application/octet-stream", buf)}],
}
os.makedirs(f"{root}/models", exist_ok=True)
json.dump(model, open(f"{root}/models/board.gltf", "w"))
os.makedirs(f"{root}/textures", exist_ok=True)
os.makedirs(f"{root}/materials", exist_ok=True)
open(f"{root}/textures/dome.png", "wb").write(png(64, dome))
for name, floats in (("dome", {}), ("dome_tiled", {"_WorldTiling": 2.0})):
    json.dump({"shader": "standard", "color": "#999999", "floats": floats,
               "textures": {"_BumpMap": "textures/dome.png"}},
              open(f"{root}/materials/{name}.json", "w"))
# One repeat of the tiled picture spans 2 m, so its dome sits at (1, -1).
box = lambda name, x, material: {
    "name": name, "position": [x, -1.0, 0],
    "components": [{"type": "MeshRenderer", "primitive": "box", "size": [1.2, 0.7, 0.02],
                    "materials": [material]}]}
scene = {"objects": [
    {"name": "Main Camera", "position": [0, 0, -3], "components": [{"type": "Camera"}]},
    {"name": "Sun", "rotation": [19.47, -45, 0], "components": [{"type": "Light", "lightType": 0}]},
    {"name": "Board", "model": "models/board.gltf"},
    box("BoxBump", -1.0, "materials/dome.json"),
    box("TiledBump", 1.0, "materials/dome_tiled.json")]}
json.dump(scene, open(f"{root}/scenes/Board.json", "w"))
build = json.load(open(f"{root}/scenes/build_list.json"))
build["scenes"].append({"name": "Board", "file": "scenes/Board.json"})
json.dump(build, open(f"{root}/scenes/build_list.json", "w"))
PY

for level in 0 2; do
  data="$work/data$level"
  printf 'set int Device_qualityLevel %s\n' "$level" >"$work/preset.txt"
  "$binary" --headless --assets "$work/assets" --data-dir "$data" --scene Board \
    --script "$work/preset.txt" >/dev/null 2>&1
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --assets "$work/assets" --data-dir "$data" --scene Board \
    --frames 3 --screenshot "$work/q$level.png" >/dev/null 2>&1
  [ -s "$work/q$level.png" ] || { echo "no screenshot written at quality $level"; exit 1; }
done
if [ -n "${KERBSIDE_KEEP_SHOT:-}" ]; then cp "$work/q2.png" "$KERBSIDE_KEEP_SHOT"; fi

python3 - "$here" "$work/q0.png" "$work/q2.png" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png

def reader(path):
    w, h, ch, rows = read_png(path)
    # Where a point on the board (metres, x right and y up, at 3 m) lands: a 60 degree
    # vertical view.
    half_h = 3 * 0.57735
    half_w = half_h * w / h
    def brightness(x, y):
        px, py = int((0.5 + x / (2 * half_w)) * w), int((0.5 - y / (2 * half_h)) * h)
        total = 0
        for yy in range(py - 3, py + 4):
            for xx in range(px - 3, px + 4):
                total += sum(rows[yy][xx * ch + k] for k in range(3))
        return total / (49 * 3)
    return brightness

low, high = reader(sys.argv[2]), reader(sys.argv[3])
failures = []
domes = (("dome", -2.1, 0), ("mirrored dome", -0.7, 0), ("upside-down dome", 0.7, 0),
         ("box dome", -1.0, -1.0), ("world-tiled dome", 1.0, -1.0))
for name, cx, cy in domes:
    right, left = high(cx + 0.25, cy), high(cx - 0.25, cy)
    top, bottom = high(cx, cy + 0.25), high(cx, cy - 0.25)
    print(f"{name} at High: right {right:.0f} left {left:.0f} top {top:.0f} bottom {bottom:.0f}")
    if not right > left + 15:
        failures.append(f"{name}: the side facing the sun is not the brighter (right {right:.0f}, left {left:.0f})")
    if not top > bottom + 8:
        failures.append(f"{name}: the top, towards the sun, is not the brighter (top {top:.0f}, bottom {bottom:.0f})")
    lr, ll = low(cx + 0.25, cy), low(cx - 0.25, cy)
    print(f"{name} at Low: right {lr:.0f} left {ll:.0f}")
    if abs(lr - ll) > 4:
        failures.append(f"{name}: the dome shows at Low (right {lr:.0f}, left {ll:.0f})")
for label, shot in (("High", high), ("Low", low)):
    lit, dark = shot(2.1 - 0.3, 0), shot(2.1 + 0.3, 0)
    print(f"glow at {label}: lit half {lit:.0f}, dark half {dark:.0f}")
    if not lit > dark + 60:
        failures.append(f"the emissive map does not show at {label} ({lit:.0f} vs {dark:.0f})")
if failures:
    sys.exit("\n".join(failures))
PY
