#!/usr/bin/env bash
# Builds Numerant for 64-bit Windows on Debian and packs it: installs what is
# missing, cross-builds the toolkit once into the cache folder, builds
# numerant.exe in build-windows/ (or $NUMERANT_WINDOWS_BUILD) with any extra
# CMake arguments given, and makes the zip, the installer and the Windows
# Installer package there. Prints the zip's path last.
#
# The cache folder (NUMERANT_CACHE, by default ~/.cache/numerant) holds the
# toolkit's source and builds, one for each toolkit version, compiler and
# set of options; it lives outside the clone so that a fresh clone reuses it.
#
# With the caller's key the packages are signed with Authenticode
# (scripts/lib/authenticode-sign.sh says how the key is named):
# NUMERANT_AUTHENTICODE_PFX and NUMERANT_AUTHENTICODE_PASSWORD_FILE, or
# NUMERANT_AUTHENTICODE_PKCS11_MODULE, NUMERANT_AUTHENTICODE_KEY and
# NUMERANT_AUTHENTICODE_CERT, and NUMERANT_AUTHENTICODE_TIMESTAMP_URL for a
# timestamp. Without them the packages are unsigned.
set -euo pipefail

# The key's files by full path: the build runs elsewhere.
for variable in NUMERANT_AUTHENTICODE_PFX NUMERANT_AUTHENTICODE_PASSWORD_FILE \
  NUMERANT_AUTHENTICODE_PKCS11_MODULE NUMERANT_AUTHENTICODE_CERT; do
  if [ -n "${!variable:-}" ]; then
    export "$variable=$(realpath -e "${!variable}")"
  fi
done
cd "$(dirname "$0")/.."

source scripts/lib/cache.sh
cache=$numerant_cache
build=$(realpath -m "${NUMERANT_WINDOWS_BUILD:-build-windows}")

scripts/lib/windows/install-deps.sh
source_tree=$(scripts/lib/windows/fetch-toolkit-source.sh "$cache" | tail -n1)
toolkit=$(scripts/lib/windows/build-toolkit.sh "$source_tree" "$cache" | tail -n1)

# fmt header-only: its headers alone, in a folder of their own, so that the
# host's /usr/include never reaches the cross compiler.
fmt_prefix="$build/fmt-header-only"
rm -rf "$fmt_prefix"
mkdir -p "$fmt_prefix/include" "$fmt_prefix/lib/cmake/fmt"
cp -r /usr/include/fmt "$fmt_prefix/include/"
cat >"$fmt_prefix/lib/cmake/fmt/fmt-config.cmake" <<'CONFIG'
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include"
  INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
CONFIG

echo "Building numerant.exe in $build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DNUMERANT_WINDOWS_PREFIXES="$toolkit;$fmt_prefix" \
  -DwxWidgets_CONFIG_EXECUTABLE="$toolkit/bin/wx-config" -DwxWidgets_CONFIG_OPTIONS="--prefix=$toolkit" \
  -DCMAKE_BUILD_TYPE=Release -DNUMERANT_WINDOWS_PACKAGES=ON -DNUMERANT_BUILD_TESTS=OFF \
  -DNUMERANT_BUILD_BENCHMARKS=OFF "$@"
cmake --build "$build" --parallel "$(nproc)"

if [ -n "${NUMERANT_AUTHENTICODE_PFX:-}${NUMERANT_AUTHENTICODE_PKCS11_MODULE:-}" ]; then
  echo "The packages are signed with Authenticode:"
else
  echo "The packages are unsigned:"
fi
ls -l "$build"/numerant-*-win64-setup.exe "$build"/numerant-*-win64.msi
ls "$build"/numerant-*-win64.zip
