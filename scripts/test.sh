#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in build/
# with warnings as errors, and in build-asan/ with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run. Window tests
# need a display, so each run has a virtual one of its own. Tests run in
# parallel except those that share the display, which hold its lock and run
# one at a time. Exits non-zero if either run fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every optional part of the build ON: a missing tool fails the configure
# here instead of leaving its tests out.
every_test=(-DNUMERANT_BUILD_TESTS=ON -DNUMERANT_X11_TESTS=ON -DNUMERANT_PACKAGING_TESTS=ON
  -DNUMERANT_DESKTOP_TESTS=ON)

scripts/lib/install-deps.sh
scripts/lib/build.sh build -DNUMERANT_WARNINGS_AS_ERRORS=ON "${every_test[@]}" -DNUMERANT_BUILD_BENCHMARKS=ON

# Under the sanitizers' instrumentation GCC warns of things that cannot
# happen, so warnings stop only the build above.
scripts/lib/build.sh build-asan -DNUMERANT_SANITIZE=ON "${every_test[@]}" -DNUMERANT_BUILD_BENCHMARKS=OFF

status=0
echo "Running the tests under a virtual display"
scripts/lib/run-tests.sh build || status=1

echo "Running the tests of the sanitizer build under a virtual display"
# The toolkit's libraries keep caches to the end; the suppressions name
# those libraries only, so a leak of the program's own still fails.
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan-suppressions.txt:print_suppressions=0" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  scripts/lib/run-tests.sh build-asan || status=1

exit "$status"
