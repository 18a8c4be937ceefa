#!/usr/bin/env bash
# Runs each fuzz target for a bounded time on a copy of its seed corpus; fails on the first
# crash, leak, undefined behaviour, input slower than a second or unbounded allocation.
# Usage: fuzz/run_fuzzers.sh BUILD_DIR SECONDS TARGET...
set -uo pipefail
build=$1 seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
status=0
# The vector file and font loaders read every byte of a file up to a few megabytes (each line
# cut to what it may hold), so their inputs may be that long.
declare -A max_len=([vector_file]=4325376 [screen_image]=17000 [font]=4194304 [input_line]=2048
                    [program]=4096 [line_art]=65536)
for target in "$@"; do
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  options=(-max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len="${max_len[$target]:-4096}"
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -f "$here/$target.dict" ] && options+=(-dict="$here/$target.dict")
  log="$build/$target.log"
  echo "== $target: ${seconds}s"
  "$build/fuzz/${target}_fuzz" "${options[@]}" "$work" "$here/corpus/$target" >"$log" 2>&1
  rc=$?
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::slowest_unit_time_sec|stat::peak_rss_mb" "$log" | sed 's/^/   /'
  if [ $rc -ne 0 ]; then
    echo "   FAILED (status $rc): see $log; inputs kept in $artifacts"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -5 | sed 's/^/   /'
    status=1
  fi
done
exit $status
