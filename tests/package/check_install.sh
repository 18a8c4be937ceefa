#!/bin/bash
# make install DESTDIR=D PREFIX=/usr puts every file in its place, and make uninstall removes
# them all and the folders it made, leaving D empty.
# usage: check_install.sh (from anywhere; runs make in the project's folder)
set -uo pipefail
cd "$(dirname "$0")/../.."
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
passed=0 failed=0
expect() {  # expect WHAT TEST-ARGUMENTS...
  local what=$1
  shift
  if test "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
make install DESTDIR="$staged" PREFIX=/usr JOBS="${JOBS:-4}" >"$staged.log" 2>&1 ||
  { cat "$staged.log"; rm -f "$staged.log"; echo "install: 0 passed, 1 failed"; exit 1; }
rm -f "$staged.log"
u=$staged/usr
expect "the command" -x "$u/bin/cgadraw"
expect "the window program" -x "$u/libexec/cgadraw/cgadraw-window"
for f in FONT.1 FONT.2 FONT.3 FONT.4 FONT.5 KOLTLOGO.1 KOLTLOGO.2; do
  expect "data $f" -s "$u/share/cgadraw/$f"
done
expect "the menu entry" -s "$u/share/applications/org.cgadraw.cgadraw.desktop"
expect "the metainfo" -s "$u/share/metainfo/org.cgadraw.cgadraw.metainfo.xml"
expect "the scalable icon" -s "$u/share/icons/hicolor/scalable/apps/cgadraw.svg"
expect "the 256x256 icon" -s "$u/share/icons/hicolor/256x256/apps/cgadraw.png"
expect "the file types" -s "$u/share/mime/packages/org.cgadraw.cgadraw.xml"
expect "the manual page" -s "$u/share/man/man1/cgadraw.1.gz"
expect "the licence" -s "$u/share/doc/cgadraw/LICENSE"
expect "the font data's terms" -s "$u/share/doc/cgadraw/HERSHEY.txt"
expect "the installed command runs" -n "$("$u/bin/cgadraw" --version 2>/dev/null)"
make uninstall DESTDIR="$staged" >/dev/null 2>&1
expect "make uninstall leaves DESTDIR empty: $(cd "$staged" && find . -mindepth 1 | head -3)" \
  -z "$(find "$staged" -mindepth 1)"
echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
