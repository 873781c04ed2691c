#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder and checks it: its name, its
# version (the one the program prints), dependencies computed from the program's libraries,
# the files a desktop needs under /usr, and the game starting from the unpacked tree.
#
#   bash tests/packaging/deb_test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 app_id=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
for tool in dpkg-shlibdeps file dpkg-deb; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is missing (bash scripts/install-deps.sh installs it)" >&2; exit 1; }
done

cpack -G DEB -B "$tmp/out" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$tmp/out/kerbside_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"); CPack wrote: $(ls "$tmp/out")" >&2; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kerbside ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# What dpkg-shlibdeps found in the program's libraries, beside what the program opens itself.
depends=$(field Depends)
for package in libc6 libstdc++6 libsdl2-2.0-0 libsqlite3-0 libepoxy0 libgl1 fonts-dejavu-core; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package: $depends"
done
# The video libraries, opened when a clip plays, by their packages' versioned names.
for lib in libavformat libavcodec libavutil libswscale; do
  [[ ", $depends" =~ ,\ $lib[0-9]+ ]] || fail "Depends lacks $lib: $depends"
done

dpkg-deb --contents "$deb" >"$tmp/contents"
for path in usr/bin/kerbside usr/share/kerbside/assets/scenes/build_list.json \
            "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
            "usr/share/icons/hicolor/48x48/apps/$app_id.png" \
            "usr/share/icons/hicolor/512x512/apps/$app_id.png" \
            "usr/share/icons/hicolor/scalable/apps/$app_id.svg" usr/share/man/man6/kerbside.6.gz; do
  grep -q " \./$path\$" "$tmp/contents" || fail "the package lacks /$path"
done
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$tmp/contents" >&2 ||
  fail "files not owned by root"

# Unpacked, the program prints the package's version and starts on the data beside it.
dpkg-deb --extract "$deb" "$tmp/root"
game=$tmp/root/usr/bin/kerbside
file "$game" | grep -q "stripped" && ! file "$game" | grep -q "not stripped" ||
  fail "the packaged program is not stripped: $(file "$game")"
[ "$("$game" --version)" = "kerbside $version" ] || fail "--version says '$("$game" --version)'"
(cd "$tmp" && XDG_STATE_HOME=$tmp/state "$game" --headless --data-dir "$tmp/data" --frames 2) \
  >"$tmp/run.log" 2>&1 || fail "the unpacked game: $(cat "$tmp/run.log")"
grep -qxF "game data from $tmp/root/usr/share/kerbside/assets" "$tmp/run.log" ||
  fail "the unpacked game read $(grep 'game data' "$tmp/run.log")"

[ "$failed" = 0 ] && echo "built and checked $(basename "$deb")"
exit "$failed"
