#!/usr/bin/env bash
# Makes every download of the last commit's version in dist/<version>/ (the
# source, the Debian packages of every served release and architecture, the
# Windows packages, RELEASE.txt, SHA256SUMS and its signature), tags the
# commit v<version>, and adds the Debian packages to the APT repository in
# dist/apt/. Each step says below what it makes; the first that fails stops
# the release. Keys come from the caller alone: NUMERANT_GPG_KEY (OpenPGP)
# and NUMERANT_AUTHENTICODE_* (scripts/lib/authenticode-sign.sh); without
# them the release is unsigned, and says so.
#   scripts/release.sh                 the whole release
#   scripts/release.sh --debian DIR    this machine's Debian release's packages alone, into DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-package.sh
source scripts/lib/openpgp-key.sh

# Every Debian package of the Debian release this machine runs, and its
# source package, copied into $1. Root, or sudo, installs what they need.
debian_packages() {
  local into=$1 arch
  scripts/package.sh
  scripts/package-cross.sh "${other_architectures[@]}"
  mkdir -p "$into"
  cp build-deb/numerant_*.orig.tar.gz build-deb/numerant_*.dsc build-deb/numerant_*.debian.tar.xz \
    build-deb/numerant*_"$(dpkg --print-architecture)".deb "$into/"
  for arch in "${other_architectures[@]}"; do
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
# NUMERANT_DIST moves dist/.
dist=$(realpath -m "${NUMERANT_DIST:-dist}")
commit=$(git rev-parse HEAD)
keyring=numerant-archive-keyring.gpg
# Whoever tags: asked for now rather than after the builds.
git var GIT_COMMITTER_IDENT >/dev/null ||
  { echo "FAIL: git needs a name and e-mail (git config user.name, user.email) for the tag" >&2; exit 1; }
# NUMERANT_GPG_KEY, in the caller's GNUPGHOME, signs SHA256SUMS
# (SHA256SUMS.asc, with its public keyring beside it), the tag and the APT
# repository.
key=
if [ -n "${NUMERANT_GPG_KEY:-}" ]; then
  # One key, by its full fingerprint, which the release names.
  key=$(one_key "$NUMERANT_GPG_KEY" secret) || exit 1
  # Before anything is built: a room whose key expires stops updating.
  refuse_key_expiring "$key"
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

if ! this=$(number_of "$(. /etc/os-release && echo "${VERSION_ID%%.*}")"); then
  echo "FAIL: a release is made on a Debian release that it serves (${debian_releases[*]}), not on" \
    "$(. /etc/os-release && echo "$PRETTY_NAME")" >&2
  exit 1
fi
releases=()
for release in "${debian_releases[@]}"; do
  releases+=("${release% *}")
done
step "Debian $this packages, here" debian_packages "$work/debian-$this"
for other in "${releases[@]}"; do
  [ "$other" != "$this" ] || continue
  step "Debian $other packages, in a brand-new Debian $other root" \
    env NUMERANT_FRESH_OUTPUT="$work/debian-$other" scripts/in-fresh-debian.sh "$other" \
    'scripts/release.sh --debian output'
done
step "Windows packages" env NUMERANT_WINDOWS_BUILD="$work/windows" scripts/package-windows.sh

collect() {
  local release
  mkdir -p "$work/files"
  # One tarball for every release: each built its packages from the same bytes.
  for release in "${releases[@]}"; do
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
    if [ -n "${NUMERANT_AUTHENTICODE_PFX:-}${NUMERANT_AUTHENTICODE_PKCS11_MODULE:-}" ]; then
      scripts/lib/authenticode-sign.sh --signer "$work/files/numerant-$version-win64-setup.exe"
    else
      echo "authenticode: none (the Windows files are unsigned)"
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
  echo "The Windows program and packages are signed with Authenticode:"
  grep '^authenticode' "$out/RELEASE.txt"
else
  echo "UNSIGNED: no NUMERANT_AUTHENTICODE_PFX or NUMERANT_AUTHENTICODE_PKCS11_MODULE, so the Windows files are not signed."
fi
echo "Steps:"
printf '%s\n' "${steps[@]}"
