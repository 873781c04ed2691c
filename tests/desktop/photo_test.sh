#!/usr/bin/env bash
# Photo mode in the real window under Xvfb: a photo taken in the open world lands in the
# pictures folder the desktop's user-dirs.dirs names, is as big as the window (the window's
# own screenshot says how big), and is a real picture, not a blank frame.
# usage: photo_test.sh KERBSIDE_BINARY
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the photo test"
mkdir -p "$work/home" "$work/config"
printf 'XDG_PICTURES_DIR="$HOME/Fotos"\n' >"$work/config/user-dirs.dirs"
cat >"$work/photo.txt" <<'SCRIPT'
set int ispark 1
frames 60
call PhotoMode PhotoMode.Open
frames 5
key return tap
frames 5
expect-log "photo saved:"
key escape tap
frames 3
SCRIPT
HOME="$work/home" XDG_CONFIG_HOME="$work/config" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$binary" --data-dir "$work/data" --scene OpenWorldMap --ads no-fill \
  --script "$work/photo.txt" --frames 2 --screenshot "$work/window.png" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; exit 1; }
shopt -s nullglob
photos=("$work"/home/Fotos/Kerbside/kerbside-*.png)
[ "${#photos[@]}" -eq 1 ] || { echo "expected one photo, found ${#photos[@]}"; cat "$work/run.log"; exit 1; }
python3 - "$here" "$work/window.png" "${photos[0]}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from check_screenshot import read_png
window, photo = read_png(sys.argv[2]), read_png(sys.argv[3])
if (photo[0], photo[1]) != (window[0], window[1]):
    sys.exit(f"the photo is {photo[0]}x{photo[1]}, the window {window[0]}x{window[1]}")
w, h, ch, rows = photo
values = {bytes(rows[y][x * ch:x * ch + 3]) for y in range(0, h, 16) for x in range(0, w, 16)}
if len(values) < 50:
    sys.exit(f"the photo is nearly blank: {len(values)} colours")
print(f"photo {w}x{h}, as big as the window, {len(values)} colours sampled")
PY
