#!/usr/bin/env bash
# Configures and builds into build/ (or $NUMERANT_BUILD) with any extra CMake
# arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath -m "${NUMERANT_BUILD:-build}")
echo "Building in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" --parallel "$(nproc)"
