#!/usr/bin/env bash
# Builds the Windows program, its packages and tests (scripts/package-windows.sh)
# and runs the tests under Wine in Xvfb; tests/windows/CMakeLists.txt
# registers them and says what each checks. Builds and tests in
# build-windows/, or $NUMERANT_WINDOWS_BUILD as scripts/package-windows.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath -m "${NUMERANT_WINDOWS_BUILD:-build-windows}")
scripts/package-windows.sh -DNUMERANT_BUILD_TESTS=ON -DNUMERANT_WARNINGS_AS_ERRORS=ON

echo "Running the Windows tests under Wine"
# Screenshots of the program under Wine land in $build/tests/windows.
scripts/lib/with-xvfb.sh ctest --test-dir "$build" --output-on-failure --timeout 600
