#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. With the argument "program", only what
# building and running the program needs (scripts/run.sh).
# Usage: scripts/install-deps.sh [program]
set -euo pipefail

program_packages=(cmake g++ make pkg-config libfmt-dev libwxgtk3.2-dev libgtk-3-dev)
packages=(
  "${program_packages[@]}"
  libgtest-dev libx11-dev
  xvfb xauth fonts-dejavu-core
  desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file
  libbenchmark-dev
  libxtst-dev
  lintian git
  dbus-daemon at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0 xdotool x11-utils mutter weston
  gsettings-desktop-schemas
)
if [ "${1:-}" = program ]; then
  packages=("${program_packages[@]}")
fi

exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
