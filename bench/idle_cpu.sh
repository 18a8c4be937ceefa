#!/bin/sh
# CPU the window program uses while it waits for a key: started under a virtual X server,
# left alone for 10 s after a 2 s settling time, its user+system time read from /proc. Before
# that, its main thread's wake-ups in 2 s (voluntary context switches, from /proc).
# WAIT is where it waits: "start" (the first screen) or "prompt" (a file-name prompt with its
# blinking cursor, reached by keys typed with xdotool). The virtual display has no GPU, so the
# window draws with a software renderer.
# Installs nothing: without xvfb-run (or xdotool for a prompt) the measurement is skipped.
# Usage: idle_cpu.sh PATH-TO-cgadraw [SECONDS] [WAIT]
set -u
program=${1:?usage: idle_cpu.sh PATH-TO-cgadraw [SECONDS] [WAIT]}
seconds=${2:-10}
wait_at=${3:-start}
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "idle cpu: skipped (no xvfb-run)"
  exit 0
fi
if [ "$wait_at" = prompt ] && ! command -v xdotool >/dev/null 2>&1; then
  echo "idle cpu: skipped (no xdotool)"
  exit 0
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Runs inside the virtual display: starts the program, samples its CPU ticks, stops it.
cat >"$folder/measure.sh" <<'INNER'
#!/bin/sh
program=$1 seconds=$2 folder=$3 wait_at=$4
cd "$folder" || exit 1
SDL_AUDIODRIVER=dummy "$program" --mute --drive "A=$folder" >"$folder/out.txt" 2>&1 &
pid=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
if [ "$wait_at" = prompt ]; then
  # The logo, the start notice, then Ctrl-F2's file name prompt.
  window=$(timeout 10 xdotool search --sync --pid "$pid" --name cgadraw | head -n 1)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
  for key in Return Return ctrl+F2; do
    sleep 0.5
    xdotool key "$key"
  done
fi
sleep 2
# Wake-ups: the main thread's voluntary context switches, each one a sleep that ended.
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/task/$pid/status" 2>/dev/null; }
woken=$(switches)
sleep 2
woken_after=$(switches)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
# The window answers a close request with a question: end it outright.
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ -z "$before" ] || [ -z "$after" ]; then
  echo "idle cpu: skipped (the window program did not stay up: $(head -c 200 "$folder/out.txt"))"
  exit 0
fi
[ -n "$woken" ] && [ -n "$woken_after" ] && echo "idle wake-ups: $((woken_after - woken)) in 2 s"
hz=$(getconf CLK_TCK)
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle cpu: %.2f%% of one core over %d s\n", (a - b) / hz / s * 100, s }'
INNER

xvfb-run -a -s "-screen 0 1280x1024x24" sh "$folder/measure.sh" "$program" "$seconds" "$folder" \
  "$wait_at"
