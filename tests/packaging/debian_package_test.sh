#!/usr/bin/env bash
# Packs the build as a Debian package, as scripts/package.sh packs it, and
# checks what apt will read from it: the control fields, a dependency on the
# package of every shared library the binary loads, and exactly the staged
# install tree under /usr; then what Debian asks of a package: lintian with no
# error or warning, the license and changelog of this release, and every date
# and file mode in the package fixed (dates at the last commit), so that
# packing the same commit again, under any umask, gives the same bytes.
# ARCH is the Debian architecture that the build is for: this machine's, or
# a cross build's, whose libraries are then that architecture's.
# Usage: debian_package_test.sh CPACK BUILD_DIR OUT_DIR STAGE BINDIR VERSION LINTIAN SOURCE_DIR ARCH
set -euo pipefail
cpack=$1 build=$2 out=$3 stage=$4 bindir=$5 version=$6 lintian=$7 source=$8
export DEB_HOST_ARCH=$9

# Packed as the packaging script packs, under a umask stricter than
# Debian's 022, as a packager's may be: the package's modes must not follow it.
packer_umask=0077
rm -rf "$out"
(umask "$packer_umask" && CPACK=$cpack "$source/scripts/package.sh" --pack "$build" "$out") >/dev/null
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
# lintian below checks that the program is built for this architecture.
check_field Architecture "$DEB_HOST_ARCH"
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

# ---------------------------------------------------------------------------
# What Debian asks of a package.

echo "lintian:"
if ! "$lintian" --fail-on error,warning "$deb"; then
  echo "FAIL: lintian reports an error or a warning"
  status=1
fi

unpacked="$out/unpacked"
dpkg-deb --extract "$deb" "$unpacked"
doc="$unpacked/usr/share/doc/numerant"

# The license paragraph of the copyright file, without its continuation
# marks, is LICENSE after its copyright line; the holders are LICENSE's.
copyright_holders=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
license_body=$(sed '1,/^Copyright (c) /d' "$source/LICENSE" | sed '/./,$!d')
packaged_license=$(sed -n '/^License: /,/^$/{/^ /p}' "$doc/copyright" | sed 's/^ //; s/^\.$//')
if ! head -n 1 "$doc/copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"; then
  echo "FAIL: the copyright file is not in the machine-readable format"
  status=1
fi
if ! grep -qxF "Copyright: $copyright_holders" "$doc/copyright"; then
  echo "FAIL: the copyright file does not name LICENSE's holders, $copyright_holders"
  status=1
fi
if ! diff <(echo "$license_body") <(echo "$packaged_license"); then
  echo "FAIL: the copyright file's license differs from LICENSE (< LICENSE, > packaged)"
  status=1
fi

zcat "$doc/changelog.gz" >"$out/changelog"
changelog_version=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
if [ "$changelog_version" != "$version" ]; then
  echo "FAIL: the changelog's latest release is $changelog_version, not $version"
  status=1
fi

# cpack dates the package at SOURCE_DATE_EPOCH if the packager set it, or
# else at the last commit.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
expected_time=$(TZ=UTC date -d "@$epoch" '+%F %T')
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "Expected date: $expected_time UTC, the packager's SOURCE_DATE_EPOCH"
else
  echo "Expected date: $expected_time UTC, the last commit's"
fi
# Each line of a verbose listing with full times: mode owner size date time
# name. Folders are 755, programs under usr/bin 755, other files 644.
check_tar_members() {
  local listing offenders
  listing=$(TZ=UTC tar -tv --full-time)
  offenders=$(awk -v t="$expected_time" '$4 " " $5 != t' <<<"$listing")
  if [ -n "$offenders" ]; then
    echo "FAIL: in the $1 archive, members not dated $expected_time UTC:"
    echo "$offenders"
    status=1
  fi
  offenders=$(awk '{
      mode = $1 ~ /^d/ ? "drwxr-xr-x" : $1 ~ /^l/ ? "lrwxrwxrwx" : \
             $NF ~ /^\.\/usr\/bin\// ? "-rwxr-xr-x" : "-rw-r--r--"
      if ($1 != mode) print "  " $1 " " $NF " (not " mode ")"
    }' <<<"$listing")
  if [ -n "$offenders" ]; then
    echo "FAIL: in the $1 archive, members whose mode followed the packer's umask $packer_umask:"
    echo "$offenders"
    status=1
  fi
}
check_tar_members data < <(dpkg-deb --fsys-tarfile "$deb")
check_tar_members control < <(dpkg-deb --ctrl-tarfile "$deb")
# The ar archive's member headers: 16 bytes of name, 12 of time, 6 of owner,
# 6 of group, 8 of mode (octal), then 10 of length.
size=$(stat -c %s "$deb")
at=8
while [ "$at" -lt "$size" ]; do
  header=$(dd if="$deb" iflag=skip_bytes,count_bytes skip="$at" count=60 status=none)
  name=${header:0:16} time=${header:16:12} mode=${header:40:8} length=${header:48:10}
  if [ "${time// /}" != "$epoch" ]; then
    echo "FAIL: the package member ${name// /} is dated ${time// /}, not $epoch"
    status=1
  fi
  if [ "${mode// /}" != 100644 ]; then
    echo "FAIL: the package member ${name// /} has mode ${mode// /}, not 100644, under the packer's umask $packer_umask"
    status=1
  fi
  at=$((at + 60 + ${length// /} + ${length// /} % 2))
done

[ "$status" -eq 0 ] && echo "PASS: $(field Package) $(field Version) depends on $(field Depends)"
exit "$status"
