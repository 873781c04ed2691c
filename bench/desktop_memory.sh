#!/usr/bin/env bash
# The open world's memory and load in the window, under Xvfb with software OpenGL at
# 1280x720: from the garage (a new player's settings) into the open world, which then runs
# SECONDS. Prints the process's peak resident size and the longest frame after the garage,
# the one that loads the open world (scene switch to its first frame). Given a second binary
# (an older build, with its own assets), the two take turns RUNS times, so they compare
# under the same machine load.
# usage: bench/desktop_memory.sh [KERBSIDE_BINARY] [SECONDS] [RUNS] [BASELINE_BINARY]
set -euo pipefail
binary="${1:-build/kerbside}"
seconds="${2:-20}"
runs="${3:-3}"
baseline="${4:-}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/script.txt" <<'SCRIPT'
text Canvas/NicknamePanel/NicknameInput "Bench"
frames 2
tap-text "START"
frames 30
set int ispark 1
set int SelectedMap 1
frames 1
scene OpenWorldMap
frames 2
SCRIPT

run() { # BINARY LABEL
  rm -rf "$work/data"
  KERBSIDE_FRAME_TIMES="$work/times" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f "%M" -o "$work/rss" \
    "$1" --data-dir "$work/data" --scene MainMenu --script "$work/script.txt" \
    --seconds "$seconds" >"$work/log" 2>&1 || { echo "$2: run failed"; tail -3 "$work/log"; return; }
  python3 - "$2" "$work/rss" "$work/times" <<'PY'
import sys
label, rss, times = sys.argv[1:4]
peak = int(open(rss).read().split()[-1]) / 1024
frames = [float(l) for l in open(times) if l.strip()]
# The garage's frames come first (20 or more); the open world's load is the longest after.
load = max(frames[20:]) if len(frames) > 20 else float("nan")
print(f"{label:8s} open world  peak RSS {peak:6.1f} MB  load frame {load:6.1f} ms")
PY
}

for _ in $(seq "$runs"); do
  run "$binary" current
  if [ -n "$baseline" ]; then run "$baseline" baseline; fi
done
