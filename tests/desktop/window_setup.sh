# Sourced by the window tests after `set -euo pipefail`, with the test's name as $1: skips the
# test (exit 77) where xvfb-run is missing, leaves out LeakSanitizer's report (Mesa and D-Bus
# keep allocations until exit, from modules it cannot name; leaks of our own code are checked
# by every other test), and makes $work, a folder removed when the test exits.
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: skipping $1"
  exit 77
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
