#!/usr/bin/env bash
# Builds the engine's libFuzzer target with clang in build-fuzz/ and runs it
# for the given number of seconds (default 600). Findings land in
# build-fuzz/findings/, the growing corpus in build-fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"

scripts/install-deps.sh
if ! command -v clang++-14 >/dev/null 2>&1 || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing clang 14 and its runtime libraries"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y clang-14 libclang-rt-14-dev
fi

echo "Building the fuzz target in $(pwd)/build-fuzz"
CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMERANT_FUZZ=ON \
  -DNUMERANT_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --target engine_fuzzer --parallel "$(nproc)"

mkdir -p build-fuzz/corpus build-fuzz/findings
echo "Fuzzing the engine for ${seconds} s"
build-fuzz/tests/fuzz/engine_fuzzer -max_total_time="${seconds}" -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus
