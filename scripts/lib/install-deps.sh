#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. With the argument "program", only what
# building and running the program needs (scripts/run.sh); with "package",
# only what scripts/package.sh needs before apt-get build-dep reads the
# package's Build-Depends from debian/control (what the package needs to run
# comes from its own dependencies).
# Recommended packages are never installed, so every package that is used
# stands here, each with what it is for.
# Usage: scripts/lib/install-deps.sh [program|package]
set -euo pipefail

build_packages=(
  cmake make g++ pkgconf      # configure and compile
  libfmt-dev                  # the question's text
  libwxgtk3.2-dev             # the toolkit
  libgtk-3-dev                # GTK 3 itself: the field's height and the accessible texts
)
run_packages=(
  librsvg2-common             # GTK's theme draws check marks from SVG; GTK only recommends the loader
)
pack_packages=(
  dpkg-dev                    # building the Debian package (its Build-Depends come from debian/control)
  git                         # the source tarball, and the last commit's date in the packages
)
test_packages=(
  libgtest-dev                # the test programs
  libx11-dev libxtst-dev      # real input through XTest and reading X windows
  xvfb xauth                  # the virtual display the window tests run on
  fonts-dejavu-core           # the font the window's sizes are checked against
  desktop-file-utils          # validating the desktop entry
  appstream                   # validating the AppStream metadata
  binutils-mingw-w64-x86-64   # compiling the Windows resource script
  build-essential debhelper   # building the Debian packages in the package tests
  gnupg gpgv                  # the keyring package test's throw-away keys, and verifying with them as apt does
  lintian blhc devscripts     # checking it, its build's flags, and its program (hardening-check)
  shellcheck                  # reading the shell scripts
  libbenchmark-dev            # the benchmarks
  dbus-daemon                 # a session bus for the desktop tests
  at-spi2-core                # the accessibility bus a screen reader reads
  python3 python3-pyatspi gir1.2-atspi-2.0  # reading the window through AT-SPI
  xdotool x11-utils           # finding the window and reading its X properties
  mutter weston               # the Wayland compositors
  gsettings-desktop-schemas   # the desktop settings mutter reads at start
  orca                        # the screen reader whose speech the desktop tests read
  xwayland                    # GNOME's Wayland session has it; Orca reads its keyboard map through it
)

case "${1:-}" in
  package) packages=("${pack_packages[@]}") ;;
  program) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
  "") packages=("${build_packages[@]}" "${run_packages[@]}" "${pack_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/lib/install-deps.sh [program|package]" >&2
    exit 2
    ;;
esac

exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
