#!/usr/bin/env bash
# Desktop frame time at 1280x720 under Xvfb with software OpenGL: runs the real binary for a
# fixed number of frames in the garage and in the open world and prints the median (and the
# 90th percentile) of the frame times it records (KERBSIDE_FRAME_TIMES), limiter sleeps left out.
# On a busy machine LP_NUM_THREADS=1 (one rasterizer thread) gives steadier figures for
# comparing two builds; they are not frame rates a player would see.
# usage: bench/desktop_frames.sh [KERBSIDE_BINARY] [FRAMES]
set -euo pipefail
binary="${1:-build/kerbside}"
frames="${2:-300}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for scene in MainMenu OpenWorldMap; do
  KERBSIDE_FRAME_TIMES="$work/$scene.txt" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$binary" --data-dir "$work/data" --scene "$scene" --frames "$frames" >/dev/null 2>&1 || { echo "$scene: run failed"; continue; }
  python3 - "$scene" "$work/$scene.txt" <<'PY'
import sys
scene, path = sys.argv[1], sys.argv[2]
times = sorted(float(l) for l in open(path) if l.strip())[10:]  # first frames warm up
if not times:
    print(f"{scene}: no frames recorded"); sys.exit(0)
median = times[len(times) // 2]
p90 = times[int(len(times) * 0.9)]
print(f"{scene:14s} median {median:6.2f} ms ({1000 / median:5.0f} fps)  p90 {p90:6.2f} ms  frames {len(times)}")
PY
done
