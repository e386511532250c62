#!/usr/bin/env bash
# Builds the Debian packages of the last commit as Debian builds its own,
# from the source tarball with debian/ beside it, through dpkg-buildpackage,
# with only what the Build-Depends name installed; for another architecture
# than this machine's, cross-built. Makes the source package, the binary
# package, its -dbgsym, the .changes and the log in build-deb/ (build-deb-ARCH/,
# or $NUMERANT_DEB_BUILD) and prints the binary packages' paths last.
# Usage: scripts/package.sh [ARCHITECTURE]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh
source scripts/lib/changelog-entry.sh
source scripts/lib/debian-package.sh

native=$(dpkg --print-architecture)
arch=${1:-$native}
if [ "$arch" = "$native" ]; then
  out=$(realpath -m "${NUMERANT_DEB_BUILD:-build-deb}")
else
  out=$(realpath -m "${NUMERANT_DEB_BUILD:-build-deb-$arch}")
fi

scripts/lib/install-deps.sh package
build_options=()
# Cross-built with Debian's cross compiler against the architecture's own
# libraries, without running the tests, as sbuild --host does.
# DEB_BUILD_OPTIONS is passed on (nocheck leaves the tests out).
if [ "$arch" != "$native" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "Enabling the architecture $arch"
    as_root dpkg --add-architecture "$arch"
  fi
  # The cross compiler and the C and C++ libraries of the architecture,
  # which sbuild adds to a cross build's Build-Depends.
  scripts/lib/install-packages.sh "crossbuild-essential-$arch" "libc6-dev:$arch" "libstdc++6:$arch"
  # shellcheck disable=SC2054 # one option: the build profiles cross and nocheck
  build_options=(-a "$arch" -Pcross,nocheck)
  export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
fi

# NUMERANT_COMMIT names another commit to build (git stash create makes one
# of the work tree). Every date in the packages is the commit's, unless
# SOURCE_DATE_EPOCH is set.
commit=$(git rev-parse --verify "${NUMERANT_COMMIT:-HEAD}^{commit}")
commit_time=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$commit_time}
echo "Making the source tree of ${commit:0:7} in $out"
rm -rf "$out"
tarball=$(scripts/source-tarball.sh "$out" "$commit")
version=${tarball##*/numerant_}
version=${version%.orig.tar.gz}
tree=$out/numerant-$version
tar -xzf "$tarball" -C "$out"
# debian/ through an index of its own: git archive leaves it out.
GIT_INDEX_FILE=$out/debian.index git read-tree "$commit:debian"
GIT_INDEX_FILE=$out/debian.index git checkout-index --all --prefix="$tree/debian/"
rm "$out/debian.index"

changelog=$tree/debian/changelog
# A new release's notes are written in NEWS alone: its first Debian revision
# takes them from there, dated at the start of the release's day, so that the
# entry for this Debian release, at the commit, comes after it.
packaged=$(dpkg-parsechangelog -l "$changelog" -S Version)
if [ "${packaged%-*}" != "$version" ]; then
  notes_date=$("$tree/scripts/lib/release-notes.sh" "$tree/NEWS" date "$version")
  add_changelog_entry "$changelog" "$version-1" unstable \
    "$("$tree/scripts/lib/release-notes.sh" "$tree/NEWS" items "$version")" "$(date -u -d "$notes_date" +%s)"
fi
# This release's build of the changelog's version, ~debNNu1 added
# (1.0.0-1~deb12u1 < 1.0.0-1~deb13u1), so that a machine upgraded to the
# next Debian release moves to that release's build; dated at the commit: a
# packager's SOURCE_DATE_EPOCH may be older than the changelog's last entry.
suffix=$(this_debian_suffix)
if [ -n "$suffix" ]; then
  release=$(. /etc/os-release && echo "$VERSION_ID")
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  add_changelog_entry "$changelog" "$(dpkg-parsechangelog -l "$changelog" -S Version)$suffix" \
    "$codename" "  * Built for Debian $release ($codename)." "$commit_time"
fi
# As git archive gives the rest: the commit's time, and modes that do not
# follow this umask, which the source package would carry otherwise.
chmod -R u+rw,go-w,a+rX "$tree/debian"
find "$tree/debian" -exec touch --no-dereference --date="@$commit_time" {} +

if ! (cd "$tree" && dpkg-checkbuilddeps "${build_options[@]}" 2>/dev/null); then
  echo "Installing the Build-Depends"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends \
    "${build_options[@]}" "$tree"
fi

echo "Building with dpkg-buildpackage ${build_options[*]}"
log=$out/build.log
(cd "$tree" && dpkg-buildpackage -us -uc "${build_options[@]}") >"$log" 2>&1 || {
  tail -n 60 "$log"
  echo "FAIL: dpkg-buildpackage; the whole log is $log" >&2
  exit 1
}
ls "$out"/numerant_*_"$arch".deb
