#!/usr/bin/env bash
# Builds the engine's libFuzzer target with the release's clang in
# build-fuzz/, without the tests, and runs it for the given number of seconds
# (default 600). Findings land in build-fuzz/findings/, the growing corpus in
# build-fuzz/corpus/. Installs what is missing: what configuring the program
# needs, and clang with its libFuzzer runtime.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"

scripts/lib/install-deps.sh program
# Unversioned: each Debian release's default clang.
scripts/lib/install-packages.sh clang libclang-rt-dev

CXX=clang++ scripts/lib/build.sh build-fuzz -DNUMERANT_FUZZ=ON -DNUMERANT_BUILD_TESTS=OFF \
  -DNUMERANT_BUILD_BENCHMARKS=OFF --target engine_fuzzer

mkdir -p build-fuzz/corpus build-fuzz/findings
echo "Fuzzing the engine for ${seconds} s"
build-fuzz/tests/fuzz/engine_fuzzer -max_total_time="${seconds}" -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus
