#!/usr/bin/env bash
# Makes every download of the last commit's version in dist/<version>/, from
# a clean checkout: the source tarball, also as numerant-<version>.tar.gz;
# for Debian 12 and 13, the Debian source package and the packages (with
# their -dbgsym) for amd64, arm64 and armhf, each release's built on that
# release (the other one in a brand-new root of it, scripts/in-fresh-debian.sh);
# the Windows zip, setup.exe and .msi; RELEASE.txt, which names the
# version, the commit, the tag and the key; SHA256SUMS of every file; and
# when signed, SHA256SUMS.asc and the public keyring that verifies it. It
# tags the commit v<version> (annotated), refusing a tag of that name on
# another commit and keeping one on this commit. Then it adds
# the Debian packages to the APT repository in dist/apt/, kept from one
# release to the next. Prints what it made and how long each step took; a
# failing step stops it and says which.
#
# Signing takes the caller's keys, never the repository's:
#   NUMERANT_GPG_KEY       an OpenPGP key in the caller's GNUPGHOME: signs
#                          SHA256SUMS (SHA256SUMS.asc), the tag and the APT
#                          repository
#   NUMERANT_AUTHENTICODE_*  the Windows program and packages, with a key
#                          in a file or on a token (scripts/lib/authenticode-sign.sh)
# Without them the release is made unsigned, and says so.
#
# NUMERANT_DIST moves dist/. Needs root, or sudo, as scripts/package.sh does,
# and git's name and e-mail (user.name, user.email) for the tag.
#   scripts/release.sh                 the whole release
#   scripts/release.sh --debian DIR    only this machine's Debian release's
#                                      packages, into DIR (the release runs it
#                                      in the other release's root)
set -euo pipefail
cd "$(dirname "$0")/.."

# Every Debian package of the Debian release this machine runs, and its
# source package, copied into $1.
debian_packages() {
  local into=$1 arch
  scripts/package.sh
  scripts/package-cross.sh arm64 armhf
  mkdir -p "$into"
  cp build-deb/numerant_*.orig.tar.gz build-deb/numerant_*.dsc build-deb/numerant_*.debian.tar.xz \
    build-deb/numerant*_"$(dpkg --print-architecture)".deb "$into/"
  for arch in arm64 armhf; do
    cp "build-deb-$arch"/numerant*_"$arch".deb "$into/"
  done
}

if [ "${1:-}" = --debian ]; then
  debian_packages "${2:?usage: scripts/release.sh --debian DIR}"
  exit 0
elif [ "$#" -gt 0 ]; then
  echo "usage: scripts/release.sh [--debian DIR]" >&2
  exit 2
fi

if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
  echo "The work tree has changes or files that git does not track: a release is made from a clean" \
    "checkout of a commit." >&2
  git status --short >&2
  exit 1
fi
dist=$(realpath -m "${NUMERANT_DIST:-dist}")
commit=$(git rev-parse HEAD)
keyring=numerant-archive-keyring.gpg
# Whoever tags: asked for now rather than after the builds.
git var GIT_COMMITTER_IDENT >/dev/null ||
  { echo "FAIL: git needs a name and e-mail (git config user.name, user.email) for the tag" >&2; exit 1; }
key=
if [ -n "${NUMERANT_GPG_KEY:-}" ]; then
  # One key, by its full fingerprint, which the release names.
  key=$(gpg --batch --with-colons --list-secret-keys -- "$NUMERANT_GPG_KEY" 2>/dev/null |
    awk -F: '$1 == "sec" { want = 1; next } want && $1 == "fpr" { print $10; want = 0 }')
  if [ "$(grep -c . <<<"$key")" -ne 1 ]; then
    echo "FAIL: NUMERANT_GPG_KEY=$NUMERANT_GPG_KEY names $(grep -c . <<<"$key") secret keys in" \
      "${GNUPGHOME:-~/.gnupg}, not one" >&2
    exit 1
  fi
fi
work=$dist/.release-${commit:0:12}
rm -rf "$work"
mkdir -p "$work"

steps=()
# step NAME COMMAND...: runs one step, timed; the first that fails ends the release.
step() {
  local name=$1 start status=0
  shift
  echo
  echo "=== $name"
  start=$(date +%s)
  "$@" || status=$?
  steps+=("$(printf '%5d s  %s' "$(($(date +%s) - start))" "$name")")
  if [ "$status" -ne 0 ]; then
    echo "FAIL: the release stopped at the step '$name' (exit code $status); its work is in $work" >&2
    exit "$status"
  fi
}

step "source tarball" scripts/source-tarball.sh "$work" "$commit"
tarball=$(ls "$work"/numerant_*.orig.tar.gz)
version=${tarball##*/numerant_}
version=${version%.orig.tar.gz}
out=$dist/$version
tag=v$version
# The tag names one commit for good: a rerun after a failed step finds it
# on this commit and keeps it.
if tagged=$(git rev-parse -q --verify "refs/tags/$tag^{commit}"); then
  if [ "$tagged" != "$commit" ]; then
    echo "FAIL: the tag $tag is on ${tagged:0:12}, not on ${commit:0:12}: version $version was" \
      "released from another commit. A new release needs a new version (project() in CMakeLists.txt)." >&2
    exit 1
  fi
  echo "The tag $tag is on this commit already: it is kept."
fi
if [ -e "$out" ]; then
  echo "FAIL: $out exists: version $version is released already. A new release needs a new version" \
    "(project() in CMakeLists.txt, and its notes at the top of NEWS)." >&2
  exit 1
fi
echo "Releasing Numerant $version from ${commit:0:12} into $out, signed by ${key:-no OpenPGP key}"

this=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
case "$this" in
  12) other=13 ;;
  13) other=12 ;;
  *)
    echo "FAIL: a release is made on Debian 12 or 13, not on $(. /etc/os-release && echo "$PRETTY_NAME")" >&2
    exit 1
    ;;
esac
step "Debian $this packages, here" debian_packages "$work/debian-$this"
step "Debian $other packages, in a brand-new Debian $other root" \
  env NUMERANT_FRESH_OUTPUT="$work/debian-$other" scripts/in-fresh-debian.sh "$other" \
  'scripts/release.sh --debian output'
step "Windows packages" env NUMERANT_WINDOWS_BUILD="$work/windows" scripts/package-windows.sh

collect() {
  local release
  mkdir -p "$work/files"
  # One tarball for both releases: each built its packages from the same bytes.
  for release in "$this" "$other"; do
    cmp "$tarball" "$work/debian-$release/${tarball##*/}" ||
      { echo "Debian $release's build made another source tarball" >&2; return 1; }
    rm "$work/debian-$release/${tarball##*/}"
    mv "$work/debian-$release"/* "$work/files/"
  done
  mv "$tarball" "$work/files/"
  # The same file under the name other distributions' packagers look for:
  # it unpacks to numerant-<version>/ already.
  cp "$work/files/${tarball##*/}" "$work/files/numerant-$version.tar.gz"
  mv "$work/windows/numerant-$version-win64"{.zip,-setup.exe,.msi} "$work/files/"
  if [ -n "$key" ]; then
    gpg --batch --export --export-options export-minimal "$key" >"$work/files/$keyring"
  fi
}
step "the downloads" collect

make_tag() {
  if git rev-parse -q --verify "refs/tags/$tag" >/dev/null; then
    echo "$tag is on ${commit:0:12} already"
  elif [ -n "$key" ]; then
    git tag -s -u "$key" -m "Numerant $version" "$tag" "$commit"
  else
    git tag -a -m "Numerant $version" "$tag" "$commit"
  fi
  git show --no-patch "$tag" | head -n 5
}
step "the tag $tag" make_tag

sums() {
  {
    echo "Numerant $version"
    echo "version: $version"
    echo "commit: $commit"
    echo "tag: $tag"
    if [ -n "$key" ]; then
      echo "key: $key (the OpenPGP key that signs SHA256SUMS.asc, the tag and the APT repository;"
      echo "  its public key is $keyring)"
    else
      echo "key: none (this release is unsigned)"
    fi
  } >"$work/files/RELEASE.txt"
  (cd "$work/files" && sha256sum -- * >SHA256SUMS)
  if [ -n "$key" ]; then
    gpg --batch --yes --armor --detach-sign --local-user "$key" \
      --output "$work/files/SHA256SUMS.asc" "$work/files/SHA256SUMS"
    # As a school checks it, with the published keyring alone.
    gpgv --keyring "$work/files/$keyring" "$work/files/SHA256SUMS.asc" "$work/files/SHA256SUMS"
  fi
}
step "SHA256SUMS" sums
step "APT repository" scripts/apt-repository.sh "$dist/apt" "$work"/files/*.dsc "$work"/files/*.deb
mv "$work/files" "$out"
rm -rf "$work"

echo
echo "Released Numerant $version in $out:"
(cd "$out" && ls -l --time-style=+ -- *)
echo "and its Debian packages in the APT repository $dist/apt"
echo "It is the commit $commit, tagged $tag; publish the tag too (git push origin $tag)."
if [ -n "$key" ]; then
  echo "SHA256SUMS, the tag and the APT repository are signed with the OpenPGP key $key"
  echo "(its fingerprint, in RELEASE.txt too)."
else
  echo "UNSIGNED: no NUMERANT_GPG_KEY, so SHA256SUMS has no signature, and the tag and the APT repository are unsigned."
fi
if [ -n "${NUMERANT_AUTHENTICODE_PFX:-}${NUMERANT_AUTHENTICODE_PKCS11_MODULE:-}" ]; then
  echo "The Windows program and packages are signed with Authenticode."
else
  echo "UNSIGNED: no NUMERANT_AUTHENTICODE_PFX or NUMERANT_AUTHENTICODE_PKCS11_MODULE, so the Windows files are not signed."
fi
echo "Steps:"
printf '%s\n' "${steps[@]}"
