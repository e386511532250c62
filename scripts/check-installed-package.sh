#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would (apt, with the
# packages it recommends), starts the installed program under a virtual
# display and fails if its window does not come up or it prints anything on
# its error stream; then removes the package again. What it proves depends on
# the machine: run it on a throw-away minimal one (a container, a fresh root),
# where nothing but the package brings in what the program needs.
# Usage: scripts/check-installed-package.sh [DEB]   (default: build-deb/numerant_*.deb)
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(readlink -f "${1:-$(ls build-deb/numerant_*.deb)}")
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The virtual display and xwininfo are the check's own, not the package's.
scripts/install-packages.sh xvfb xauth x11-utils
echo "Installing $deb"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
trap '"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null' EXIT

errors=$(mktemp)
# -noreset: the server stays up while the program and xwininfo come and go.
if ! xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
    source tests/support/wait_until.sh
    # The frame, titled "Numerant", not the hidden leader window that the
    # toolkit names after the program too.
    window_shown() { xwininfo -root -tree | grep -q "^ *0x[0-9a-f]* \"Numerant\": "; }
    numerant 2>"$1" &
    program=$!
    status=0
    wait_until 30 "the window of the installed numerant" window_shown || status=1
    # GTK loads the images of its theme as it first draws the list, just
    # after the window maps: what it would report about them needs that moment.
    sleep 2
    kill "$program"
    wait "$program" 2>/dev/null
    exit "$status"' check "$errors"; then
  echo "FAIL: the installed program showed no window"
  exit 1
fi
if [ -s "$errors" ]; then
  echo "FAIL: the installed program reported at start:"
  cat "$errors"
  exit 1
fi
echo "PASS: $(command -v numerant) showed its window and reported nothing"
