#!/usr/bin/env bash
# Makes the Debian packages for Raspberry Pis and other ARM machines on an
# amd64 (or any) Debian machine: installs what is missing, then for each
# architecture (arm64 and armhf unless named) builds the release with
# Debian's cross compiler against that architecture's own libraries
# (cmake/debian-cross.cmake), as scripts/package.sh builds this machine's, in
# build-deb-<arch>/, and packs numerant_<version>_<arch>.deb there for the
# Debian release this machine runs. Prints the packages' paths last.
# Usage: scripts/package-arm.sh [ARCHITECTURE...]
set -euo pipefail
cd "$(dirname "$0")/.."

[ "$#" -gt 0 ] || set -- arm64 armhf
scripts/arm/install-deps.sh "$@"
for arch in "$@"; do
  NUMERANT_DEB_BUILD=build-deb-$arch scripts/package.sh \
    -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/debian-cross.cmake" -DNUMERANT_DEBIAN_ARCH="$arch"
done
for arch in "$@"; do
  ls "build-deb-$arch"/numerant_*_"$arch".deb
done
