#!/usr/bin/env bash
# Cross-builds the toolkit for 64-bit Windows from the unpacked source tree $1
# into a folder under the cache folder $2, once for each combination of the
# toolkit's version, the compiler and the options, and prints that folder last.
set -euo pipefail

source_tree=${1:?usage: build-toolkit.sh SOURCE_TREE CACHE_DIR}
cache=${2:?usage: build-toolkit.sh SOURCE_TREE CACHE_DIR}
host=x86_64-w64-mingw32
# The posix thread model: with the win32 one std::mutex does not exist.
cc=$host-gcc-posix
cxx=$host-g++-posix

# Static, base and core only, with precompiled headers: otherwise every source
# file parses the toolkit's and the Windows headers anew. The +dfsg tarball lacks the bundled image,
# compression, XML and regex libraries, and Debian has no MinGW builds of
# them, so everything needing them stays off (svg needs libpng).
configure_options=(
  --host="$host" --disable-shared --enable-unicode --enable-precomp-headers
  --disable-html --disable-htmlhelp --disable-xrc --disable-aui --disable-propgrid
  --disable-ribbon --disable-richtext --disable-stc --disable-webview
  --disable-mediactrl --without-opengl --disable-debugreport
  --disable-sockets --disable-webrequest --disable-protocols --disable-url --disable-fs_inet
  --without-libpng --without-libjpeg --without-libtiff --without-zlib
  --without-expat --without-regex --without-liblzma --disable-svg
)

# The unpacked tree sits in a folder named after the source package's version.
source_release=$(basename "$(dirname "$source_tree")")
toolkit_version=${source_release#*-}
key_text=$(
  printf '%s\n' "$source_release"
  "$cc" --version | head -n1
  "$cxx" --version | head -n1
  printf '%s\n' "${configure_options[@]}"
)
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-12)
prefix="$cache/toolkit/wxmsw-$toolkit_version-$key"

if [ -f "$prefix/.complete" ]; then
  echo "The toolkit for Windows is already built in $prefix"
  echo "$prefix"
  exit 0
fi

build_dir="$cache/toolkit/build-$key"
rm -rf "$build_dir" "$prefix"
mkdir -p "$build_dir"

echo "Configuring the toolkit $toolkit_version for Windows in $build_dir"
cd "$build_dir"
"$source_tree/configure" --prefix="$prefix" CC="$cc" CXX="$cxx" "${configure_options[@]}"

echo "Building the toolkit (this takes a while the first time)"
make -j"$(nproc)"
make install
printf '%s\n' "$key_text" >"$prefix/.key"
touch "$prefix/.complete"
rm -rf "$build_dir"
echo "$prefix"
