#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would (apt, with the
# packages it recommends), starts the installed program under a virtual
# display and plays whole rounds by keys (tests/packaging/installed_program_test.sh,
# which the package's autopkgtest runs too), and removes the package again.
# A package of another architecture (arm64 on an amd64 machine) runs under
# qemu-user, which scripts/lib/cross/install-deps.sh installs with that
# architecture's libraries.
#
# What it proves depends on the machine: run it on a throw-away minimal one
# (a container, a fresh root), where nothing but the package brings in what
# the program needs. It refuses to run where numerant is installed already,
# which it would replace and then remove.
# Usage: scripts/check-installed-package.sh [DEB]   (default: build-deb/numerant_*.deb of this machine)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh

deb=$(readlink -f "${1:-$(ls build-deb/numerant_*_"$(dpkg --print-architecture)".deb)}")

if dpkg-query -W -f='${Status}\n' numerant 2>/dev/null | grep -q "ok installed"; then
  echo "FAIL: numerant is installed on this machine already; remove it first" >&2
  exit 1
fi

# The virtual display, the window's lookup and the keyboard rounds' session
# are the check's own, not the package's.
scripts/lib/install-packages.sh xvfb xauth x11-utils xdotool dbus-daemon at-spi2-core \
  python3 python3-pyatspi gir1.2-atspi-2.0
echo "Installing $deb"
as_root apt-get update -q
work=$(mktemp -d)
cleanup() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# What the package recommends and this machine has already, the check
# cannot show the package bringing in.
recommends=$(dpkg-deb --field "$deb" Recommends | sed 's/([^)]*)//g; s/[,|]/ /g')
for package in $recommends; do
  if dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "Note: $package, which the package recommends, is installed here already"
  fi
done
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"

arch=$(dpkg-deb --field "$deb" Architecture)
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
  # The installed program as the desktop would start it, under the emulator.
  emulator=qemu-$(dpkg-architecture -A "$arch" -qDEB_TARGET_GNU_CPU)
  mkdir "$work/bin"
  printf '#!/bin/sh\nexec %s -L / %s "$@"\n' "$emulator" "$(command -v numerant)" >"$work/bin/numerant"
  chmod +x "$work/bin/numerant"
  export PATH="$work/bin:$PATH"
  echo "The $arch program runs under $emulator"
fi

tests/packaging/installed_program_test.sh numerant
