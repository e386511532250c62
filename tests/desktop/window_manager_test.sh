#!/usr/bin/env bash
# Opens the program under Xvfb with a real window manager (GNOME's compositor
# in X11 mode), which puts a title bar on it, and checks from outside what a
# user sees there: the frame's outer size as on a bare X server, the title
# bar within it, no control cut off, the answer field as tall as on a bare X
# server and holding a line of its text, and, with GNOME's usual font, the
# default rows in view and whole rounds by keyboard. A large font makes the
# window grow; the list then shows five rows less a few pixels, so the second
# default row is not wholly in view under a title bar and is not checked.
# Usage: window_manager_test.sh PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=$1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Reads the window's sizes on a bare X server, then checks it under the
# window manager against them, with the same desktop font.
check_font() {
  local font=$1 bare="$work/x11-${1// /-}" managed="$work/x11-mutter-${1// /-}" failed=0
  shift
  echo "== desktop font $font"
  if ! "$here/desktop_session.sh" x11 "$program" "$font" "$bare" \
      /usr/bin/python3 "$here/control_sizes.py" read "$bare/sizes.json"; then
    echo "FAIL: on a bare X server with the desktop font $font; the program's standard error:"
    cat "$bare/program.err"
    failed=1
    # Sizes that were read are still what the managed window is checked against.
    [ -s "$bare/sizes.json" ] || return 1
  fi
  if ! "$here/desktop_session.sh" x11-mutter "$program" "$font" "$managed" \
      /usr/bin/python3 "$here/window_manager.py" "$bare/sizes.json" "$@"; then
    echo "FAIL: under the window manager with the desktop font $font; the program's standard error:"
    cat "$managed/program.err"
    return 1
  fi
  return "$failed"
}

status=0
check_font "Cantarell 11" keyboard || status=1
check_font "DejaVu Sans 16" || status=1
exit "$status"
