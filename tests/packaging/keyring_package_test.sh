#!/usr/bin/env bash
# Builds numerant-archive-keyring from the work tree's keyring/ as
# scripts/apt-repository.sh does (scripts/lib/keyring-package.sh), with two
# throw-away keys and a version above the tree's, into OUT_DIR, and checks
# what apt and Debian read from it: its control fields (one package for
# every architecture, its version, the fingerprints in its description);
# that it installs exactly the binary keyring
# /usr/share/keyrings/numerant-archive-keyring.pgp, beside its copyright and
# changelog, holding those two keys and no other, with which gpgv verifies a
# signature of each, as apt does; the changelog entry that names them; and
# lintian with no error or warning on the source and binary packages.
# Usage: keyring_package_test.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source=$(realpath "$1") out=$(realpath -m "$2")
rm -rf "$out"
mkdir -p "$out"
# shellcheck source=tests/support/fail.sh
source "$(dirname "$0")/../support/fail.sh"

export GNUPGHOME=$out/gnupg
mkdir -m 700 "$GNUPGHOME"
trap 'gpgconf --kill all 2>/dev/null || true' EXIT
for name in "Numerant test archive" "Numerant next archive"; do
  gpg --batch --quiet --passphrase '' --quick-gen-key "$name <test@numerant.invalid>" ed25519 sign never
done
keys=$(gpg --batch --with-colons --list-keys | awk -F: '$1 == "fpr" { print $10 }' | sort)
tree_version=$(dpkg-parsechangelog -l "$source/keyring/debian/changelog" -S Version)
version=$((tree_version + 1))
# shellcheck disable=SC2086 # the fingerprints, one word each
deb=$("$source/scripts/lib/keyring-package.sh" "$out/built" "$version" $keys 2>"$out/build.log" | tail -n 1) ||
  { cat "$out/build.log"; echo "FAIL: scripts/lib/keyring-package.sh"; exit 1; }
dsc=$out/built/numerant-archive-keyring_$version.dsc

#   the field | what it must be
control_cases=(
  "Package|numerant-archive-keyring"
  "Architecture|all"
  "Multi-Arch|foreign"
  "Version|$version"
)
for case in "${control_cases[@]}"; do
  IFS='|' read -r field expected <<<"$case"
  got=$(dpkg-deb --field "$deb" "$field")
  [ "$got" = "$expected" ] || record_failure "$field is '$got', not '$expected'"
done
description=$(dpkg-deb --field "$deb" Description)
for key in $keys; do
  grep -qx " *$key" <<<"$description" || record_failure "the description does not list the fingerprint $key: $description"
done

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort | xargs)
expected_files="./usr/share/doc/numerant-archive-keyring/changelog.gz ./usr/share/doc/numerant-archive-keyring/copyright ./usr/share/keyrings/numerant-archive-keyring.pgp"
[ "$files" = "$expected_files" ] || record_failure "the package installs $files, not $expected_files"
dpkg-deb -x "$deb" "$out/tree"
keyring=$out/tree/usr/share/keyrings/numerant-archive-keyring.pgp
[ -f "$keyring" ] || { echo "FAIL: no keyring to check"; exit 1; }
# A binary keyring begins with a public key packet (tag 6), not with the
# text of an armored one.
case "$(od -An -N1 -tx1 "$keyring" | tr -d ' ')" in
  98 | 99 | c6) ;;
  *) record_failure "$keyring is no binary OpenPGP keyring: $(head -c 40 "$keyring" | od -c | head -n 2)" ;;
esac
held=$(gpg --batch --with-colons --show-keys "$keyring" | awk -F: '$1 == "fpr" { print $10 }' | sort | xargs)
[ "$held" = "$(xargs <<<"$keys")" ] || record_failure "the keyring holds '$held', not the keys $(xargs <<<"$keys")"
echo "signed" >"$out/text"
for key in $keys; do
  gpg --batch --yes --local-user "$key" --detach-sign --output "$out/text.sig" "$out/text"
  gpgv --keyring "$keyring" "$out/text.sig" "$out/text" 2>/dev/null ||
    record_failure "gpgv with the package's keyring does not verify a signature of $key"
done
changelog=$(zcat "$out/tree/usr/share/doc/numerant-archive-keyring/changelog.gz")
for key in $keys; do
  grep -qx " *$key" <<<"$changelog" || record_failure "the changelog's entry of $version does not name $key: $changelog"
done

lintian_status=0
lintian -EvIL +pedantic --tag-display-limit 0 "$dsc" "$deb" >"$out/lintian.log" 2>&1 || lintian_status=$?
if [ "$lintian_status" -gt 1 ]; then
  cat "$out/lintian.log"
  record_failure "lintian ended with exit code $lintian_status"
elif grep -E '^[EW]:' "$out/lintian.log"; then
  record_failure "lintian reports errors or warnings on numerant-archive-keyring"
fi

if [ "$status" -eq 0 ]; then
  echo "PASS: numerant-archive-keyring $version: its fields, its one keyring with both keys, and lintian"
fi
exit "$status"
