#!/usr/bin/env bash
# Frame times with Auto quality from a first start, as a new player gets them: a fresh save, the
# nickname typed, no quality chosen, at 1280x720 under Xvfb with software OpenGL, on all cores and
# on two (taskset -c 0,1 with LP_NUM_THREADS=2). Two runs per core count:
#   garage      the garage for FRAMES frames;
#   open world  the garage for 600 frames, then the open world ("ispark" 1) for FRAMES frames.
# Prints the median and the 99th percentile of the scene's last 600 frames (Auto settled) and of
# all its frames after the first 60 (the load and the settling included), limiter sleeps left
# out, and the Auto decisions the log recorded.
# usage: bench/auto_frames.sh [KERBSIDE_BINARY] [FRAMES]
set -euo pipefail
binary="${1:-build/kerbside}"
frames="${2:-1200}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script() { # SCENE
  printf 'text Canvas/NicknamePanel/NicknameInput "Bench"\nframes 2\ntap-text "START"\nframes 2\n'
  if [ "$1" = open-world ]; then
    printf 'frames 600\nset int ispark 1\nset int SelectedMap 1\nframes 1\nscene OpenWorldMap\n'
  fi
}

for cores in all 2; do
  for scene in garage open-world; do
    name="$work/$cores-$scene"
    script "$scene" >"$name.txt"
    rm -rf "$work/data"
    prefix=()
    if [ "$cores" = 2 ]; then prefix=(taskset -c 0,1 env LP_NUM_THREADS=2); fi
    KERBSIDE_FRAME_TIMES="$name.times" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
      xvfb-run -a -s "-screen 0 1280x720x24" "${prefix[@]}" \
      "$binary" --data-dir "$work/data" --scene MainMenu --script "$name.txt" --frames "$frames" \
      >"$name.log" 2>&1 || { echo "$scene on $cores cores: run failed"; tail -3 "$name.log"; continue; }
    python3 - "$scene" "$cores" "$name.times" "$frames" <<'PY'
import sys
scene, cores, path, frames = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
times = [float(l) for l in open(path) if l.strip()][-frames:]
def figures(ts):
    ts = sorted(ts)
    if not ts:
        return "no frames"
    median = ts[len(ts) // 2]
    p99 = ts[min(len(ts) - 1, int(len(ts) * 0.99))]
    return f"median {median:6.2f} ms ({1000 / median:4.0f} fps)  p99 {p99:6.2f} ms"
where = "all cores" if cores == "all" else "2 cores  "
print(f"{scene:10s} {where}  last 600: {figures(times[-600:])}   after 60: {figures(times[60:])}")
PY
    grep -o "auto quality: .*" "$name.log" | sed 's/^/             /' || true
  done
done
