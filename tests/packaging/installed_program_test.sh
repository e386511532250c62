#!/usr/bin/env bash
# Checks the installed program as a user meets it: starts it under a virtual
# display and fails if its window does not come up; plays whole rounds with
# the keyboard alone, watched through the accessibility bus
# (tests/desktop/keyboard_round_test.sh); and fails if the program printed
# anything on its error stream at any start. Run by
# scripts/check-installed-package.sh and by the package's autopkgtest.
# Usage: installed_program_test.sh [PROGRAM]   (default: numerant on PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(command -v "${1:-numerant}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program with its error stream kept, at every start.
errors=$work/errors
: >"$errors"
logged=$work/numerant-logged
printf '#!/bin/sh\nexec "%s" "$@" 2>>"%s"\n' "$program" "$errors" >"$logged"
chmod +x "$logged"

if ! "$here/../../scripts/lib/with-xvfb.sh" bash -c '
    source "$2/../../scripts/lib/wait-until.sh"
    # The frame, titled "Numerant", not the hidden leader window that the
    # toolkit names after the program too.
    window_shown() { xwininfo -root -tree | grep -q "^ *0x[0-9a-f]* \"Numerant\": "; }
    "$1" &
    program=$!
    status=0
    wait_until 60 "the window of the installed numerant" window_shown || status=1
    kill "$program"
    wait "$program" 2>/dev/null
    exit "$status"' check "$logged" "$here"; then
  echo "FAIL: the installed program showed no window"
  exit 1
fi
echo "PASS: $program showed its window"

# The rounds draw every control and toggle the list: what GTK reports about
# its theme's images, it has reported by their end.
# Under GNOME's compositor too where it is installed, as the autopkgtest's
# Depends have it; a machine that has only what the package brought plays
# them under Xvfb.
servers=(x11)
if command -v mutter >/dev/null; then
  servers+=(mutter)
else
  echo "Note: mutter is not installed here, so the rounds are played under Xvfb only"
fi
if ! "$here/../desktop/keyboard_round_test.sh" "$logged" "${servers[@]}"; then
  echo "FAIL: the installed program's keyboard rounds"
  exit 1
fi
echo "PASS: the installed program answered whole rounds by keys"
if [ -s "$errors" ]; then
  echo "FAIL: the installed program reported on its error stream:"
  cat "$errors"
  exit 1
fi
echo "PASS: the installed program reported nothing on its error stream"
