#!/usr/bin/env bash
# Installs what is missing, cross-builds Numerant and its tests for arm64 and
# armhf with Debian's cross compilers against those architectures' own
# libraries (cmake/debian-cross.cmake), and runs the tests under qemu-user,
# which ctest puts before each test program (no emulator is registered with
# the kernel):
#   arm64  every test, labelled as on this machine: engine, window and desktop
#          tests under a virtual display, packaging
#   armhf  the engine tests, and the packaging tests
# then makes the Debian packages of both with scripts/package-cross.sh, as a
# user does, in build-deb-arm64/ and build-deb-armhf/, checks them as the
# package test checks this machine's (tests/packaging/debian_package_test.sh),
# and installs the arm64 package with apt, starts it and plays it by keys
# (scripts/check-installed-package.sh).
# Builds in build-arm64/ and build-armhf/. Exits non-zero if anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-package.sh

scripts/lib/install-deps.sh
scripts/lib/cross/install-deps.sh "${other_architectures[@]}"

# The native build's steps, for another architecture.
cross_build() {
  local arch=$1
  shift
  scripts/lib/build.sh "build-$arch" -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/debian-cross.cmake" \
    -DNUMERANT_DEBIAN_ARCH="$arch" -DNUMERANT_WARNINGS_AS_ERRORS=ON -DNUMERANT_BUILD_TESTS=ON \
    -DNUMERANT_PACKAGING_TESTS=ON -DNUMERANT_BUILD_BENCHMARKS=OFF "$@"
}
cross_build arm64 -DNUMERANT_X11_TESTS=ON -DNUMERANT_DESKTOP_TESTS=ON
cross_build armhf -DNUMERANT_X11_TESTS=OFF -DNUMERANT_DESKTOP_TESTS=OFF

# The emulator runs the program several times slower: the random run takes
# a fifth of its actions here, the run on this machine takes them all.
export NUMERANT_RANDOM_ACTIONS=${NUMERANT_RANDOM_ACTIONS:-1000}

status=0
echo "Running the arm64 tests under qemu-aarch64"
scripts/lib/run-tests.sh build-arm64 || status=1
echo "Running the armhf engine and packaging tests under qemu-arm"
scripts/lib/run-tests.sh build-armhf -L 'engine|packaging' || status=1

echo "Cross-building the packages of every architecture as a user does"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-arm64/CMakeCache.txt)
if scripts/package-cross.sh; then
  for arch in "${other_architectures[@]}"; do
    tests/packaging/debian_package_test.sh --built . "build-deb-$arch" "$arch" "$version" || status=1
  done
else
  echo "FAIL: scripts/package-cross.sh"
  status=1
fi

echo "Installing the arm64 package and playing it under qemu-aarch64"
scripts/check-installed-package.sh build-deb-arm64/numerant_*_arm64.deb || status=1

exit "$status"
