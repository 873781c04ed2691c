#!/usr/bin/env bash
# Runs a scenario script with every driving hold 0.1 s longer than written: a "seconds" line
# straight after a "hold" or "key NAME down" line is how long that hold lasts. Parking that works only with
# exact presses fails here.
#
#   bash tests/scenarios/longer_holds.sh BINARY SCRIPT
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BINARY SCRIPT" >&2
  exit 2
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
longer="$tmp/$(basename "$2")"
awk '
  /^hold / || /^key [^ ]+ down$/ { print; held = 1; next }
  held && /^seconds / { printf "seconds %.1f\n", $2 + 0.1; held = 0; next }
  { held = 0; print }
' "$2" >"$longer"
if cmp -s "$2" "$longer"; then
  echo "$2: no hold to lengthen" >&2
  exit 2
fi
bash "$(dirname "$0")/run.sh" "$1" "$longer"
