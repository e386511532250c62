#!/usr/bin/env bash
# Opens the program under a headless Wayland compositor and under Xvfb, each
# with the same desktop font, reads the sizes of its controls from outside
# through AT-SPI, and fails if any control is smaller on Wayland than on X11,
# if the answer field cuts off a line of its text on either, or if the program
# reports a GTK critical or warning. Runs once with GNOME's usual font and once
# with a large one, which makes the window grow.
# Usage: wayland_layout_test.sh mutter|weston PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
compositor=$1 program=$2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A compositor without input devices, as weston's headless one is, has no
# seat; GTK then complains of the missing keyboard while it sets up its key
# bindings, before the program has any say.
seatless="gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT (seat)' failed"

# Fails on any critical or warning on the program's standard error.
check_stderr() {
  local errors="$1/program.err"
  if grep -E 'CRITICAL|WARNING' "$errors" | grep -vF "$seatless" >"$1/reported"; then
    echo "FAIL: the program reported under $2:"
    cat "$1/reported"
    return 1
  fi
}

status=0
for font in "Cantarell 11" "DejaVu Sans 16"; do
  echo "== desktop font $font"
  for server in x11 "$compositor"; do
    run="$work/$server-${font// /-}"
    if ! "$here/desktop_session.sh" "$server" "$program" "$font" "$run" \
        /usr/bin/python3 "$here/control_sizes.py" read "$run/sizes.json"; then
      echo "FAIL: the window's controls under $server; the program's standard error:"
      cat "$run/program.err"
      status=1
      # Sizes that were read are still compared.
      [ -s "$run/sizes.json" ] || continue 2
    fi
    check_stderr "$run" "$server" || status=1
  done
  echo "control           X11            -> $compositor"
  /usr/bin/python3 "$here/control_sizes.py" compare \
    "$work/x11-${font// /-}/sizes.json" "$work/$compositor-${font// /-}/sizes.json" || status=1
done
exit "$status"
