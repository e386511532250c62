#!/usr/bin/env bash
# Installs the Debian packages that the Windows build, its packaging and its
# tests under Wine need, and only those that are missing.
set -euo pipefail

packages=(
  cmake make dpkg-dev apt
  libwxgtk3.2-dev libfmt-dev googletest
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  nsis zip git
  wixl msitools faketime   # the .msi: built, its summary set, dated at the last commit
  groff-base               # the manual page as the packages' plain text for their users
  # Authenticode: osslsigncode signs with the caller's key; the signing test
  # makes its throwaway CA and keys with openssl, keeps one in a SoftHSM
  # token that OpenSSL's pkcs11 engine reaches, answers timestamp requests
  # with openssl behind Python's HTTP server, and reads the zip with unzip.
  osslsigncode openssl softhsm2 libengine-pkcs11-openssl python3 unzip
  wine wine64
  # Wine's own fonts, and what its font rasterizer and X11 driver load at
  # run time; Debian only recommends them.
  fonts-wine libfreetype6 libfontconfig1
  libxrender1 libxrandr2 libxi6 libxfixes3 libxcursor1 libxinerama1 libxcomposite1 libxxf86vm1
  xvfb xauth xdotool imagemagick x11-utils
)

exec "$(dirname "$0")/../install-packages.sh" "${packages[@]}"
