#!/usr/bin/env bash
# Configures the project into a build folder and builds it, all of it or the
# targets named after --target: the one way the commands and benchmarks
# build. The build type is the project's own default (RelWithDebInfo) unless
# an argument names another, and a folder configured before keeps the
# options it had, but for those given again.
# Usage: scripts/lib/build.sh BUILD_DIR [CMAKE_ARGUMENT...] [--target TARGET...]
set -euo pipefail
usage="usage: scripts/lib/build.sh BUILD_DIR [CMAKE_ARGUMENT...] [--target TARGET...]"
build=$(realpath -m "${1:?$usage}")
shift
cd "$(dirname "$0")/../.."

configure=()
targets=()
while [ "$#" -gt 0 ]; do
  if [ "$1" = --target ]; then
    shift
    targets=(--target "$@")
    break
  fi
  configure+=("$1")
  shift
done

echo "Building in $build"
cmake -S . -B "$build" "${configure[@]}"
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
