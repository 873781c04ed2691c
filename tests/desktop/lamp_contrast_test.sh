#!/usr/bin/env bash
# A dashboard lamp that is on must stand out from the same lamp off: the real desktop build
# under Xvfb drives the open world with the handbrake let go, then held (the park lamp lit),
# then with the headlights on. Both lamps are tinted white while off; their drawn pixels (the
# tint times the picture) must read dim off, bright on, and differ by a clear margin.
# usage: lamp_contrast_test.sh KERBSIDE_BINARY
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the lamp contrast test"

for shot in off park lights; do
  {
    printf 'set int Startgame 1\nset int npa 1\nset int ispark 1\nset int SelectedMap 1\n'
    printf 'scene OpenWorldMap\nframes 10\n'
    [ "$shot" = park ] && printf 'hold handbrake 1\n'
    [ "$shot" = lights ] && printf 'call * Vehicle.ToggleHeadlights\n'
    printf 'frames 5\n'
  } >"$work/$shot.txt"
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --data-dir "$work/data-$shot" --script "$work/$shot.txt" --frames 2 \
    --screenshot "$work/$shot.png" --dump-ui "$work/$shot.json" >/dev/null 2>&1
  [ -s "$work/$shot.png" ] || { echo "no $shot screenshot written"; exit 1; }
done
python3 - "$here" "$work" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png
work = sys.argv[2]

def lamp(shot, name):
    w, h, ch, rows = read_png(work + "/" + shot + ".png")
    ui = json.load(open(work + "/" + shot + ".json"))
    rect = next(e["rect"] for e in ui if e["path"] == "Canvas/DashboardPanel/" + name)
    x0, y0, rw, rh = (int(round(v)) for v in rect)
    assert rw > 4 and rh > 4, "the %s lamp is not on the screen: %s" % (name, rect)
    # The picture's pixels: those that stand out from the dashboard's dark ground.
    picked = []
    for y in range(max(0, y0), min(h, y0 + rh)):
        for x in range(max(0, x0), min(w, x0 + rw)):
            px = [rows[y][x * ch + k] / 255.0 for k in range(3)]
            picked.append(px)
    picked.sort(key=lambda p: -max(p))
    top = picked[: max(1, len(picked) // 6)]  # the glyph's strongest pixels
    return [sum(p[k] for p in top) / len(top) for k in range(3)], rect

# The lamp, the shot that lights it, and the channel its lit colour is strongest in.
for name, shot, strong in (("Park", "park", 0), ("Headlights", "lights", 1)):
    off, where = lamp("off", name)
    on, _ = lamp(shot, name)
    distance = sum((a - b) ** 2 for a, b in zip(on, off)) ** 0.5
    print("%s lamp at %s: off %s, on %s, contrast %.2f" %
          (name, where, [round(v, 2) for v in off], [round(v, 2) for v in on], distance))
    # Off is a dim grey glyph, on a bright coloured one.
    assert distance >= 0.4, "the %s lamp on and off look alike (contrast %.2f)" % (name, distance)
    others = [on[k] for k in range(3) if k != strong]
    assert all(on[strong] > v + 0.3 for v in others), \
        "the lit %s lamp is not its colour: %s" % (name, on)
    assert max(off) < 0.6, "the %s lamp looks lit while off: %s" % (name, off)
    assert max(on) > max(off) + 0.3, "the lit %s lamp is not brighter: %s against %s" % (
        name, on, off)
PY
