#!/usr/bin/env bash
# Every closed car's roof is painted body panel, not glass: the real desktop build under Xvfb
# draws each car model as the garage camera sees it (6.45 m away, from the front quarter and
# from above, as its highest part view does) at quality High, and a point of its roof, found
# from the car template's cabin, must show the model's red paint rather than the glass or
# the cabin behind it.
# usage: car_roof_test.sh KERBSIDE_BINARY  (KERBSIDE_KEEP_SHOT=FOLDER keeps the shots)
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
game="$here/../../assets"

source "$here/window_setup.sh" "the car roof test"
cp -r "$here/../fixtures/assets" "$work/assets"
mkdir -p "$work/assets/models/cars"
cp "$game"/models/cars/*.glb "$game"/models/cars/*.png "$work/assets/models/cars/"

# One scene a car, and where its roof's middle is (car space) beside it.
python3 - "$game" "$work" <<'PY'
import json, math, os, sys
game, work = sys.argv[1:3]
root = work + "/assets"
build = json.load(open(f"{root}/scenes/build_list.json"))
roofs = {}
for name in sorted(f[:-5] for f in os.listdir(game + "/prefabs/cars") if f.endswith(".json")):
    template = json.load(open(f"{game}/prefabs/cars/{name}.json"))
    parts = {}
    def walk(n):
        for c in n.get("children", []):
            for comp in c.get("components", []):
                if comp.get("type") == "MeshRenderer":
                    parts[c["name"]] = (c.get("position", [0, 0, 0]), comp.get("size", [1, 1, 1]))
            walk(c)
    walk(template)
    cabin = parts.get("Cabin") or parts.get("Box")
    if not cabin:
        continue  # open by design
    (cx, cy, cz), (sx, sy, sz) = cabin
    # Beside the sunroof (glass by design, in the middle of the roof's front half) and behind
    # the rally car's lamp bar, on the side the camera sees.
    roofs[name] = [cx + 0.3 * sx, cy + sy / 2 - 0.03, cz - 0.05 * sz]
    # The garage's view: yaw 215 degrees round the car, 20 degrees down, at its middle.
    yaw, pitch, dist, target = math.radians(215), math.radians(20), 6.45, [0, 0.8, 0]
    fwd = [math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch)]
    eye = [t - f * dist for t, f in zip(target, fwd)]
    scene = {"objects": [
        {"name": "Main Camera", "position": eye, "rotation": [20, 215, 0],
         "components": [{"type": "Camera", "fieldOfView": 45}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "lightType": 0}]},
        {"name": "Car", "model": f"models/cars/{name}.glb"}]}
    json.dump(scene, open(f"{root}/scenes/Roof_{name}.json", "w"))
    build["scenes"].append({"name": f"Roof_{name}", "file": f"scenes/Roof_{name}.json"})
    json.dump({"eye": eye, "forward": fwd, "roof": roofs[name]}, open(f"{work}/{name}.view", "w"))
json.dump(build, open(f"{root}/scenes/build_list.json", "w"))
PY

printf 'set int Device_qualityLevel 2\n' >"$work/preset.txt"
for view in "$work"/*.view; do
  car="$(basename "$view" .view)"
  data="$work/data-$car"
  "$binary" --headless --assets "$work/assets" --data-dir "$data" --scene "Roof_$car" \
    --script "$work/preset.txt" >/dev/null 2>&1
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --assets "$work/assets" --data-dir "$data" --scene "Roof_$car" \
    --frames 3 --screenshot "$work/$car.png" >/dev/null 2>&1
  [ -s "$work/$car.png" ] || { echo "no screenshot of the $car written"; exit 1; }
done
if [ -n "${KERBSIDE_KEEP_SHOT:-}" ]; then cp "$work"/*.png "$KERBSIDE_KEEP_SHOT"/; fi

python3 - "$here" "$work" <<'PY'
import glob, json, math, os, sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png
failures = []
views = sorted(glob.glob(sys.argv[2] + "/*.view"))
if len(views) < 7:
    failures.append(f"only {len(views)} closed cars found")
for path in views:
    car = os.path.basename(path)[:-5]
    v = json.load(open(path))
    w, h, ch, rows = read_png(path[:-5] + ".png")
    fwd = v["forward"]
    right = [fwd[2], 0.0, -fwd[0]]
    n = math.hypot(right[0], right[2])
    right = [right[0] / n, 0.0, right[2] / n]
    up = [fwd[1] * right[2] - fwd[2] * right[1], fwd[2] * right[0] - fwd[0] * right[2],
          fwd[0] * right[1] - fwd[1] * right[0]]
    d = [p - e for p, e in zip(v["roof"], v["eye"])]
    dot = lambda a, b: sum(x * y for x, y in zip(a, b))
    t = math.tan(math.radians(45) / 2)
    px = int(w / 2 + dot(d, right) / dot(d, fwd) / (t * w / h) * w / 2)
    py = int(h / 2 - dot(d, up) / dot(d, fwd) / t * h / 2)
    patch = [[rows[y][x * ch + k] for k in range(3)]
             for y in range(py - 2, py + 3) for x in range(px - 2, px + 3)]
    r, g, b = (sorted(p[k] for p in patch)[len(patch) // 2] for k in range(3))
    print(f"{car}: roof at ({px}, {py}) reads ({r}, {g}, {b})")
    if not (r > 70 and r > g * 1.8 and r > b * 1.8):
        failures.append(f"{car}: the roof is not body paint: ({r}, {g}, {b})")
if failures:
    sys.exit("\n".join(failures))
PY
