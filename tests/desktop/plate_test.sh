#!/usr/bin/env bash
# A plate's text is drawn on the plate in 3D: the real desktop build under Xvfb shows the
# test scene's plate blank, then with a text (Turkish letters included) set by a script
# line, and the two screenshots must differ on the plate and nowhere else.
# usage: plate_test.sh KERBSIDE_BINARY
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the plate test"

for shot in blank text; do
  text=""
  [ "$shot" = text ] && text="İŞ 34 ĞÜ"
  printf 'call Plate/Text Text.SetText "%s"\nframes 2\n' "$text" >"$work/$shot.txt"
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --assets "$here/../fixtures/assets" --data-dir "$work/data-$shot" --scene Plate \
    --script "$work/$shot.txt" --frames 4 --screenshot "$work/$shot.png" >/dev/null 2>&1
  [ -s "$work/$shot.png" ] || { echo "no $shot screenshot written"; exit 1; }
done
python3 - "$here" "$work/blank.png" "$work/text.png" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png
(w, h, ch, a), (w2, h2, _, b) = read_png(sys.argv[2]), read_png(sys.argv[3])
assert (w, h) == (w2, h2), "the two screenshots differ in size"
xs, ys = [], []
for y in range(h):
    ra, rb = a[y], b[y]
    for x in range(w):
        if max(abs(ra[x * ch + k] - rb[x * ch + k]) for k in range(3)) > 40:
            xs.append(x)
            ys.append(y)
# The plate fills the middle of the picture: 0.52 m wide seen from 0.6 m.
if len(xs) < 500:
    sys.exit(f"the plate text changed only {len(xs)} pixels")
box = (min(xs) / w, min(ys) / h, max(xs) / w, max(ys) / h)
if box[0] < 0.25 or box[2] > 0.75 or box[1] < 0.35 or box[3] > 0.65:
    sys.exit(f"pixels changed outside the plate: {box}")
print(f"plate text: {len(xs)} pixels changed, all on the plate")
PY
