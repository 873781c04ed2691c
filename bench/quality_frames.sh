#!/usr/bin/env bash
# Desktop frame time in the garage at each quality level (Low, Medium, High), 1280x720 under
# Xvfb with software OpenGL. The level is preset in the save store the way the settings
# panel keeps it, so the window applies it at start; prints the median and 90th percentile
# of the frame times it records (KERBSIDE_FRAME_TIMES), limiter sleeps left out.
# usage: bench/quality_frames.sh [KERBSIDE_BINARY] [FRAMES]
set -euo pipefail
binary="${1:-build/kerbside}"
frames="${2:-300}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
names=(Low Medium High)

for level in 0 1 2; do
  data="$work/data$level"
  printf 'set int Startgame 1\nset int Device_qualityLevel %s\n' "$level" >"$work/preset.txt"
  "$binary" --headless --data-dir "$data" --scene MainMenu --script "$work/preset.txt" >/dev/null 2>&1
  KERBSIDE_FRAME_TIMES="$work/$level.txt" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --data-dir "$data" --scene MainMenu --frames "$frames" >/dev/null 2>&1 || { echo "${names[$level]}: run failed"; continue; }
  python3 - "${names[$level]}" "$work/$level.txt" <<'PY'
import sys
name, path = sys.argv[1], sys.argv[2]
times = sorted(float(l) for l in open(path) if l.strip())[10:]  # first frames warm up
if not times:
    print(f"{name}: no frames recorded"); sys.exit(0)
median = times[len(times) // 2]
p90 = times[int(len(times) * 0.9)]
print(f"quality {name:7s} median {median:6.2f} ms ({1000 / median:5.0f} fps)  p90 {p90:6.2f} ms  frames {len(times)}")
PY
done
