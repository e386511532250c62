#!/usr/bin/env bash
# Makes the Debian packages for other Debian architectures than this
# machine's, by default those that scripts/lib/debian-package.sh names (the
# Raspberry Pis'): for each,
# scripts/package.sh cross-builds the packages with Debian's
# cross compiler against that architecture's own libraries, in
# build-deb-<arch>/, for the Debian release this machine runs. Prints the
# packages' paths last.
# Usage: scripts/package-cross.sh [ARCHITECTURE...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-package.sh

[ "$#" -gt 0 ] || set -- "${other_architectures[@]}"
for arch in "$@"; do
  NUMERANT_DEB_BUILD=build-deb-$arch scripts/package.sh "$arch"
done
for arch in "$@"; do
  ls "build-deb-$arch"/numerant_*_"$arch".deb
done
