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
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 xdotool mutter weston
  gsettings-desktop-schemas
)
if [ "${1:-}" = program ]; then
  packages=("${program_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "All needed packages are installed."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
