#!/usr/bin/env bash
# Times Numerant's start, from the fork until its window is there, against two
# floors: the window's own layout class with empty handlers, the program's
# icons and the answer field's validator (no engine, no digits for the
# validator, no behaviour), and an empty frame of its style.
# The three start in turn under a virtual display of their own; the script
# compares their medians of time to the window and of peak resident memory.
# With --windows it times the three built for Windows, under Wine, with one
# Wine server kept up for all of them: Wine's own times say nothing of
# Windows', but the ratios measure the program's own work on the Windows port.
# With --wayland it times them to the first complete frame on a headless
# Wayland compositor, weston or mutter, where the second floor is the
# toolkit's own frame with the window's controls and none of its mends.
# Usage: bench/run_startup.sh [--windows | --wayland weston|mutter] [ROUNDS]
# (default 30 rounds; build dir: $BENCH_BUILD_DIR or build-bench, and that
# name with -windows for Windows)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=x11
case "${1:-}" in
  --windows)
    mode=windows
    shift
    ;;
  --wayland)
    mode=wayland
    compositor=${2:?"usage: bench/run_startup.sh --wayland weston|mutter [ROUNDS]"}
    shift 2
    # mutter takes its settings from a session bus.
    if [ -z "${NUMERANT_BENCH_BUS:-}" ]; then
      NUMERANT_BENCH_BUS=1 exec dbus-run-session -- "$0" --wayland "$compositor" "$@"
    fi
    ;;
esac
rounds="${1:-30}"
build="${BENCH_BUILD_DIR:-build-bench}"

echo "Building in $(pwd)/$build"
build_bench() { scripts/lib/build.sh "$build" -DNUMERANT_BUILD_BENCHMARKS=ON --target "$@" >/dev/null; }
watch="$build/bench/numerant_startup_watch"
third_name="bare frame"
case "$mode" in
  windows)
    build_bench numerant_startup_watch
    windows_build="$(pwd)/$build-windows"
    echo "Building for Windows in $windows_build"
    NUMERANT_WINDOWS_BUILD="$windows_build" scripts/package-windows.sh \
      -DNUMERANT_BUILD_BENCHMARKS=ON >/dev/null
    program="$windows_build/app/numerant.exe"
    window_floor="$windows_build/bench/numerant_floor_window.exe"
    third_floor="$windows_build/bench/numerant_floor_frame.exe"
    ;;
  x11)
    build_bench numerant numerant_floor_window numerant_floor_frame numerant_startup_watch
    program="$build/app/numerant"
    window_floor="$build/bench/numerant_floor_window"
    third_floor="$build/bench/numerant_floor_frame"
    ;;
  wayland)
    build_bench numerant numerant_floor_window numerant_floor_toolkit numerant_wayland_startup_watch
    program="$build/app/numerant"
    window_floor="$build/bench/numerant_floor_window"
    third_floor="$build/bench/numerant_floor_toolkit"
    third_name="toolkit frame"
    watch="$build/bench/numerant_wayland_startup_watch"
    ;;
esac

work="$(mktemp -d)"
server_pid=""
wine_prefix=scripts/lib/wine-prefix.sh
cleanup() {
  if [ -d "$work/wine" ]; then "$wine_prefix" remove "$work/wine" >/dev/null; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

source scripts/lib/wait-until.sh
source scripts/lib/wayland-compositor.sh
source scripts/lib/xvfb.sh
if [ "$mode" = wayland ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY
  if ! start_wayland_compositor "$compositor" numerant-bench "$work/server.log"; then
    cat "$work/server.log" >&2
    exit 1
  fi
  server_pid=$compositor_pid
  export WAYLAND_DISPLAY=numerant-bench
  display="$compositor $WAYLAND_DISPLAY"
else
  start_xvfb "$work/server.log"
  server_pid=$xvfb_pid
  display="$DISPLAY"
fi
# Without a session bus GTK would start accessibility daemons of its own.
export NO_AT_BRIDGE=1

if [ "$mode" = windows ]; then
  # One prefix, and its server kept running (-p) between the starts, so that
  # none of them pays for starting the server or the prefix's desktop.
  if ! "$wine_prefix" create "$work/wine" >"$work/wine.log" 2>&1; then
    cat "$work/wine.log" >&2
    exit 1
  fi
  "$wine_prefix" with "$work/wine" wineserver -p
  wine=$(command -v wine)
  echo "$(wine --version 2>/dev/null) in $work/wine"
  start() { "$wine_prefix" with "$work/wine" "$watch" "$wine" "$@"; }
else
  start() { "$watch" "$@"; }
fi

# The first GTK program on a new X server probes OpenGL to choose its visuals
# (over a quarter of its instructions) and leaves the choice on the root
# window for the programs after it, and the first start of a program under
# Wine loads its libraries from disk; none of the three is charged for that.
echo "Display $display; one unmeasured start of each, then $rounds alternated rounds"
third=("$third_floor")
for binary in "$program" "$window_floor" "$third_floor"; do
  start "$binary" >"$work/first"
  if [ "$binary" = "$program" ]; then
    read -r _ _ program_width program_height _ <"$work/first"
  fi
done
if [ "$mode" = wayland ]; then
  # The toolkit alone gives a smaller window for the same request; it is asked
  # for as much more as it fell short.
  read -r _ _ floor_width floor_height _ <"$work/first"
  third+=("$((program_width - floor_width))" "$((program_height - floor_height))")
fi
# Each line: ms to the window, peak KiB, width, height and processor ms of
# the program, the window floor and the third, in that order.
for _ in $(seq "$rounds"); do
  echo "$(start "$program") $(start "$window_floor") $(start "${third[@]}")"
done >"$work/runs"
kept="$build/startup-runs.txt"
[ "$mode" = windows ] && kept="$windows_build/startup-runs.txt"
[ "$mode" = wayland ] && kept="$build/startup-runs-$compositor.txt"
cp "$work/runs" "$kept"
echo "Raw runs kept in $kept"

# A floor that opens at another size is not the same window; the bare frame
# keeps the size it asks for.
awk -v third="$third_name" '
  $3 != $8 || $4 != $9 { print "The window floor opened at " $8 "x" $9 ", the program at " $3 "x" $4; bad = 1 }
  third != "bare frame" && ($3 != $13 || $4 != $14) {
    print "The " third " opened at " $13 "x" $14 ", the program at " $3 "x" $4; bad = 1 }
  END { exit bad }' "$work/runs" >&2

awk -v names="numerant|window floor|$third_name" -f bench/startup_summary.awk "$work/runs"
