#!/usr/bin/env bash
# Times Numerant's start, from the fork until its window is mapped, against an
# empty frame of the same size and style, alternating the two under a virtual
# display of their own, and compares their peak resident memory.
# Usage: bench/run_startup.sh [PAIRS]   (default 30; build dir: $BENCH_BUILD_DIR or build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

pairs="${1:-30}"
build="${BENCH_BUILD_DIR:-build-bench}"

echo "Building in $(pwd)/$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMERANT_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target numerant numerant_floor_frame numerant_startup_watch >/dev/null

watch="$build/bench/numerant_startup_watch"
program="$build/app/numerant"
floor="$build/bench/numerant_floor_frame"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd lets the server pick a free display; -noreset keeps it up while
# no client is connected between two runs.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  if [ -s "$work/display" ]; then break; fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
# Without a session bus GTK would start accessibility daemons of its own.
export NO_AT_BRIDGE=1

# The first GTK program on a new X server probes OpenGL to choose its visuals
# (over a quarter of its instructions) and leaves the choice on the root
# window for the programs after it; neither side is charged for that.
echo "Display $DISPLAY; one unmeasured start of each, then $pairs alternated pairs"
"$watch" "$program" >/dev/null
"$watch" "$floor" >/dev/null
for _ in $(seq "$pairs"); do
  program_run=$("$watch" "$program")
  floor_run=$("$watch" "$floor")
  echo "$program_run $floor_run"
done >"$work/runs"
cp "$work/runs" "$build/startup-runs.txt"

# Each line: program ms, program KiB, floor ms, floor KiB.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
program_ms=$(awk '{ print $1 }' "$work/runs" | median)
floor_ms=$(awk '{ print $3 }' "$work/runs" | median)
program_kib=$(awk '{ print $2 }' "$work/runs" | median)
floor_kib=$(awk '{ print $4 }' "$work/runs" | median)
pair_ratio=$(awk '{ print $1 / $3 }' "$work/runs" | median)

echo "Raw runs (program ms, KiB, floor ms, KiB) kept in $build/startup-runs.txt"
awk -v pairs="$pairs" -v pms="$program_ms" -v fms="$floor_ms" -v pkib="$program_kib" -v fkib="$floor_kib" \
    -v pair="$pair_ratio" 'BEGIN {
  printf "median start-up:  numerant %.1f ms, floor %.1f ms\n", pms, fms
  printf "median peak RSS:  numerant %d KiB, floor %d KiB\n", pkib, fkib
  printf "start-up ratio:   %.3f (median of %d pair ratios; ratio of medians %.3f)\n", pair, pairs, pms / fms
  printf "memory ratio:     %.3f (ratio of medians)\n", pkib / fkib
}'
