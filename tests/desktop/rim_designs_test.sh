#!/usr/bin/env bash
# The shop's ten rims must look unlike each other. The real desktop build under Xvfb draws
# the game's own rim prefabs (the first car's, in its rim paint) face on, five by two, at
# quality High, and once more with the board empty for the background. A rim's pixels are
# those unlike the background; for every pair of rims, at least 10 % of the pixels either of
# them covers must differ clearly between the two.
# usage: rim_designs_test.sh KERBSIDE_BINARY  (KERBSIDE_KEEP_SHOT=FILE.png keeps the shot)
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
game="$here/../../assets"

source "$here/window_setup.sh" "the rim designs test"
cp -r "$here/../fixtures/assets" "$work/assets"
for part in prefabs/parts/rims materials/tuning models/cars/rims; do
  mkdir -p "$work/assets/$part"
  cp "$game/$part"/* "$work/assets/$part/"
done

python3 - "$work/assets" <<'PY'
import json, sys
root = sys.argv[1]
camera = {"name": "Main Camera", "position": [0, 0, -3.4], "components": [{"type": "Camera"}]}
sun = {"name": "Sun", "rotation": [35, -30, 0], "components": [{"type": "Light", "lightType": 0}]}
rims = [{"prefab": "prefabs/parts/rims/car0_rim%d.json" % k, "name": "Rim%d" % k,
         "position": [(k % 5 - 2) * 1.25, 0.65 if k < 5 else -0.65, 0], "rotation": [0, 90, 0]}
        for k in range(10)]
for name, objects in (("RimBoard", [camera, sun] + rims), ("EmptyBoard", [camera, sun])):
    json.dump({"objects": objects}, open(f"{root}/scenes/{name}.json", "w"))
build = json.load(open(f"{root}/scenes/build_list.json"))
build["scenes"] += [{"name": n, "file": f"scenes/{n}.json"} for n in ("RimBoard", "EmptyBoard")]
json.dump(build, open(f"{root}/scenes/build_list.json", "w"))
PY

printf 'set int Device_qualityLevel 2\n' >"$work/preset.txt"
for scene in RimBoard EmptyBoard; do
  data="$work/data-$scene"
  "$binary" --headless --assets "$work/assets" --data-dir "$data" --scene "$scene" \
    --script "$work/preset.txt" >/dev/null 2>&1
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --assets "$work/assets" --data-dir "$data" --scene "$scene" \
    --frames 3 --screenshot "$work/$scene.png" >/dev/null 2>&1
  [ -s "$work/$scene.png" ] || { echo "no screenshot of $scene written"; exit 1; }
done
if [ -n "${KERBSIDE_KEEP_SHOT:-}" ]; then cp "$work/RimBoard.png" "$KERBSIDE_KEEP_SHOT"; fi

python3 - "$here" "$work/RimBoard.png" "$work/EmptyBoard.png" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png

w, h, ch, rims = read_png(sys.argv[2])
ew, eh, ech, empty = read_png(sys.argv[3])  # the window may settle at another size
# Where a point of the board (metres, x right and y up, 3.4 m away) lands: a 60 degree
# vertical view.
half_h = 3.4 * 0.57735
half_w = half_h * w / h
scale = h / (2 * half_h)  # pixels a metre
half = int(0.5 * scale) + 2  # half a cell: the rim's radius and a little

def cell(k):
    cx, cy = (k % 5 - 2) * 1.25, 0.65 if k < 5 else -0.65
    px, py = int((0.5 + cx / (2 * half_w)) * w), int((0.5 - cy / (2 * half_h)) * h)
    colours, covered = [], []
    for y in range(py - half, py + half):
        for x in range(px - half, px + half):
            c = [rims[y][x * ch + i] for i in range(3)]
            ex, ey = min(ew - 1, x * ew // w), min(eh - 1, y * eh // h)
            b = [empty[ey][ex * ech + i] for i in range(3)]
            colours.append(c)
            covered.append(sum(abs(p - q) for p, q in zip(c, b)) > 30)
    return colours, covered

cells = [cell(k) for k in range(10)]
failures = []
for k, (_, covered) in enumerate(cells):
    n = sum(covered)
    print(f"rim {k}: {n} pixels")
    if n < 2000:
        failures.append(f"rim {k} is hardly drawn ({n} pixels)")
for i in range(10):
    for j in range(i + 1, 10):
        (ci, mi), (cj, mj) = cells[i], cells[j]
        union = differ = 0
        for a, b, ma, mb in zip(ci, cj, mi, mj):
            if not (ma or mb):
                continue
            union += 1
            if ma != mb or sum(abs(p - q) for p, q in zip(a, b)) > 60:
                differ += 1
        share = differ / max(1, union)
        if share < 0.10:
            failures.append(f"rims {i} and {j} look alike: {share:.1%} of their pixels differ")
        print(f"rims {i} and {j}: {share:.1%} differ")
if failures:
    sys.exit("\n".join(failures))
PY
