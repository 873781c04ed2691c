#!/usr/bin/env bash
# Restarts a window run with sound on many times: a scripted restart frees the old world
# while SDL's audio thread keeps pulling samples, so the callback must never reach it (the
# sanitizer build stops on a read of freed memory). The dummy audio driver runs the callback
# at the real pace without a sound card.
# usage: restart_audio_test.sh KERBSIDE_BINARY
set -euo pipefail
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/window_setup.sh" "the restart test"

restarts=30
for _ in $(seq "$restarts"); do printf 'restart\nframes 3\n'; done >"$work/restarts.txt"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$binary" --data-dir "$work/data" --script "$work/restarts.txt" --frames 2 \
  >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; echo "the run failed"; exit 1; }
if grep -q "no audio" "$work/out.txt"; then
  cat "$work/out.txt"
  echo "the dummy audio device did not open"
  exit 1
fi
done_count="$(grep -c "restarted on" "$work/out.txt" || true)"
if [ "$done_count" -ne "$restarts" ]; then
  cat "$work/out.txt"
  echo "restarted $done_count times, wanted $restarts"
  exit 1
fi
echo "restarted $restarts times with sound"
