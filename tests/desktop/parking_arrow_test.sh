#!/usr/bin/env bash
# The guide arrow over the spot is seen while the player drives to it and gone while the car
# holds in the spot: the real desktop build under Xvfb starts parking level 1, takes a shot,
# then sets the car in the spot and takes another once the hold has begun. The arrow's place
# on the screen comes from the camera and the arrow in the scene dump; the pixels there must
# be the arrow's yellow in the first shot and none of it in the second.
# usage: parking_arrow_test.sh KERBSIDE_BINARY
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the guide arrow test"

for shot in driving holding; do
  {
    printf 'set int Startgame 1\nset int npa 1\nset int ispark 0\nset int maksLevel 12\n'
    printf 'set int CarLevelNum 12\nset int CarLevelID 0\nscene OpenWorldMap\nframes 30\n'
    [ "$shot" = holding ] && printf 'place Car_Coupe 0 0.6 -60 0\nframes 90\n'
    true
  } >"$work/$shot.txt"
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --data-dir "$work/data-$shot" --script "$work/$shot.txt" --frames 2 --ads no-fill \
    --screenshot "$work/$shot.png" --dump-scene "$work/$shot.json" >/dev/null 2>&1
  [ -s "$work/$shot.png" ] || { echo "no $shot screenshot written"; exit 1; }
done
python3 - "$here" "$work" <<'PY'
import json, math, sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png
work = sys.argv[2]


def arrow_pixels(shot):
    w, h, ch, rows = read_png(work + "/" + shot + ".png")
    scene = {e["path"]: e for e in json.load(open(work + "/" + shot + ".json"))}
    cam = next(e for e in scene.values() if "Camera" in e.get("components", []) and e["active"])
    arrow = scene["Levels/ParkLevel01/Arrow"]
    fov = cam["fields"]["Camera"]["fieldOfView"]
    yaw, pitch = math.radians(cam["yaw"]), math.radians(cam["pitch"])
    # Yaw 0 looks along +z with +x on the right; a positive pitch looks down.
    f = (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))
    r = (math.cos(yaw), 0.0, -math.sin(yaw))
    u = (f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0])
    if u[1] < 0:
        u = tuple(-v for v in u)
    d = [a - b for a, b in zip(arrow["position"], cam["position"])]
    depth = sum(a * b for a, b in zip(d, f))
    assert depth > 1.0, "the arrow is behind the camera"
    t = math.tan(math.radians(fov) / 2)
    sx = (sum(a * b for a, b in zip(d, r)) / depth / (t * w / h) + 1) * 0.5 * w
    sy = (1 - sum(a * b for a, b in zip(d, u)) / depth / t) * 0.5 * h
    half = 0.6 / depth / t * 0.5 * h  # half the arrow's 1.2 m, in pixels
    assert 0 < sx < w and 0 < sy < h, "the arrow's place is off the screen: %.0f,%.0f" % (sx, sy)
    yellow = total = 0
    for y in range(max(0, int(sy - half)), min(h, int(sy + half) + 1)):
        for x in range(max(0, int(sx - half)), min(w, int(sx + half) + 1)):
            p = [rows[y][x * ch + k] / 255.0 for k in range(3)]
            total += 1
            if p[0] > 0.5 and p[1] > 0.35 and p[2] < 0.6 * p[0] and p[0] - p[2] > 0.3:
                yellow += 1
    return yellow, total, (sx, sy), arrow["active"]


seen, total, where, active = arrow_pixels("driving")
print("driving: %d of %d pixels round %.0f,%.0f are the arrow's yellow" % (seen, total, *where))
assert active, "the arrow is not shown while driving"
assert seen >= total * 0.12 and seen >= 20, "the guide arrow is not seen while driving"
held, total, where, active = arrow_pixels("holding")
print("holding: %d of %d pixels round %.0f,%.0f are the arrow's yellow" % (held, total, *where))
assert not active, "the arrow is still shown while holding"
assert held <= total * 0.02, "the guide arrow is still seen while holding"
PY
