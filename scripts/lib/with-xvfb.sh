#!/usr/bin/env bash
# Runs a command under a virtual X display of its own, the one every test
# run uses: a screen larger than the window, kept up while clients come and
# go between the command's programs (-noreset).
# Usage: scripts/lib/with-xvfb.sh COMMAND...
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
