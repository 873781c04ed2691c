#!/usr/bin/env bash
# Desktop frame time at 1280x720 under Xvfb with software OpenGL: runs the real binary in the
# garage, in the open world (driving, "ispark" 1) and on the race circuit at night (the lamp
# posts lit, the countdown and then the computer cars racing) at each quality level, on all cores and
# on two (taskset -c 0,1 with LP_NUM_THREADS=2), and prints the median and the 99th percentile
# of the frame times it records (KERBSIDE_FRAME_TIMES), limiter sleeps left out. The first
# frames (start-up, the script, the scene load) are left out as warm-up, in the order they
# came. Rows: Low, Medium and High at the first-start resolution (three quarters of the
# window), and Low at the smallest resolution choice (half). Given a second binary (an older
# build, with its own assets), each row runs both, one after the other, so the two compare
# under the same machine load.
# usage: bench/desktop_frames.sh [KERBSIDE_BINARY] [FRAMES] [BASELINE_BINARY]
#        SCENES="race-night" bench/desktop_frames.sh ...   (some of: garage open-world race-night race)
set -euo pipefail
binary="${1:-build/kerbside}"
frames="${2:-240}"
baseline="${3:-}"
warmup=20
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# script QUALITY RESOLUTION SCENE: the settings chosen in the garage, then the scene.
script() {
  cat <<SCRIPT
text Canvas/NicknamePanel/NicknameInput "Bench"
frames 2
tap-text "START"
call * MainMenu.SetQuality $1
call * SliderResolution.SetResolution $2
frames 2
SCRIPT
  if [ "$3" = open-world ]; then
    printf 'set int ispark 1\nset int SelectedMap 1\nframes 1\nscene OpenWorldMap\nframes 5\n'
  elif [ "$3" = race-night ]; then
    # The night button's time, which the race's sky takes up when it starts.
    printf 'set float savetime 0.88\nframes 1\nscene Race\nframes 5\n'
  elif [ "$3" = race ]; then
    printf 'scene Race\nframes 5\n'
  fi
}

run() { # BINARY BUILD CORES SCENE QUALITY RESOLUTION LABEL
  local binary="$1" build="$2" cores="$3" scene="$4" quality="$5" res="$6" label="$7"
  local name="$work/$build-$cores-$scene-$quality-$res"
  script "$quality" "$res" "$scene" >"$name.txt"
  rm -rf "$work/data"
  local prefix=()
  if [ "$cores" = 2 ]; then prefix=(taskset -c 0,1 env LP_NUM_THREADS=2); fi
  KERBSIDE_FRAME_TIMES="$name.times" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" "${prefix[@]}" \
    "$binary" --data-dir "$work/data" --scene MainMenu --script "$name.txt" --frames "$frames" \
    >"$name.log" 2>&1 || { echo "$build $scene $label: run failed"; tail -3 "$name.log"; return; }
  python3 - "$scene" "$label" "$cores" "$name.times" "$warmup" "$build" <<'PY'
import sys
scene, label, cores, path, warmup, build = sys.argv[1:7]
times = [float(l) for l in open(path) if l.strip()][int(warmup):]
if not times:
    print(f"{scene}: no frames recorded"); sys.exit(0)
times.sort()
median = times[len(times) // 2]
p99 = times[min(len(times) - 1, int(len(times) * 0.99))]
where = "all cores" if cores == "all" else "2 cores  "
print(f"{build:8s} {scene:10s} {label:14s} {where}  median {median:6.2f} ms ({1000 / median:4.0f} fps)"
      f"  p99 {p99:6.2f} ms  frames {len(times)}")
PY
}

for cores in all 2; do
  for scene in ${SCENES:-garage open-world race-night}; do
    for row in "0 2 Low" "1 2 Medium" "2 2 High" "0 1 Low, smallest"; do
      read -r quality res label <<<"$row"
      run "$binary" current "$cores" "$scene" "$quality" "$res" "$label"
      if [ -n "$baseline" ]; then
        run "$baseline" baseline "$cores" "$scene" "$quality" "$res" "$label"
      fi
    done
  done
done
