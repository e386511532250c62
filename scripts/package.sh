#!/usr/bin/env bash
# Installs what is missing, builds a release without the tests in build-deb/,
# and packs it as a Debian package whose path it prints last. The package is
# dated at the last commit (cmake/CPackSourceDate.cmake), so packing one
# commit again gives the same bytes (scripts/check-reproducible.sh checks).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "Building the release in $(pwd)/build-deb"
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DNUMERANT_BUILD_TESTS=OFF -DNUMERANT_BUILD_BENCHMARKS=OFF
cmake --build build-deb --parallel "$(nproc)"

echo "Packing the Debian package"
rm -f build-deb/numerant_*.deb
# cpack gives the folders it makes, and the members of the package's ar
# archive, the modes that the umask leaves: the same umask everywhere.
umask 022
cpack --config build-deb/CPackConfig.cmake -B build-deb
ls "$(pwd)"/build-deb/numerant_*.deb
