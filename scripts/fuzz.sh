#!/usr/bin/env bash
# Builds the engine's libFuzzer target with clang in build-fuzz/ and runs it
# for the given number of seconds (default 600). Findings land in
# build-fuzz/findings/, the growing corpus in build-fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"

scripts/install-deps.sh
scripts/install-packages.sh clang-14 libclang-rt-14-dev

echo "Building the fuzz target in $(pwd)/build-fuzz"
CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMERANT_FUZZ=ON \
  -DNUMERANT_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --target engine_fuzzer --parallel "$(nproc)"

mkdir -p build-fuzz/corpus build-fuzz/findings
echo "Fuzzing the engine for ${seconds} s"
build-fuzz/tests/fuzz/engine_fuzzer -max_total_time="${seconds}" -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus
