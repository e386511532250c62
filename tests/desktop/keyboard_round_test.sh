#!/usr/bin/env bash
# Plays the keyboard rounds of tests/support/keyboard_round.tsv with real keys
# only, under Xvfb and under GNOME's compositor on Wayland (headless mutter,
# the program on GTK's Wayland backend, the keys through mutter's own input),
# and checks, through AT-SPI, what a screen reader is told of each verdict;
# that every control the keyboard reaches has a name to speak; and that the
# default categories are in the list's view at open, also with a large
# desktop font, in a run whose first verdict goes to the check list.
# Usage: keyboard_round_test.sh PROGRAM [SERVER...]   (SERVER: x11, mutter; both by default)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=$1
shift
[ "$#" -gt 0 ] || set -- x11 mutter

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for server in "$@"; do
  for run in "Sans 10:defaults names keyboard" "Sans 16:defaults list-first"; do
    font=${run%%:*}
    read -r -a checks <<<"${run#*:}"
    echo "== $server, desktop font $font: ${checks[*]}"
    out="$work/$server-${font// /-}"
    if ! "$here/desktop_session.sh" "$server" "$program" "$font" "$out" \
        /usr/bin/python3 "$here/keyboard_round.py" "${checks[@]}"; then
      echo "FAIL: under $server with the desktop font $font; the program's standard error:"
      cat "$out/program.err"
      status=1
    fi
  done
done
exit "$status"
