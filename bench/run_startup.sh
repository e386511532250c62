#!/usr/bin/env bash
# Times Numerant's start, from the fork until its window is mapped, against two
# floors: the window's own layout class with empty handlers, the program's
# icons and the answer field's validator (no engine, no digits for the
# validator, no behaviour), and an empty frame of its style.
# The three start in turn under a virtual display of their own; the script
# compares their medians of time to the map and of peak resident memory.
# With --windows it times the three built for Windows, under Wine, with one
# Wine server kept up for all of them: Wine's own times say nothing of
# Windows', but the ratios measure the program's own work on the Windows port.
# Usage: bench/run_startup.sh [--windows] [ROUNDS]   (default 30; build dir:
# $BENCH_BUILD_DIR or build-bench, and that name with -windows for Windows)
set -euo pipefail
cd "$(dirname "$0")/.."

windows=false
if [ "${1:-}" = --windows ]; then
  windows=true
  shift
fi
rounds="${1:-30}"
build="${BENCH_BUILD_DIR:-build-bench}"

echo "Building in $(pwd)/$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMERANT_BUILD_BENCHMARKS=ON >/dev/null
watch="$build/bench/numerant_startup_watch"
if $windows; then
  cmake --build "$build" --parallel "$(nproc)" --target numerant_startup_watch >/dev/null
  windows_build="$(pwd)/$build-windows"
  echo "Building for Windows in $windows_build"
  NUMERANT_WINDOWS_BUILD="$windows_build" scripts/package-windows.sh \
    -DNUMERANT_BUILD_BENCHMARKS=ON >/dev/null
  program="$windows_build/app/numerant.exe"
  window_floor="$windows_build/bench/numerant_floor_window.exe"
  bare_floor="$windows_build/bench/numerant_floor_frame.exe"
else
  cmake --build "$build" --parallel "$(nproc)" \
    --target numerant numerant_floor_window numerant_floor_frame numerant_startup_watch >/dev/null
  program="$build/app/numerant"
  window_floor="$build/bench/numerant_floor_window"
  bare_floor="$build/bench/numerant_floor_frame"
fi

work="$(mktemp -d)"
xvfb_pid=""
wine_prefix=tests/windows/wine_prefix.sh
cleanup() {
  if [ -d "$work/wine" ]; then "$wine_prefix" remove "$work/wine" >/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

source tests/support/wait_until.sh
# -displayfd lets the server pick a free display; -noreset keeps it up while
# no client is connected between two runs.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_until 10 "Xvfb to name its display" test -s "$work/display"; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
# Without a session bus GTK would start accessibility daemons of its own.
export NO_AT_BRIDGE=1

if $windows; then
  # One prefix, and its server kept running (-p) between the starts, so that
  # none of them pays for starting the server or the prefix's desktop.
  if ! "$wine_prefix" create "$work/wine" >"$work/wine.log" 2>&1; then
    cat "$work/wine.log" >&2
    exit 1
  fi
  "$wine_prefix" with "$work/wine" wineserver -p
  wine=$(command -v wine)
  echo "$(wine --version 2>/dev/null) in $work/wine"
  start() { "$wine_prefix" with "$work/wine" "$watch" "$wine" "$1"; }
else
  start() { "$watch" "$1"; }
fi

# The first GTK program on a new X server probes OpenGL to choose its visuals
# (over a quarter of its instructions) and leaves the choice on the root
# window for the programs after it, and the first start of a program under
# Wine loads its libraries from disk; none of the three is charged for that.
echo "Display $DISPLAY; one unmeasured start of each, then $rounds alternated rounds"
for binary in "$program" "$window_floor" "$bare_floor"; do
  start "$binary" >/dev/null
done
# Each line: ms to the map, peak KiB, width, height and processor ms of the
# program, the window floor and the bare frame, in that order.
for _ in $(seq "$rounds"); do
  echo "$(start "$program") $(start "$window_floor") $(start "$bare_floor")"
done >"$work/runs"
kept="$build/startup-runs.txt"
$windows && kept="$windows_build/startup-runs.txt"
cp "$work/runs" "$kept"
echo "Raw runs kept in $kept"

# A floor that opens at another size is not the same window.
awk '$3 != $8 || $4 != $9 { print "The window floor opened at " $8 "x" $9 ", the program at " $3 "x" $4; bad = 1 }
     END { exit bad }' "$work/runs" >&2

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
program_ms=$(column 1) program_kib=$(column 2) program_cpu=$(column 5)
window_ms=$(column 6) window_kib=$(column 7) window_cpu=$(column 10)
bare_ms=$(column 11) bare_kib=$(column 12) bare_cpu=$(column 15)
window_pair=$(awk '{ print $1 / $6 }' "$work/runs" | median)
bare_pair=$(awk '{ print $1 / $11 }' "$work/runs" | median)
window_cpu_pair=$(awk '{ print $5 / $10 }' "$work/runs" | median)
bare_cpu_pair=$(awk '{ print $5 / $15 }' "$work/runs" | median)

awk -v rounds="$rounds" -v size="$(awk 'NR == 1 { print $3 "x" $4 }' "$work/runs")" \
    -v pms="$program_ms" -v pkib="$program_kib" -v pcpu="$program_cpu" \
    -v wms="$window_ms" -v wkib="$window_kib" -v wcpu="$window_cpu" \
    -v wpair="$window_pair" -v wcpair="$window_cpu_pair" \
    -v bms="$bare_ms" -v bkib="$bare_kib" -v bcpu="$bare_cpu" \
    -v bpair="$bare_pair" -v bcpair="$bare_cpu_pair" 'BEGIN {
  printf "median start-up:  numerant %.1f ms, window floor %.1f ms, bare frame %.1f ms\n", pms, wms, bms
  printf "median peak RSS:  numerant %d KiB, window floor %d KiB, bare frame %d KiB\n", pkib, wkib, bkib
  printf "median CPU time:  numerant %.1f ms, window floor %.1f ms, bare frame %.1f ms\n", pcpu, wcpu, bcpu
  printf "against the window floor (%s, %d rounds):\n", size, rounds
  printf "  start-up ratio: %.3f (median of pair ratios; ratio of medians %.3f)\n", wpair, pms / wms
  printf "  memory ratio:   %.3f (ratio of medians; %+d KiB)\n", pkib / wkib, pkib - wkib
  printf "  CPU ratio:      %.3f (median of pair ratios)\n", wcpair
  printf "against the bare frame:\n"
  printf "  start-up ratio: %.3f (median of pair ratios; ratio of medians %.3f)\n", bpair, pms / bms
  printf "  memory ratio:   %.3f (ratio of medians; %+d KiB)\n", pkib / bkib, pkib - bkib
  printf "  CPU ratio:      %.3f (median of pair ratios)\n", bcpair
}'
