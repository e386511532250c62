#!/usr/bin/env bash
# Installs what is missing, builds a release without the tests in build-deb/
# (or $NUMERANT_DEB_BUILD) with any extra CMake arguments given, and packs it
# as a Debian package whose path it prints last. The package is
# dated at the last commit (cmake/CPackEnvironment.cmake), so packing one
# commit again gives the same bytes (scripts/check-reproducible.sh checks).
# With --pack, packs a tree that is configured and built already into OUT_DIR
# and builds nothing: the package test packs the tests' build so. CPACK names
# the cpack to run, the one on PATH by default.
#   scripts/package.sh [CMAKE_ARG...]
#   scripts/package.sh --pack BUILD_DIR OUT_DIR
set -euo pipefail

pack() {
  echo "Packing the Debian package"
  rm -f "$2"/numerant_*.deb
  # cpack gives the folders it makes, and the members of the package's ar
  # archive, the modes that the umask leaves: the same umask everywhere.
  umask 022
  "${CPACK:-cpack}" --config "$1/CPackConfig.cmake" -B "$2"
  ls "$2"/numerant_*.deb
}

if [ "${1:-}" = --pack ]; then
  pack "$(realpath "$2")" "$(realpath -m "$3")"
  exit
fi

cd "$(dirname "$0")/.."
scripts/install-deps.sh package

build=$(realpath -m "${NUMERANT_DEB_BUILD:-build-deb}")
echo "Building the release in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DNUMERANT_BUILD_TESTS=OFF \
  -DNUMERANT_BUILD_BENCHMARKS=OFF "$@"
cmake --build "$build" --parallel "$(nproc)"
pack "$build" "$build"
