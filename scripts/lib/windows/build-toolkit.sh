#!/usr/bin/env bash
# Cross-builds the toolkit for 64-bit Windows from the unpacked source tree $1
# into a folder under the cache folder $2, once for each combination of the
# toolkit's version, the compiler and the options, and prints that folder last.
set -euo pipefail

source_tree=${1:?usage: build-toolkit.sh SOURCE_TREE CACHE_DIR}
cache=${2:?usage: build-toolkit.sh SOURCE_TREE CACHE_DIR}
# The same compilers as the program's (their names and the reason for them
# are kept in that one file).
# shellcheck source=cmake/mingw-w64-x86_64.compilers
source "$(dirname "$0")/../../../cmake/mingw-w64-x86_64.compilers"
# shellcheck source=scripts/lib/cache.sh
source "$(dirname "$0")/../cache.sh"
host=$mingw_host
cc=$mingw_cc
cxx=$mingw_cxx

# Static, with precompiled headers: otherwise every source file parses the
# toolkit's and the Windows headers anew. Every optional feature is off but
# those that the program and its tests use, so the build compiles little more
# than what is linked. The +dfsg tarball lacks the bundled image, compression,
# XML and regex libraries, and Debian has no MinGW builds of them.
configure_options=(
  --host="$host" --disable-shared --enable-unicode --enable-precomp-headers
  --disable-all-features
  --without-libpng --without-libjpeg --without-libtiff --without-zlib
  --without-expat --without-regex --without-liblzma --without-opengl
  # The base library: wxString to standard streams (reading the answer),
  # exceptions through event handlers, logging, the libraries that the
  # Windows port loads, and the toolkit's own streams and files, which its
  # clipboard data objects and images are built on.
  --enable-std_iostreams --enable-std_string --enable-exceptions --enable-log
  --enable-streams --enable-file --enable-ffile --enable-dynlib --enable-dynamicloader
  --enable-longlong
  # The window: its controls, the answer's validator (which reports through a
  # message box), the menus that the port's top-level windows keep for their
  # system menu even without a menu bar, the system settings from the
  # registry, bitmaps and the icon group, and the display that centring uses.
  --enable-checklst --enable-listbox --enable-ownerdrawn --enable-button
  --enable-stattext --enable-textctrl --enable-validators --enable-msgdlg
  --enable-menus --enable-menubar --enable-regkey --enable-image --enable-ico_cur
  --enable-wxdib --enable-display
  # Screen readers: wxAccessible, through OLE and its variants.
  --enable-ole --enable-variant --enable-accessibility
  # The window tests: simulated input and pasting through the clipboard.
  --enable-uiactionsim --enable-clipboard --enable-dataobj
)
# The toolkit compiles its install prefix into every program
# (wxGetInstallPrefix), so it is configured for the folder where Debian keeps
# MinGW-w64's own libraries, the same on every machine, and installed into the
# cache through DESTDIR; the program's build gives wx-config the cache's folder.
configured_prefix=/usr/$host
# The toolkit's assertions name their source files, which end up in
# numerant.exe: they name them from the cache folder's name, not from where
# the cache is on this machine.
path_map="-ffile-prefix-map=$cache=numerant-cache"
# Its version text carries the day and time it was compiled: those of the
# source package's release, so that two builds of the toolkit give the same.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_tree/debian/changelog" -STimestamp)

# The unpacked tree sits in a folder named after the source package's version.
source_release=$(basename "$(dirname "$source_tree")")
toolkit_version=${source_release#*-}
key_text=$(
  printf '%s\n' "$source_release"
  "$cc" --version | head -n1
  "$cxx" --version | head -n1
  printf '%s\n' "${configure_options[@]}"
  echo "--prefix=$configured_prefix"
  echo "-ffile-prefix-map=<cache>=numerant-cache"
  echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
)
key=$(cache_key "$key_text")
prefix="$cache/toolkit/wxmsw-$toolkit_version-$key"

if cache_made "$prefix"; then
  echo "The toolkit for Windows is already built in $prefix"
  echo "$prefix"
  exit 0
fi

build_dir="$cache/toolkit/build-$key"
stage="$cache/toolkit/stage-$key"
rm -rf "$build_dir" "$stage" "$prefix"
mkdir -p "$build_dir"

echo "Configuring the toolkit $toolkit_version for Windows in $build_dir"
cd "$build_dir"
"$source_tree/configure" --prefix="$configured_prefix" CC="$cc" CXX="$cxx" \
  CFLAGS="$path_map" CXXFLAGS="$path_map" "${configure_options[@]}"

echo "Building the toolkit (this takes a while the first time)"
make -j"$(nproc)"
make install DESTDIR="$stage"
mv "$stage$configured_prefix" "$prefix"
# make install links wx-config to its script by the configured path.
config_script=$(basename "$(readlink "$prefix/bin/wx-config")")
ln -sfn "../lib/wx/config/$config_script" "$prefix/bin/wx-config"
cache_mark_made "$prefix" "$key_text"
rm -rf "$build_dir" "$stage"
echo "$prefix"
