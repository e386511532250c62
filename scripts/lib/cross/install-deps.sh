#!/usr/bin/env bash
# Installs what cross-building for other Debian architectures and testing the
# builds under qemu-user need, and only what is missing: each architecture
# enabled beside the machine's own (multiarch), Debian's cross compiler for
# it, and the libraries that the program and its tests link, of that
# architecture. The machine's own build tools come from scripts/lib/install-deps.sh.
# Usage: scripts/lib/cross/install-deps.sh ARCHITECTURE...   (Debian names: arm64 armhf)
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/lib/as-root.sh
source "$here/../as-root.sh"

# dpkg-architecture, which knows each architecture's names; asked for them
# as a target's (-A), as cmake/debian-cross.cmake says why.
"$here/../install-packages.sh" dpkg-dev

packages=(qemu-user)
for arch in "$@"; do
  if [ "$arch" != "$(dpkg --print-architecture)" ] &&
    ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "Enabling the architecture $arch"
    as_root dpkg --add-architecture "$arch"
  fi
  packages+=(
    # The cross compiler, and the C and C++ libraries that a cross-built
    # Debian package's shlibs are read from (scripts/package.sh).
    "crossbuild-essential-$arch" libc6-dev:"$arch" libstdc++6:"$arch"
    # Multi-Arch: same, so they install beside the machine's own.
    libwxgtk3.2-dev:"$arch" libgtk-3-dev:"$arch" libfmt-dev:"$arch"
    libgtest-dev:"$arch" libx11-dev:"$arch" libxtst-dev:"$arch"
    # GTK's theme draws check marks from SVG; the loader of that architecture.
    librsvg2-common:"$arch"
  )
done
# An architecture just enabled has no package indexes yet, so nothing of it
# counts as installed and install-packages.sh reads the indexes anew.
"$here/../install-packages.sh" "${packages[@]}"

# Without an emulator registered with the kernel, the packages' own scripts
# could not run the programs that write GTK's image loader cache for their
# architecture (they fail with "Exec format error" and leave it empty), and
# GTK then draws no check boxes. Written here, under the emulator.
for arch in "$@"; do
  multiarch=$(dpkg-architecture -A "$arch" -qDEB_TARGET_MULTIARCH)
  pixbuf=/usr/lib/$multiarch/gdk-pixbuf-2.0
  cache=$pixbuf/2.10.0/loaders.cache
  if [ -s "$cache" ] && [ -z "$(find "$pixbuf/2.10.0/loaders" -newer "$cache" -print -quit)" ]; then
    continue
  fi
  echo "Writing GTK's image loader cache for $arch"
  as_root "qemu-$(dpkg-architecture -A "$arch" -qDEB_TARGET_GNU_CPU)" -L / \
    "$pixbuf/gdk-pixbuf-query-loaders" --update-cache
done
