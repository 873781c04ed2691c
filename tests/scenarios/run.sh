#!/usr/bin/env bash
# Runs one scenario script headless on a fresh data folder that is removed afterwards, and
# exits with the game's status.
#
#   bash tests/scenarios/run.sh BINARY SCRIPT [MORE KERBSIDE OPTIONS...]
#
# Optional header lines in the script:
#   # scene: NAME     start in this scene (else the build list's first; the script's own
#                     "scene" lines load others)
#   # assets: DIR     use this data folder, relative to the script (else the game's)
#   # system-language: NAME   the device language the game is told (else English, so a run
#                     does not depend on the desktop it runs on)
#   # display: WxH    the display size (else 1280x720)
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BINARY SCRIPT [OPTIONS...]" >&2
  exit 2
fi
binary=$1
script=$2
shift 2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

header() { sed -n "s/^#[[:space:]]*$1:[[:space:]]*//p" "$script" | head -n 1 | sed 's/[[:space:]]*$//'; }
scene=$(header scene)
assets=$(header assets)
language=$(header system-language)
display=$(header display)

args=(--headless --data-dir "$tmp/data" --script "$script"
      --system-language "${language:-English}" --display "${display:-1280x720}")
if [ -n "$scene" ]; then
  args+=(--scene "$scene")
fi
if [ -n "$assets" ]; then
  dir=$(cd "$(dirname "$script")" && cd "$assets" && pwd) || { echo "$script: no assets folder $assets" >&2; exit 2; }
  args+=(--assets "$dir")
fi

# The log goes to the temporary folder too, so tests leave nothing behind.
XDG_STATE_HOME="$tmp/state" "$binary" "${args[@]}" "$@"
