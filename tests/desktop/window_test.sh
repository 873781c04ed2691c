#!/usr/bin/env bash
# Starts the real desktop build under Xvfb on a fresh data folder, confirms a nickname
# through a scenario script run between the window's frames, lets the garage draw for 30
# frames, saves a screenshot and checks that the car and the money label are on it.
# usage: window_test.sh KERBSIDE_BINARY
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the window test"

cat >"$work/garage.txt" <<'SCRIPT'
text Canvas/NicknamePanel/NicknameInput "Tester"
frames 2
tap-text "START"
expect-inactive Canvas/NicknamePanel
SCRIPT
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$binary" --data-dir "$work/data" --scene MainMenu --script "$work/garage.txt" --frames 30 \
  --screenshot "$work/out.png"

if [ ! -s "$work/out.png" ]; then
  echo "no screenshot written"
  exit 1
fi
python3 "$here/check_screenshot.py" "$work/out.png"

# A start that fails in a run nobody watches (a script, a set number of frames) ends with its
# status and the reason on standard error, instead of waiting for ever on a message box.
status=0
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy timeout -k 5 60 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$binary" --data-dir "$work/data2" --scene NoSuchScene --frames 5 >"$work/bad.log" 2>&1 ||
  status=$?
if [ "$status" = 0 ] || [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "a failed start ended with status $status"
  cat "$work/bad.log"
  exit 1
fi
grep -q "NoSuchScene" "$work/bad.log" || { echo "the reason was not told"; cat "$work/bad.log"; exit 1; }
