#!/usr/bin/env bash
# Processor time per frame, a figure that holds on a busy machine where frame times do not:
# the window build under Xvfb at 1280x720 with software OpenGL rasterising on the game's own
# thread (LP_NUM_THREADS=0), run for FEW and for FEW+100 frames with a fresh save each time;
# the difference of the two runs' user+system time over 100 frames leaves out the start and
# the load. Rows: the garage, the open world ("ispark" 1) and the race circuit at night (the
# lamp posts lit, the countdown and then the computer cars racing) at Low, Medium and High, at
# the first-start resolution (three quarters of the window). Given a second binary (an older
# build, with its own assets), each row runs both in turns, REPEAT times, and prints each.
# usage: bench/frame_cpu.sh [KERBSIDE_BINARY] [REPEAT] [BASELINE_BINARY]
#        SCENES="race-night" bench/frame_cpu.sh ...   (some of: garage open-world race-night)
set -euo pipefail
binary="${1:-build/kerbside}"
repeat="${2:-2}"
baseline="${3:-}"
few=30
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script() { # QUALITY SCENE
  cat <<SCRIPT
text Canvas/NicknamePanel/NicknameInput "Bench"
frames 2
tap-text "START"
call * MainMenu.SetQuality $1
call * SliderResolution.SetResolution 2
frames 2
SCRIPT
  if [ "$2" = open-world ]; then
    printf 'set int ispark 1\nset int SelectedMap 1\nframes 1\nscene OpenWorldMap\nframes 5\n'
  elif [ "$2" = race-night ]; then
    # The night button's time, which the race's sky takes up when it starts.
    printf 'set float savetime 0.88\nframes 1\nscene Race\nframes 5\n'
  fi
}

seconds() { # BINARY FRAMES: the run's user+system seconds
  rm -rf "$work/data"
  LP_NUM_THREADS=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f "%U %S" -o "$work/cpu" \
    "$1" --data-dir "$work/data" --scene MainMenu --script "$work/script.txt" --frames "$2" \
    >"$work/log" 2>&1 || { echo "nan"; return; }
  awk '{print $1 + $2}' "$work/cpu"
}

row() { # BINARY LABEL SCENE QUALITYNAME
  local a b
  a="$(seconds "$1" "$few")"
  b="$(seconds "$1" "$((few + 100))")"
  python3 -c "nan = float('nan'); print(f'{\"$2\":8s} {\"$3\":10s} {\"$4\":6s}  {($b - $a) * 10:6.1f} ms of processor time a frame')"
}

for scene in ${SCENES:-garage open-world}; do
  for level in "0 Low" "1 Medium" "2 High"; do
    read -r quality name <<<"$level"
    script "$quality" "$scene" >"$work/script.txt"
    for _ in $(seq "$repeat"); do
      row "$binary" current "$scene" "$name"
      if [ -n "$baseline" ]; then row "$baseline" baseline "$scene" "$name"; fi
    done
  done
done
