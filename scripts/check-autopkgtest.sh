#!/usr/bin/env bash
# Runs the package's own tests (debian/tests), as Debian's CI runs them for
# every upload, with autopkgtest on this machine (its "null" testbed): it
# installs the package and the tests' Depends, and runs them against the
# installed program. Fails unless every test ran and passed ("no tests run"
# is a failure too). autopkgtest leaves what it installed; the package itself
# is purged again if it was not installed before.
# Usage: scripts/check-autopkgtest.sh [DEB]   (default: build-deb/numerant_*.deb of this machine)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh

deb=$(readlink -f "${1:-$(ls build-deb/numerant_*_"$(dpkg --print-architecture)".deb)}")
scripts/lib/install-packages.sh autopkgtest
if ! dpkg-query -W -f='${Status}\n' numerant 2>/dev/null | grep -q "ok installed"; then
  trap 'as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null 2>&1 || true' EXIT
fi

echo "autopkgtest of $deb"
status=0
as_root autopkgtest . "$deb" -- null || status=$?
case "$status" in
  0) echo "PASS: autopkgtest ran every test of debian/tests, and all passed" ;;
  8) echo "FAIL: autopkgtest ran no test" ;;
  *) echo "FAIL: autopkgtest ended with exit code $status (2: a test was skipped; 4: a test failed)" ;;
esac
exit "$status"
