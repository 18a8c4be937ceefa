#!/bin/bash
# Runs the window program on a virtual X server whose keyboard layout is LAYOUT and types into
# it with xdotool: each line of COMMANDS is one xdotool command, its arguments separated by
# tabs ("sleep<TAB>N" waits N seconds). The commands should end the program; it is killed if it
# has not ended 20 seconds after the last one.
# Exit status: 0 done, 1 a step failed, 77 Xvfb, xdotool or setxkbmap is missing.
# usage: type_in_window.sh PROGRAM HOME DRIVE_A LAYOUT COMMANDS
set -u
program=$1 home=$2 drive=$3 layout=$4 commands=$5
for tool in Xvfb xdotool setxkbmap; do
  command -v "$tool" >/dev/null 2>&1 || exit 77
done
. "$(dirname "$0")/virtual_display.sh"
# Without -noreset the server would start afresh, with its default layout, when setxkbmap (its
# only client so far) disconnects.
start_display -noreset
export LC_ALL=C.UTF-8
setxkbmap "$layout" || exit 1
# Its own state folder, so that no recovery copy from another run asks its question first.
mkdir -p "$home/state" || exit 1
HOME="$home" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
  "$program" --drive "A=$drive" --state "$home/state" --mute --scale 1 2>"$channel/stderr" &
window_pid=$!
window=$(timeout 20 xdotool search --sync --pid "$window_pid" --name cgadraw 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "no window appeared" >&2; cat "$channel/stderr" >&2; exit 1; }
xdotool windowfocus --sync "$window" || exit 1
while IFS=$'\t' read -r -a words; do
  [ ${#words[@]} -eq 0 ] && continue
  if [ "${words[0]}" = sleep ]; then sleep "${words[1]}"; else xdotool "${words[@]}" || exit 1; fi
done <"$commands"
for _ in $(seq 200); do
  kill -0 "$window_pid" 2>/dev/null || { window_pid=""; exit 0; }
  sleep 0.1
done
echo "the program did not end" >&2
exit 1
