#!/usr/bin/env bash
# Installs the Debian packages that the Windows build, its packaging and its
# tests under Wine need, and only those that are missing.
set -euo pipefail

packages=(
  cmake make dpkg-dev apt
  libwxgtk3.2-dev libfmt-dev googletest
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 nsis
  xvfb xauth xdotool imagemagick x11-utils
)

exec "$(dirname "$0")/../install-packages.sh" "${packages[@]}"
