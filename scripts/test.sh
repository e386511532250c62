#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every
# test. Window tests need a display, so the tests run under a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh -DNUMERANT_WARNINGS_AS_ERRORS=ON

echo "Running the tests under a virtual display"
# -noreset keeps the server up between test processes; NO_AT_BRIDGE keeps GTK
# from starting accessibility daemons that outlive the tests.
NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir build --output-on-failure
