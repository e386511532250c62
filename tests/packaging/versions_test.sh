#!/usr/bin/env bash
# Checks that everything that names a release follows the project's version,
# whose one owner is CMakeLists.txt (VERSION): the latest entry of
# debian/changelog, where a release's notes are written, is that version,
# and AppStream's newest <release> and the manual page's header name the
# same version and the date of that entry. The Windows packages and the
# manifest take the version from the build itself.
# Usage: versions_test.sh SOURCE_DIR VERSION
set -euo pipefail
source=$1 version=$2
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

changelog=$source/debian/changelog
debian_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "${debian_version%-*}" = "$version" ] ||
  fail "debian/changelog's latest entry is $debian_version, not of the project's version $version"
date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)

# AppStream lists the newest release first.
release=$(grep -m 1 -o '<release [^>]*>' "$source/resources/share/metainfo/"*.metainfo.xml)
[ "$release" = "<release version=\"$version\" date=\"$date\"/>" ] ||
  fail "AppStream's newest release is $release, not version $version of $date"

header=$(sed -n '/^\.TH /{p;q}' "$source/docs/numerant.1")
[ "$header" = ".TH NUMERANT 1 $date \"Numerant $version\" \"User Commands\"" ] ||
  fail "the manual page's header is '$header', not of Numerant $version of $date"

[ "$status" -eq 0 ] && echo "PASS: version $version of $date in the changelog, AppStream and the manual page"
exit "$status"
