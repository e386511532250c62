#!/usr/bin/env bash
# Builds numerant-archive-keyring, the package that installs the APT
# repository's keys, from its source package in keyring/, as Debian builds
# its own: dpkg-buildpackage, from a copy of keyring/ with each key exported
# into keys/<fingerprint>.asc. KEYs are fingerprints of keys in the caller's
# GNUPGHOME (the public key is enough). A VERSION other than the one at the
# top of keyring/debian/changelog gets an entry there that names the keys,
# dated now (or at SOURCE_DATE_EPOCH). Leaves the source package (.dsc and
# .tar.xz) and the binary package in OUT_DIR, and prints the binary
# package's path last.
# Usage: scripts/lib/keyring-package.sh OUT_DIR VERSION KEY...
set -euo pipefail
[ "$#" -ge 3 ] || { echo "usage: scripts/lib/keyring-package.sh OUT_DIR VERSION KEY..." >&2; exit 2; }
out=$(realpath -m "$1") version=$2
shift 2
cd "$(dirname "$0")/../.."
source scripts/lib/changelog-entry.sh
scripts/lib/install-packages.sh dpkg-dev debhelper gpg >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/numerant-archive-keyring-$version
cp -r keyring "$tree"
mkdir "$tree/keys"
for key in "$@"; do
  gpg --batch --armor --export --export-options export-minimal "$key" >"$tree/keys/$key.asc"
  [ -s "$tree/keys/$key.asc" ] || { echo "FAIL: no public key $key in ${GNUPGHOME:-~/.gnupg}" >&2; exit 1; }
done
changelog=$tree/debian/changelog
if [ "$(dpkg-parsechangelog -l "$changelog" -S Version)" != "$version" ]; then
  add_changelog_entry "$changelog" "$version" unstable \
    "$(printf '  * The keys of the repository:'; printf '\n    %s' "$@")" "${SOURCE_DATE_EPOCH:-$(date +%s)}"
fi
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
(cd "$tree" && dpkg-buildpackage -us -uc) >"$work/build.log" 2>&1 || {
  cat "$work/build.log" >&2
  echo "FAIL: dpkg-buildpackage of numerant-archive-keyring $version" >&2
  exit 1
}
mkdir -p "$out"
cp "$work"/numerant-archive-keyring_"$version".dsc "$work"/numerant-archive-keyring_"$version".tar.* \
  "$work"/numerant-archive-keyring_"$version"_all.deb "$out/"
echo "$out/numerant-archive-keyring_${version}_all.deb"
