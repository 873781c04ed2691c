#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: the menu
# entry and the software centre's metadata pass their validators, the icons are there at
# their sizes, the manual page reads cleanly; then the installed game plays headless from
# another folder with the source tree's assets out of its reach.
#
#   bash tests/packaging/install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$1 source=$2 version=$3 app_id=$4

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (bash scripts/install-deps.sh installs it)" >&2; exit 1; }; }
need desktop-file-validate
need appstreamcli

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; exit 1; }
game=$prefix/bin/kerbside

# --- the tree -----------------------------------------------------------------------------------
entry=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
manpage=$prefix/share/man/man6/kerbside.6.gz
for f in "$entry" "$metainfo" "$manpage" "$prefix/share/kerbside/assets/scenes/build_list.json" \
         "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"; do
  [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
[ -x "$game" ] || fail "not installed: bin/kerbside"
for size in 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  # A PNG's width and height are the two big-endian words after its IHDR tag.
  got=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null |
        awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }')
  [ "$got" = "${size}x$size" ] || fail "icon ${size}x$size is '${got:-missing}'"
done

# --- the menu entry and the software centre's entry ----------------------------------------------
desktop-file-validate "$entry" || fail "desktop-file-validate ${entry#"$prefix"/}"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate ${metainfo#"$prefix"/}"
# The metadata read with the tree it names: its launchable is the installed entry.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon_name" = "$app_id" ] || fail "the entry's Icon=$icon_name is not the installed icon $app_id"
exec_word=$(sed -n 's/^Exec=//p' "$entry" | cut -d' ' -f1)
[ -x "$prefix/bin/$exec_word" ] || fail "the entry's Exec=$exec_word is not an installed program"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"

# --- the manual page ---------------------------------------------------------------------------
zcat "$manpage" | grep -q -- '\\-\\-assets' || fail "the manual page lacks --assets"
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
             "$manpage" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
fi

# --- the installed game, played from elsewhere ----------------------------------------------------
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
[ "$("$game" --version)" = "kerbside $version" ] || fail "--version says '$("$game" --version)'"

# The garage, the open world from each start and back, through the intro and the consent panel.
scenario=$source/tests/scenarios/flow_startup_to_open_world.txt
play() { bash "$source/tests/scenarios/run.sh" "$game" "$scenario" >"$tmp/play.log" 2>&1; }
# Where a mount namespace can be had, an empty folder is mounted over the source tree's
# assets for the run, so a game that read them would fail; elsewhere the runs below show it.
hide="mount -t tmpfs none \"$source/assets\" && [ -z \"\$(ls -A \"$source/assets\")\" ]"
if unshare --mount sh -c "$hide" 2>/dev/null; then
  export -f play; export game scenario source tmp
  unshare --mount bash -c "$hide && play" || { cat "$tmp/play.log" >&2; fail "the installed game (source assets hidden)"; }
elif unshare --user --map-root-user --mount sh -c "$hide" 2>/dev/null; then
  export -f play; export game scenario source tmp
  unshare --user --map-root-user --mount bash -c "$hide && play" ||
    { cat "$tmp/play.log" >&2; fail "the installed game (source assets hidden)"; }
else
  echo "note: no mount namespace here; the source tree's assets stay in place for this run"
  play || { cat "$tmp/play.log" >&2; fail "the installed game"; }
fi
grep -qxF "game data from $prefix/share/kerbside/assets" "$tmp/play.log" ||
  fail "the installed game did not read its installed data: $(grep 'game data' "$tmp/play.log")"

# With its installed data gone it says where it looked, and never falls back on the source tree.
mv "$prefix/share/kerbside/assets" "$prefix/share/kerbside/gone"
status=0
XDG_STATE_HOME=$tmp/state "$game" --headless --data-dir "$tmp/data" >"$tmp/gone.log" 2>&1 || status=$?
[ "$status" = 4 ] && grep -qF "no game data folder at \"$prefix/share/kerbside/assets\"" "$tmp/gone.log" ||
  fail "without its data the installed game exited $status: $(cat "$tmp/gone.log")"

# KERBSIDE_ASSETS still names another folder.
KERBSIDE_ASSETS=$prefix/share/kerbside/gone XDG_STATE_HOME=$tmp/state \
  "$game" --headless --data-dir "$tmp/data" >"$tmp/env.log" 2>&1 ||
  fail "with KERBSIDE_ASSETS: $(cat "$tmp/env.log")"
grep -qxF "game data from $prefix/share/kerbside/gone" "$tmp/env.log" || fail "KERBSIDE_ASSETS was not read"

[ "$failed" = 0 ] && echo "installed into a temporary prefix and played from there"
exit "$failed"
