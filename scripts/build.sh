#!/usr/bin/env bash
# Configures and builds into build/ with any extra CMake arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "Building in $(pwd)/build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build --parallel "$(nproc)"
