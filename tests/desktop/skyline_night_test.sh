#!/usr/bin/env bash
# The far skyline at night: the real desktop build under Xvfb starts the open world at the
# Sunset start point, turns night on and takes a shot at quality High. Where the skyline's
# blocks stand in that view they must read as dark silhouettes against the sky, with lit
# windows, and no lit window may be brighter than the sky beside it in its row.
# usage: skyline_night_test.sh KERBSIDE_BINARY  (KERBSIDE_KEEP_SHOT=FILE.png keeps the shot)
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the skyline test"
cat >"$work/night.txt" <<'SCRIPT'
set int Startgame 1
set int npa 1
set int ispark 1
set int SelectedMap 0
set int Device_qualityLevel 2
scene OpenWorldMap
frames 5
call * TimeOfDayController.nightButton
frames 20
SCRIPT
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$binary" --data-dir "$work/data" --script "$work/night.txt" --frames 20 \
  --screenshot "$work/night.png" >/dev/null 2>&1
[ -s "$work/night.png" ] || { echo "no screenshot written"; exit 1; }
if [ -n "${KERBSIDE_KEEP_SHOT:-}" ]; then cp "$work/night.png" "$KERBSIDE_KEEP_SHOT"; fi

python3 - "$here" "$work/night.png" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png
w, h, ch, rows = read_png(sys.argv[2])
L = lambda p: 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]
# In this view the skyline's blocks stand at the left (x below a quarter of the window) and
# open sky fills the middle, over rows a seventh to a quarter of the way down.
y0, y1 = int(h * 0.14), int(h * 0.24)
warm = dark = total = 0
brightest = float("-inf")
failures = []
for y in range(y0, y1):
    row = rows[y]
    px = lambda x: [row[x * ch + k] for k in range(3)]
    sky = sum(L(px(x)) for x in range(int(w * 0.31), int(w * 0.7))) / (int(w * 0.7) - int(w * 0.31))
    for x in range(0, int(w * 0.25)):
        p = px(x)
        total += 1
        if L(p) < sky - 5:
            dark += 1
        if p[0] > p[2]:  # a lit window: warm where the night sky is blue
            warm += 1
            brightest = max(brightest, L(p) - sky)
print(f"skyline area: {dark} of {total} pixels darker than the sky, {warm} lit-window pixels,"
      f" the brightest {brightest:+.1f} against the sky in its row")
if dark < total * 0.2:
    failures.append(f"no dark silhouettes against the night sky ({dark} of {total} pixels)")
if warm < 50:
    failures.append(f"no lit windows in the skyline ({warm} warm pixels)")
if brightest > 2:
    failures.append(f"a lit window is brighter than the sky beside it ({brightest:+.1f})")
if failures:
    sys.exit("\n".join(failures))
PY
