#!/usr/bin/env bash
# Starts PROGRAM on a virtual display of its own and writes its first window,
# as the program draws it at start, to OUTPUT (PNG): the window alone, once
# it has been drawn (two captures alike, and more than a few colours). GTK
# draws the check marks from SVG images, so the SVG loader is installed
# first, and the picture is refused if the program warns that it could not
# load an image. Fails with the program's error stream if no window comes.
# Usage: scripts/lib/window-screenshot.sh PROGRAM OUTPUT
set -euo pipefail
program=$(realpath "$1") output=$(realpath -m "$2")
cd "$(dirname "$0")/../.."
source scripts/lib/wait-until.sh
source scripts/lib/xvfb.sh
scripts/lib/install-packages.sh xvfb xauth xdotool imagemagick librsvg2-common fonts-dejavu-core >&2

work=$(mktemp -d)
program_pid=
xvfb_pid=
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work/xvfb.log"
# No accessibility bus to start and outlive it, and none of this machine's
# user's settings: GTK's own theme and font.
env -u GTK_THEME XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" NO_AT_BRIDGE=1 \
  "$program" >"$work/program.out" 2>"$work/program.err" &
program_pid=$!

# Its window, or its end: a program that cannot start is not waited for.
window_or_end() {
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] || ! kill -0 "$program_pid" 2>/dev/null
}
drawn() {
  import -window "$window" "$work/next.png" 2>/dev/null || return 1
  if [ -f "$work/last.png" ] && [ "$(compare -metric AE "$work/last.png" "$work/next.png" null: 2>&1)" = 0 ] &&
    [ "$(identify -format %k "$work/next.png")" -gt 16 ]; then
    return 0
  fi
  mv "$work/next.png" "$work/last.png"
  return 1
}
if ! wait_until 30 "a window of $program" window_or_end || [ -z "$window" ] ||
  ! wait_until 30 "its window drawn" drawn; then
  cat "$work/program.err" >&2
  echo "FAIL: no picture of $program's window" >&2
  exit 1
fi
if grep -Ei 'pixbuf|svg' "$work/program.err" >&2; then
  echo "FAIL: $program could not load an image, so the picture would lack it" >&2
  exit 1
fi
mkdir -p "$(dirname "$output")"
# Without the capture's date and the temporary file's name.
convert "$work/next.png" -strip "$output"
echo "$output"
