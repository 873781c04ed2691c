#!/usr/bin/env bash
# Time from launch until the window shows a drawn garage frame, under Xvfb with software
# OpenGL at 1280x720: a fresh data folder each run, the screen read about every 10 ms until
# a fifth of it is no longer black. Prints each build's median and best over RUNS launches.
# Given a second binary (an older build, with its own assets), the two take turns, so they
# compare under the same machine load.
# usage: bench/first_frame.sh [KERBSIDE_BINARY] [RUNS] [BASELINE_BINARY]
set -euo pipefail
binary="${1:-build/kerbside}"
runs="${2:-7}"
baseline="${3:-}"
for tool in Xvfb xwd python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done

work="$(mktemp -d)"
display=":$((700 + RANDOM % 200))"
Xvfb "$display" -screen 0 1280x720x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

once() { # BINARY: prints the seconds to the first drawn frame
  rm -rf "$work/data"
  DISPLAY="$display" python3 - "$1" "$work/data" <<'PY'
import os, subprocess, sys, time
binary, data = sys.argv[1:3]
env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
start = time.monotonic()
game = subprocess.Popen([binary, "--data-dir", data, "--scene", "MainMenu", "--seconds", "20"],
                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
pixels = 1280 * 720 * 4
seen = None
while time.monotonic() - start < 20 and game.poll() is None:
    shot = subprocess.run(["xwd", "-root", "-silent"], capture_output=True).stdout[-pixels:]
    if len(shot) == pixels and shot.count(0) < pixels * 0.8:  # black is 0 in every byte
        seen = time.monotonic() - start
        break
game.kill()
game.wait()
print(f"{seen:.3f}" if seen is not None else "none")
PY
}

report() { # LABEL TIMES...
  python3 - "$@" <<'PY'
import sys
label, times = sys.argv[1], [float(t) for t in sys.argv[2:] if t != "none"]
if not times:
    print(f"{label:8s} no frame seen"); sys.exit(0)
times.sort()
print(f"{label:8s} first frame  median {times[len(times) // 2]:.3f} s  best {times[0]:.3f} s"
      f"  runs {len(times)}")
PY
}

current=() old=()
for _ in $(seq "$runs"); do
  current+=("$(once "$binary")")
  if [ -n "$baseline" ]; then old+=("$(once "$baseline")"); fi
done
report current "${current[@]}"
if [ -n "$baseline" ]; then report baseline "${old[@]}"; fi
