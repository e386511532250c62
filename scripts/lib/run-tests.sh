#!/usr/bin/env bash
# Runs the tests of a build folder under a virtual X display of their own, in
# parallel except those that share the display (they hold its lock).
# Exits non-zero if a test fails.
# Usage: scripts/lib/run-tests.sh BUILD_DIR [CTEST_ARG...]
set -euo pipefail
build=$1
shift
# NO_AT_BRIDGE keeps GTK from starting accessibility daemons that outlive
# the tests; the desktop tests start a bus of their own.
NO_AT_BRIDGE=1 exec "$(dirname "$0")/with-xvfb.sh" \
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
