#!/usr/bin/env bash
# Builds the Debian packages as scripts/package.sh builds them, into OUT_DIR,
# under a umask stricter than Debian's 022, as a packager's may be, and
# checks what apt and Debian will read from them: the control fields (the
# version this Debian release's build carries, the architecture, the
# Recommends of GTK's SVG loader and a dependency on the package of every
# shared library the program loads); that the program is built for that
# architecture; the files, which are exactly those the build installs, with
# the manual page compressed and the license and changelog added; lintian
# with no error or warning on the source and binary packages; the hardening
# of the program (hardening-check) and the build's flags (blhc); and every
# date and file mode fixed, dates at the last commit or at the packager's
# SOURCE_DATE_EPOCH, so that building the same commit again, under any umask,
# gives the same bytes.
# ARCH is the Debian architecture to build for: this machine's, or another
# that scripts/package.sh cross-builds for. With --built, it checks what
# scripts/package.sh (or scripts/package-cross.sh) has made in OUT_DIR already,
# from the last commit, and builds nothing.
# Usage: debian_package_test.sh [--built] SOURCE_DIR OUT_DIR ARCH VERSION
set -euo pipefail
# Its helpers by a full path: it works in the packages' folder.
here=$(cd "$(dirname "$0")" && pwd)
built=false
if [ "${1:-}" = --built ]; then
  built=true
  shift
fi
source=$(realpath "$1") out=$(realpath -m "$2") arch=$3 version=$4

if "$built"; then
  packer_umask=$(umask)
else
  packer_umask=0077
  # The work tree's tracked files as they stand, so that a change is tested
  # before it is committed: the last commit when they are unchanged, or else
  # a commit that git stash create makes of them. That takes the index's
  # lock, and fails without a word while another process holds it.
  if [ -z "${NUMERANT_COMMIT:-}" ]; then
    if GIT_OPTIONAL_LOCKS=0 git -C "$source" diff --quiet HEAD --; then
      NUMERANT_COMMIT=HEAD
    else
      NUMERANT_COMMIT=$(git -C "$source" stash create) || {
        echo "FAIL: git stash create, in $source"
        exit 1
      }
    fi
  fi
  export NUMERANT_COMMIT
  mkdir -p "$(dirname "$out")"
  if ! (umask "$packer_umask" && NUMERANT_DEB_BUILD=$out "$source/scripts/package.sh" "$arch") \
      >"$out.log" 2>&1; then
    cat "$out.log"
    echo "FAIL: scripts/package.sh $arch"
    exit 1
  fi
fi
cd "$out"
# shellcheck source=tests/support/fail.sh
source "$here/../support/fail.sh"

# shellcheck source=scripts/lib/debian-package.sh
source "$here/../../scripts/lib/debian-package.sh"
debian_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)$(this_debian_suffix)
deb=numerant_${debian_version}_$arch.deb
for made in "$deb" "numerant-dbgsym_${debian_version}_$arch.deb" "numerant_$version.orig.tar.gz" \
  "numerant_$debian_version.debian.tar.xz" "numerant_$debian_version.dsc" \
  "numerant_${debian_version}_$arch.changes"; do
  [ -f "$made" ] || record_failure "dpkg-buildpackage made no $made; it made: $(ls)"
done
[ "$status" -eq 0 ] || exit 1
echo "Checking $out/$deb"

field() { dpkg-deb --field "$deb" "$1"; }
check_field() {
  [ "$(field "$1")" = "$2" ] || record_failure "$1 is '$(field "$1")', not '$2'"
}
check_field Package numerant
check_field Version "$debian_version"
check_field Architecture "$arch"
check_field Recommends librsvg2-common
for name in Maintainer Description Depends; do
  [ -n "$(field "$name")" ] || record_failure "the package has no $name"
done

extracted=$out/extracted
rm -rf "$extracted"
dpkg-deb --extract "$deb" "$extracted"
program=$extracted/usr/bin/numerant
multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
# The machine, word size and ABI (armhf's hard float) of the architecture's
# own C library, which the build installed.
elf_kind() { readelf -h "$1" | grep -E '^ *(Class|Machine|Flags):' | sed 's/  */ /g'; }
diff <(elf_kind "/usr/lib/$multiarch/libc.so.6") <(elf_kind "$program") ||
  record_failure "the program is not built for $arch (< its C library, > the program)"
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
  owner=$(dpkg -S "*/$multiarch/$soname" | head -n 1 | cut -d: -f1)
  grep -qxF "$owner" <<<"$depends" ||
    record_failure "the program loads $soname from $owner, which Depends does not name: $(field Depends)"
done

# What the build installs, as debhelper ships it.
installed=$out/installed
rm -rf "$installed"
DESTDIR=$installed cmake --install "$out"/numerant-*/obj-* --prefix /usr >/dev/null
expected=$(
  cd "$installed" && find . -type f -printf '%P\n' | sed 's|^\(usr/share/man/.*\)|\1.gz|'
  echo usr/share/doc/numerant/copyright
  echo usr/share/doc/numerant/changelog.Debian.gz
)
packaged=$(cd "$extracted" && find . -type f -printf '%P\n')
diff <(sort <<<"$expected") <(sort <<<"$packaged") ||
  record_failure "the package's files differ from what the build installs (< installed, > packaged)"

echo "lintian:"
lintian --fail-on error,warning "numerant_${debian_version}_$arch.changes" || record_failure "lintian reports an error or a warning"

# The license is LICENSE's, its holders and its text after the copyright line.
copyright=$extracted/usr/share/doc/numerant/copyright
holders=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
grep -qxF "Copyright: $holders" "$copyright" || record_failure "the copyright file does not name LICENSE's holders, $holders"
license_body=$(sed '1,/^Copyright (c) /d' "$source/LICENSE" | sed '/./,$!d')
packaged_license=$(sed -n '/^License: Expat$/,/^$/{/^ /p}' "$copyright" | sed 's/^ //; s/^\.$//')
diff <(echo "$license_body") <(echo "$packaged_license") ||
  record_failure "the copyright file's Expat license differs from LICENSE (< LICENSE, > packaged)"

# Every feature "yes". Fortification protects only calls whose buffer's size
# the compiler knows; where the program makes none (its copies all go into
# the heap through the C++ library), hardening-check lists unprotected
# functions only, and the flags are then seen in the log by blhc below.
# Its exit code counts features beyond these five, which Debian does not turn on.
hardening=$(hardening-check "$program" || true)
echo "$hardening"
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" \
  "Immediate binding"; do
  grep -q "^ $feature: yes" <<<"$hardening" || record_failure "hardening-check: $feature is not 'yes'"
done
grep -Eq "^ Fortify Source functions: (yes|no, only unprotected functions found!)" <<<"$hardening" ||
  record_failure "hardening-check: fortified functions are missing"
# Debian's compilers build PIE by default, which blhc cannot see in the log.
blhc --bindnow --ignore-flag -fPIE build.log || record_failure "blhc finds flags missing in the build's log"

# Dates: the last commit's, or the packager's; every member of the data and
# control archives and of the package's ar archive.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct "${NUMERANT_COMMIT:-HEAD}")}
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
  [ -z "$offenders" ] || record_failure "in the $1 archive, members not dated $expected_time UTC:"$'\n'"$offenders"
  offenders=$(awk '{
      mode = $1 ~ /^d/ ? "drwxr-xr-x" : $1 ~ /^l/ ? "lrwxrwxrwx" : \
             $NF ~ /^\.\/usr\/bin\// ? "-rwxr-xr-x" : "-rw-r--r--"
      if ($1 != mode) print "  " $1 " " $NF " (not " mode ")"
    }' <<<"$listing")
  [ -z "$offenders" ] ||
    record_failure "in the $1 archive, members whose mode followed the packer's umask $packer_umask:"$'\n'"$offenders"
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
  [ "${time// /}" = "$epoch" ] || record_failure "the package member ${name// /} is dated ${time// /}, not $epoch"
  [ "${mode// /}" = 100644 ] ||
    record_failure "the package member ${name// /} has mode ${mode// /}, not 100644, under the packer's umask $packer_umask"
  at=$((at + 60 + ${length// /} + ${length// /} % 2))
done

[ "$status" -eq 0 ] && echo "PASS: $(field Package) $(field Version) $(field Architecture) depends on $(field Depends)"
exit "$status"
