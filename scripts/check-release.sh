#!/usr/bin/env bash
# Makes a release of the last commit with scripts/release.sh, in a clean
# clone of it (without its tags) and with throwaway keys
# (scripts/lib/throwaway-keys.sh), and checks the version folder as a school
# checks what it downloads, and the rest as the releaser publishes it:
#   - every file in the folder but SHA256SUMS and its signature is listed in
#     SHA256SUMS, among them every download a school looks for (the Debian
#     packages of both releases and all three architectures, the source,
#     the Windows zip, setup.exe and .msi), and every sum is right;
#   - SHA256SUMS.asc verifies, by the release's key alone, with the keyring
#     that the folder holds, and that keyring verifies the APT repository;
#   - the download check of docs/school-it.md, run as it is written in a
#     copy of the folder without any key imported, passes, and fails once a
#     download, or a download and its sum, is changed;
#   - the Windows program in the zip, the setup.exe and the .msi carry an
#     Authenticode signature that verifies against the test CA;
#   - RELEASE.txt names the version, the commit, the tag and the key; the tag
#     is annotated, on the commit and signed by the key; numerant-<version>.tar.gz
#     is the .orig.tar.gz and unpacks to numerant-<version>/;
#   - a tag of the version on another commit stops a release before it
#     builds, and the tag on the released commit is kept.
# Needs root, or sudo, as the release does.
# Usage: scripts/check-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-package.sh
source scripts/lib/throwaway-keys.sh

scripts/lib/install-packages.sh gnupg gpgv osslsigncode openssl unzip
commit=$(git rev-parse HEAD)
scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/numerant-release-check.XXXXXX")
export GNUPGHOME=$scratch/gnupg
trap 'gpgconf --kill all 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The tags' and the check's own commit's author.
export GIT_AUTHOR_NAME="Numerant release check" GIT_AUTHOR_EMAIL=test@numerant.invalid
export GIT_COMMITTER_NAME=$GIT_AUTHOR_NAME GIT_COMMITTER_EMAIL=$GIT_AUTHOR_EMAIL

passed=0
failed=0
ok() {
  echo "ok: $*"
  passed=$((passed + 1))
}
record_failure() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
# The one fingerprint that made a valid signature, as gpgv reports it.
signed_by() { # keyring gpgv-arguments...
  local keyring=$1
  shift
  gpgv --status-fd 1 --keyring "$keyring" "$@" 2>/dev/null | awk '$2 == "VALIDSIG" { print $NF }' || true
}

mkdir -m 700 "$GNUPGHOME"
key=$(throwaway_openpgp_key "Numerant release check")
authenticode=$scratch/authenticode
throwaway_authenticode "$authenticode"
tarball=$(scripts/source-tarball.sh "$scratch/source" "$commit" | tail -n1)
version=${tarball##*/numerant_}
version=${version%.orig.tar.gz}
tag=v$version

clone=$scratch/numerant
git clone --quiet --no-local --no-tags "$(pwd)" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
release() { # dist log
  (cd "$clone" && NUMERANT_DIST=$1 NUMERANT_GPG_KEY=$key NUMERANT_AUTHENTICODE_PFX=$authenticode/signer.p12 \
    NUMERANT_AUTHENTICODE_PASSWORD_FILE=$authenticode/password scripts/release.sh) 2>&1 | tee "$2"
}

echo "== A tag $tag on another commit"
other=$(git -C "$clone" commit-tree -m "Another commit" "$commit^{tree}")
git -C "$clone" tag -a -m "Numerant $version, elsewhere" "$tag" "$other"
if release "$scratch/refused" "$scratch/refused.log" >/dev/null; then
  record_failure "the release went on with $tag on another commit"
elif ! grep -q "the tag $tag is on ${other:0:12}" "$scratch/refused.log" ||
  grep -q '^=== Debian' "$scratch/refused.log" || [ -e "$scratch/refused/$version" ]; then
  record_failure "the release with $tag on another commit did not stop at once, saying why: $(tail -n 3 "$scratch/refused.log")"
else
  ok "the release stopped before building: $(grep -m1 FAIL "$scratch/refused.log")"
fi
git -C "$clone" tag -d "$tag" >/dev/null

echo "== The release, signed with throwaway keys"
dist=$scratch/dist
if ! release "$dist" "$scratch/release.log"; then
  echo "FAIL: scripts/release.sh failed"
  exit 1
fi
folder=$dist/$version
cd "$folder"

echo "== What the release says"
if grep -q "signed with the OpenPGP key $key" "$scratch/release.log" &&
  grep -q "signed with Authenticode" "$scratch/release.log" && ! grep -q UNSIGNED "$scratch/release.log"; then
  ok "signed by OpenPGP and Authenticode, naming the key's fingerprint $key"
else
  record_failure "the release did not say that it is signed, by the key $key"
fi
field() { sed -n "s/^$1: \([^ ]*\).*/\1/p" RELEASE.txt 2>/dev/null; }
if [ "$(field version)" = "$version" ] && [ "$(field commit)" = "$commit" ] && [ "$(field tag)" = "$tag" ] &&
  [ "$(field key)" = "$key" ]; then
  ok "RELEASE.txt names version $version, commit $commit, tag $tag, key $key"
else
  record_failure "RELEASE.txt does not name version $version, commit $commit, tag $tag and key $key: $(cat RELEASE.txt)"
fi

echo "== SHA256SUMS"
listed=$(sed 's/^[0-9a-f]\{64\} [ *]//' SHA256SUMS 2>/dev/null | sort) || true
present=$(find . -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -vx 'SHA256SUMS\|SHA256SUMS\.asc' | sort)
unlisted=$(comm -13 <(echo "$listed") <(echo "$present"))
absent=$(comm -23 <(echo "$listed") <(echo "$present"))
if [ -z "$unlisted$absent" ]; then
  ok "SHA256SUMS lists the $(grep -c . <<<"$present") files beside it"
else
  record_failure "SHA256SUMS leaves out: ${unlisted:-nothing}; lists what is not there: ${absent:-nothing}"
fi
downloads=("numerant_$version.orig.tar.gz" "numerant-$version.tar.gz" numerant-archive-keyring.gpg RELEASE.txt
  "numerant-$version-win64.zip" "numerant-$version-win64-setup.exe" "numerant-$version-win64.msi")
for release in "${debian_releases[@]}"; do
  debian=${release% *}
  downloads+=("numerant_$version-*~deb${debian}u1.dsc" "numerant_$version-*~deb${debian}u1.debian.tar.xz")
  for arch in amd64 "${other_architectures[@]}"; do
    downloads+=("numerant_$version-*~deb${debian}u1_$arch.deb" "numerant-dbgsym_$version-*~deb${debian}u1_$arch.deb")
  done
done
missing=()
for download in "${downloads[@]}"; do
  found=
  while IFS= read -r name; do
    # shellcheck disable=SC2053 # the download is a pattern
    [[ $name == $download ]] && found=1
  done <<<"$listed"
  [ -n "$found" ] || missing+=("$download")
done
if [ "${#missing[@]}" -eq 0 ]; then
  ok "every download a school looks for is listed (${#downloads[@]})"
else
  record_failure "SHA256SUMS lists no ${missing[*]}"
fi
if sha256sum --check --strict --quiet SHA256SUMS; then
  ok "every sum is right"
else
  record_failure "sha256sum -c SHA256SUMS"
fi

echo "== The signature and the keyring"
keys=$(gpg --batch --with-colons --show-keys numerant-archive-keyring.gpg 2>/dev/null |
  awk -F: '$1 == "pub" { want = 1; next } want && $1 == "fpr" { print $10; want = 0 }') || true
if [ "$keys" = "$key" ]; then
  ok "numerant-archive-keyring.gpg holds the release's key alone"
else
  record_failure "numerant-archive-keyring.gpg holds ${keys:-no key}, not $key alone"
fi
signature=$(signed_by ./numerant-archive-keyring.gpg SHA256SUMS.asc SHA256SUMS)
if [ "$signature" = "$key" ]; then
  ok "SHA256SUMS.asc verifies with the folder's keyring, by $key"
else
  record_failure "SHA256SUMS.asc is not signed by $key, verified with the folder's keyring: ${signature:-no valid signature}"
fi
for suite in "${debian_suites[@]}"; do
  signature=$(signed_by ./numerant-archive-keyring.gpg "$dist/apt/dists/$suite/InRelease")
  if [ "$signature" = "$key" ]; then
    ok "the same keyring verifies the APT repository's $suite/InRelease"
  else
    record_failure "the APT repository's $suite/InRelease does not verify with the folder's keyring"
  fi
done

echo "== The download check of docs/school-it.md, as it is written"
recipe=$(awk '/^## The downloads/ { section = 1; next } section && /^## / { exit }
  section && /^```sh$/ { block = 1; next } block && /^```$/ { exit } block' "$clone/docs/school-it.md")
echo "$recipe"
# As a school downloads the folder: on its own, in a home without keys.
school() { # folder
  (cd "$1" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$scratch/school-home" bash -euo pipefail -c "$recipe")
}
mkdir "$scratch/school-home"
# A copy of the folder with one byte of a download changed, then with its
# sum in SHA256SUMS changed too: the check must record_failure for each.
changed=numerant-$version-win64.msi
tampered() { # what
  cp -r "$folder" "$scratch/changed"
  local byte
  byte=$(od -An -tu1 -j 1000 -N 1 "$changed" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ 1)))" | dd of="$scratch/changed/$changed" bs=1 seek=1000 conv=notrunc status=none
  if [ "$1" = "and its sum" ]; then
    sed -i "s/^[0-9a-f]\{64\}\(  $changed\)$/$(sha256sum "$scratch/changed/$changed" | cut -d' ' -f1)\1/" \
      "$scratch/changed/SHA256SUMS"
  fi
  if school "$scratch/changed" >"$scratch/school.log" 2>&1; then
    record_failure "it passes with one byte of $changed $1 changed"
  else
    ok "it fails with one byte of $changed $1 changed: $(grep -m1 'FAILED\|BAD' "$scratch/school.log")"
  fi
  rm -rf "$scratch/changed"
}
if [ -z "$recipe" ]; then
  record_failure "docs/school-it.md has no sh block under \"## The downloads\""
elif ! school "$folder" >"$scratch/school.log" 2>&1; then
  record_failure "it fails in the version folder: $(cat "$scratch/school.log")"
else
  ok "it passes in the version folder: $(grep -m1 'Good signature' "$scratch/school.log")"
  if [ -f "$changed" ]; then
    tampered "alone"
    tampered "and its sum"
  else
    record_failure "the folder holds no $changed to change"
  fi
fi

echo "== Authenticode"
unzip -q -d "$scratch/zip" "numerant-$version-win64.zip" "numerant-$version-win64/numerant.exe" || true
for signed in "$scratch/zip/numerant-$version-win64/numerant.exe" "numerant-$version-win64-setup.exe" \
  "numerant-$version-win64.msi"; do
  if osslsigncode verify -CAfile "$authenticode/ca.pem" -in "$signed" >"$scratch/verify.log" 2>&1 &&
    grep -q "Subject: /CN=Numerant test signer" "$scratch/verify.log"; then
    ok "$(basename "$signed") is signed by the test signer and verifies"
  else
    record_failure "$(basename "$signed") does not verify as signed by the test signer: $(tail -n 5 "$scratch/verify.log")"
  fi
done

echo "== The tag and the source tarball"
if [ "$(git -C "$clone" cat-file -t "refs/tags/$tag" 2>/dev/null)" = tag ] &&
  [ "$(git -C "$clone" rev-parse -q --verify "$tag^{commit}")" = "$commit" ]; then
  ok "$tag is an annotated tag of $commit"
else
  record_failure "$tag is no annotated tag of $commit"
fi
git -C "$clone" cat-file tag "$tag" >"$scratch/tag.object" 2>/dev/null || true
sed '/^-----BEGIN PGP SIGNATURE-----$/,$d' "$scratch/tag.object" >"$scratch/tag"
sed -n '/^-----BEGIN PGP SIGNATURE-----$/,$p' "$scratch/tag.object" >"$scratch/tag.asc"
signature=$(signed_by ./numerant-archive-keyring.gpg "$scratch/tag.asc" "$scratch/tag")
if [ "$signature" = "$key" ]; then
  ok "$tag is signed by $key"
else
  record_failure "$tag is not signed by $key: ${signature:-no valid signature}"
fi
prefixes=$(tar -tzf "numerant-$version.tar.gz" | cut -d/ -f1 | sort -u) || true
if cmp -s "numerant-$version.tar.gz" "numerant_$version.orig.tar.gz" && [ "$prefixes" = "numerant-$version" ]; then
  ok "numerant-$version.tar.gz is the .orig.tar.gz, and unpacks to numerant-$version/"
else
  record_failure "numerant-$version.tar.gz differs from the .orig.tar.gz, or unpacks to ${prefixes//$'\n'/, }"
fi

echo "== The release again"
if release "$dist" "$scratch/again.log" >/dev/null; then
  record_failure "a second release of $version went on"
elif grep -q "The tag $tag is on this commit already: it is kept" "$scratch/again.log" &&
  grep -q "is released already" "$scratch/again.log"; then
  ok "$tag on this commit is kept, and the release stops only because $version is released already"
else
  record_failure "the second release did not keep $tag and stop at the released version: $(tail -n 3 "$scratch/again.log")"
fi

echo "release check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
