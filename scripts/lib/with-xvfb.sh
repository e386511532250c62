#!/usr/bin/env bash
# Runs a command under a virtual X display of its own, the one every test
# run uses: the screen of scripts/lib/xvfb.sh, kept up while clients come and
# go between the command's programs (-noreset).
# Usage: scripts/lib/with-xvfb.sh COMMAND...
set -euo pipefail
# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
exec xvfb-run -a -s "-screen 0 $xvfb_screen -noreset" "$@"
