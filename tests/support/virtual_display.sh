# Sourced by the window tests' scripts: start_display ARGS... starts Xvfb (with ARGS added) on
# a free display, exports DISPLAY and makes $channel, a folder of its own; the EXIT trap kills
# the program in $window_pid and the server, and removes the folder. Exit 1 when the server
# does not start.
server="" window_pid=""
channel=$(mktemp -d)
cleanup() {
  [ -n "$window_pid" ] && kill -KILL "$window_pid" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$channel"
}
trap cleanup EXIT
start_display() {
  # Xvfb writes its display number once it accepts clients.
  mkfifo "$channel/display"
  Xvfb -displayfd 3 -nolisten tcp "$@" -screen 0 1024x768x24 3>"$channel/display" 2>/dev/null &
  server=$!
  read -r -t 20 number <"$channel/display" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"
}
