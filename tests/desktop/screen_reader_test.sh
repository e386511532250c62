#!/usr/bin/env bash
# Runs Debian's own screen reader, Orca, with its speech written to a file
# and never voiced, while the program opens and the keyboard rounds of
# tests/support/keyboard_round.tsv are played with real keys, and checks
# (spoken_round.py) that Orca says the question at open and after every
# Next, once and before anything is typed, never an earlier one, and every
# verdict once: under Xvfb, and under GNOME's compositor on Wayland
# (headless mutter with Xwayland, as GNOME's session has; the program on
# GTK's Wayland backend). Under mutter it runs twice: with the keyboard
# there before the window opens, as on a desktop, and with the window given
# the keyboard by the first key, where Orca 48 may drop the question at open
# (reports-for-orca.md beside this file); the run then says which of the
# program and Orca dropped it.
# Usage: screen_reader_test.sh PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=$1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for run in "x11 desktop" "mutter-xwayland desktop" "mutter-xwayland first-key"; do
  read -r server keyboard <<<"$run"
  echo "== Orca under $server, the keyboard: $keyboard"
  out="$work/$server-$keyboard"
  if ! NUMERANT_SCREEN_READER=1 NUMERANT_CHECKER_FIRST=1 \
      "$here/desktop_session.sh" "$server" "$program" "Sans 10" "$out" \
      /usr/bin/python3 "$here/spoken_round.py" "$out/speech.log" "$keyboard"; then
    echo "FAIL: Orca under $server, the keyboard: $keyboard; the program's standard error:"
    cat "$out/program.err" 2>/dev/null || true
    echo "Orca's messages:"
    grep -v PyGIWarning "$out/orca.log" || true
    status=1
  fi
done
exit "$status"
