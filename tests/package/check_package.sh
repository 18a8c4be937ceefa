#!/bin/bash
# Checks the Debian package as a user meets it: lintian finds no error or warning, the desktop
# file, the metainfo, the file types and the manual page pass their validators, apt can install
# it, and the program unpacked into an empty root works with no build tree: --version, the
# quick start's key script headless (the same picture and file as the build tree's, with the
# project's data/ renamed away), and FILE opened in a window under Xvfb.
# usage: check_package.sh BUILD_DIR (where make deb left cgadraw_*.deb)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
shopt -s nullglob
debs=("$build"/cgadraw_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one cgadraw_*.deb in $build" >&2; exit 1; }
deb=${debs[0]}
work=$(mktemp -d)
moved=""
cleanup() {
  [ -n "$moved" ] && mv "$source_dir/data.away" "$source_dir/data"
  rm -rf "$work"
}
trap cleanup EXIT
passed=0 failed=0
# Each step's function chains its commands with &&: inside `if`, a failing command does not end
# a function by itself.
check() {  # check NAME COMMAND...: runs the command, counts and reports it
  local name=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1)); echo "ok: $name"
  else
    failed=$((failed + 1)); echo "FAIL: $name"; sed 's/^/    /' "$work/out"
  fi
}

echo "package: $(basename "$deb")"
case $(basename "$deb") in
  cgadraw_*_"$(dpkg --print-architecture)".deb) ;;
  *) echo "FAIL: the file is not named cgadraw_VERSION_ARCH.deb"; exit 1 ;;
esac
check "lintian: no error or warning" lintian --fail-on error,warning "$deb"
lintian "$deb" 2>&1 | grep -v "^running with root" | sed 's/^/    lintian: /' || true
check "apt can install it" apt-get install --simulate -q "$deb"

root=$work/root
mkdir -p "$root"
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
check "desktop-file-validate" desktop-file-validate "$share/applications/org.cgadraw.cgadraw.desktop"
no_warnings() {  # no_warnings COMMAND...: the command passes and says no E: or W: line
  local said
  said=$("$@" 2>&1) || { echo "$said"; return 1; }
  echo "$said"
  ! grep -qE '^(E|W):' <<<"$said"
}
check "appstreamcli validate --no-net" no_warnings appstreamcli validate --no-net \
  "$share/metainfo/org.cgadraw.cgadraw.metainfo.xml"
mime_types() {
  local mime=$work/mime
  mkdir -p "$mime/packages"
  cp "$share/mime/packages/org.cgadraw.cgadraw.xml" "$mime/packages/"
  update-mime-database "$mime" &&
    grep -q "image/x-cgadraw-screen" "$mime/magic" &&
    grep -qi "application/x-cgadraw-drawing:\*.pic" "$mime/globs"
}
check "MIME types: the screen image by its header, the drawing by its name" mime_types
manual() {
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/cgadraw.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  LC_ALL=C.UTF-8 man -l "$share/man/man1/cgadraw.1.gz" | grep -q "EXIT STATUS"
}
check "man -l shows the manual page" manual
icons() {
  file "$share/icons/hicolor/256x256/apps/cgadraw.png" | grep -q "256 x 256" &&
    grep -q "<svg" "$share/icons/hicolor/scalable/apps/cgadraw.svg"
}
check "icons: 256x256 PNG and SVG" icons
check "doc folder: LICENSE, HERSHEY.txt, copyright" test -s "$share/doc/cgadraw/LICENSE" -a \
  -s "$share/doc/cgadraw/HERSHEY.txt" -a -s "$share/doc/cgadraw/copyright"
no_build_path() {
  ! grep -rlF "$source_dir" "$root/usr/bin" "$root/usr/libexec" &&
    ! grep -rlF "$build" "$root/usr/bin" "$root/usr/libexec"
}
check "no path of the build machine in the binaries" no_build_path

# The quick start headless: first in the build tree, then unpacked with data/ renamed away.
quick_start() {  # quick_start PROGRAM FOLDER
  mkdir -p "$2/a" &&
    (cd "$2" && "$1" --headless --keys "$source_dir/docs/quick_start.keys" --drive "A=$2/a" \
     --dump-bsc "$2/screen.bsc")
}
check "the build tree's run" quick_start "$build/cgadraw" "$work/tree"
mv "$source_dir/data" "$source_dir/data.away"
moved=yes
check "cgadraw --version unpacked" "$root/usr/bin/cgadraw" --version
check "the quick start unpacked, the project's data/ away" quick_start "$root/usr/bin/cgadraw" "$work/unpacked"
check "the same screen as the build tree's" cmp "$work/tree/screen.bsc" "$work/unpacked/screen.bsc"
check "the same drawing saved" cmp "$work/tree/a/HOUSE.PIC" "$work/unpacked/a/HOUSE.PIC"
window() {
  mkdir -p "$work/window/home" "$work/window/out" &&
    cp "$work/unpacked/a/HOUSE.PIC" "$work/window/" || return 1
  local status=0
  bash "$source_dir/tests/support/open_in_window.sh" "$root/usr/bin/cgadraw" "$work/window/home" \
    "$work/window/HOUSE.PIC" "$work/window/out" || status=$?
  [ "$status" -eq 77 ] && { echo "skipped: needs Xvfb and xdotool"; return 0; }
  [ "$status" -eq 0 ] && grep -q "loaded A:HOUSE.PIC" "$work/window/out/title.txt"
}
check "cgadraw FILE unpacked opens the window on it" window
mv "$source_dir/data.away" "$source_dir/data"
moved=""

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
