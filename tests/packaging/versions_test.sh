#!/usr/bin/env bash
# Checks that everything that names a release follows the project's version,
# whose one owner is CMakeLists.txt (VERSION), and the release notes, whose
# one place is NEWS: the installed AppStream metadata lists NEWS's releases,
# newest first, each with its date, and the installed manual page's header
# names this version and its date; debian/changelog names no release that
# is newer than the project's (package.sh adds the new release's entry from
# NEWS). The Windows packages and the manifest take the version from the
# build itself.
# Usage: versions_test.sh SOURCE_DIR VERSION STAGE DATADIR MANDIR (the last two within STAGE)
set -euo pipefail
source=$1 version=$2 stage=$3 datadir=$4 mandir=$5
# shellcheck source=tests/support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
notes() { "$source/scripts/lib/release-notes.sh" "$source/NEWS" "$@"; }

date=$(notes date "$version")
expected=$(sed -n 's/^\([0-9][0-9.]*\) (\(.*\))$/<release version="\1" date="\2">/p' "$source/NEWS")
listed=$(grep -o '<release [^>]*>' "$stage/$datadir"/metainfo/*.metainfo.xml)
[ "$listed" = "$expected" ] ||
  record_failure "AppStream lists the releases"$'\n'"$listed"$'\n'"where NEWS has"$'\n'"$expected"

header=$(sed -n '/^\.TH /{p;q}' "$stage/$mandir/man1/numerant.1")
[ "$header" = ".TH NUMERANT 1 $date \"Numerant $version\" \"User Commands\"" ] ||
  record_failure "the manual page's header is '$header', not of Numerant $version of $date"

packaged=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
dpkg --compare-versions "${packaged%-*}" le "$version" ||
  record_failure "debian/changelog's latest entry, $packaged, is newer than the project's version $version"

[ "$status" -eq 0 ] && echo "PASS: version $version of $date in NEWS, AppStream and the manual page"
exit "$status"
