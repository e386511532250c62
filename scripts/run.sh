#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program alone in
# build/, and starts it. The configure keeps whatever build/ was configured
# with before (scripts/test.sh turns the tests on there), so the two commands
# share one build and neither undoes the other's choices.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/lib/install-deps.sh program
scripts/lib/build.sh build --target numerant
echo "Starting Numerant"
exec build/app/numerant
