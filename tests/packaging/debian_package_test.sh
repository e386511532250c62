#!/usr/bin/env bash
# Packs the build as a Debian package and checks what apt will read from it:
# the control fields, a dependency on the package of every shared library the
# binary loads, and exactly the staged install tree under /usr.
# Usage: debian_package_test.sh CPACK BUILD_DIR OUT_DIR STAGE BINDIR VERSION
set -euo pipefail
cpack=$1 build=$2 out=$3 stage=$4 bindir=$5 version=$6

rm -rf "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
debs=("$out"/numerant_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one numerant_*.deb in $out, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
echo "Checking $deb"

status=0
field() { dpkg-deb --field "$deb" "$1"; }
check_field() {
  if [ "$(field "$1")" != "$2" ]; then
    echo "FAIL: $1 is '$(field "$1")', not '$2'"
    status=1
  fi
}
check_field Package numerant
check_field Version "$version"
for name in Maintainer Description; do
  if [ -z "$(field "$name")" ]; then
    echo "FAIL: the package has no $name"
    status=1
  fi
done

depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in $(objdump -p "$stage/$bindir/numerant" | awk '$1 == "NEEDED" {print $2}'); do
  owner=$(dpkg -S "*/$multiarch/$soname" | head -n 1 | cut -d: -f1)
  if ! grep -qxF "$owner" <<<"$depends"; then
    echo "FAIL: the binary loads $soname from $owner, which Depends does not name: $(field Depends)"
    status=1
  fi
done

packaged=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^-/ {print $NF}' | sed 's|^\./||' | sort)
staged=$(cd "$stage" && find . -type f -printf 'usr/%P\n' | sort)
if ! diff <(echo "$staged") <(echo "$packaged"); then
  echo "FAIL: the package's files differ from the staged install under /usr (< staged, > packaged)"
  status=1
fi

[ "$status" -eq 0 ] && echo "PASS: $(field Package) $(field Version) depends on $(field Depends)"
exit "$status"
