#!/bin/bash
# Opens FILE in the window program on a virtual X server whose screen is kept in a file, passes
# the logo and the notice with Enter, waits until the title names FILE, then leaves in OUTPUT:
# screen.xwd (the whole screen, XWD), title.txt and geometry.txt (xdotool's X, Y, WIDTH and
# HEIGHT of the window). The program is killed at the end.
# Exit status: 0 done, 1 a step failed, 77 Xvfb or xdotool is missing.
# usage: open_in_window.sh PROGRAM HOME FILE OUTPUT
set -u
program=$1 home=$2 file=$3 output=$4
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || exit 77
done
. "$(dirname "$0")/virtual_display.sh"
start_display -fbdir "$channel"
mkdir -p "$home/state" || exit 1
HOME="$home" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
  "$program" --state "$home/state" --mute --scale 1 "$file" 2>"$channel/stderr" &
window_pid=$!
window=$(timeout 20 xdotool search --sync --pid "$window_pid" --name cgadraw 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "no window appeared" >&2; cat "$channel/stderr" >&2; exit 1; }
xdotool windowfocus --sync "$window" || exit 1
name=$(basename "$file" | tr '[:lower:]' '[:upper:]')
xdotool key Return sleep 0.5 key Return || exit 1
for _ in $(seq 100); do
  title=$(xdotool getwindowname "$window")
  case $title in *"A:$name"*) break ;; esac
  sleep 0.1
done
sleep 0.5  # the next frames presented
printf '%s\n' "$title" >"$output/title.txt"
xdotool getwindowgeometry --shell "$window" >"$output/geometry.txt" || exit 1
cp "$channel/Xvfb_screen0" "$output/screen.xwd" || exit 1
case $title in *"A:$name"*) exit 0 ;; esac
echo "the title never named $name: $title" >&2
cat "$channel/stderr" >&2
exit 1
