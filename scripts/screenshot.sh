#!/usr/bin/env bash
# Draws the picture of the window that the README (and the AppStream
# metadata) show, from the real program: builds it in build/, opens it on a
# virtual X display with GTK's own theme and the default font, and takes the
# window as it opens, once its picture has stopped changing.
# Usage: scripts/screenshot.sh [PNG]   (default: docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-docs/screenshot.png}")
source scripts/lib/wait-until.sh
source scripts/lib/xvfb.sh

scripts/lib/install-deps.sh program
# The theme's check marks are SVG images: without the loader the list shows
# empty boxes, as the first picture did.
scripts/lib/install-packages.sh xvfb xauth xdotool imagemagick librsvg2-common fonts-dejavu-core
scripts/lib/build.sh build --target numerant

work=$(mktemp -d)
pids=()
stop() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT

start_xvfb "$work/xvfb.log"
pids+=("$xvfb_pid")
# No settings of this machine's user: GTK's default theme and font.
env -u GTK_THEME XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" NO_AT_BRIDGE=1 \
  build/app/numerant 2>"$work/program.err" &
pids+=($!)
program=$!

window() { xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n 1; }
shown() { [ -n "$(window)" ]; }
wait_until 30 "the program's window" shown
id=$(window)

# Drawn once two pictures a moment apart are the same.
unchanged() {
  import -window "$id" "$work/now.png" &&
    [ -e "$work/before.png" ] && cmp -s <(convert "$work/before.png" rgb:-) <(convert "$work/now.png" rgb:-)
  local same=$?
  mv "$work/now.png" "$work/before.png"
  return "$same"
}
wait_until 30 "the window's picture to stop changing" unchanged

if [ -s "$work/program.err" ]; then
  echo "The program printed, so the picture may not show it as a user sees it:" >&2
  cat "$work/program.err" >&2
  exit 1
fi
# Without the dates of this run, so that the file changes only with the picture.
convert "$work/before.png" -strip "$output"
echo "Wrote $output ($(identify -format '%w x %h' "$output"))"
