#!/usr/bin/env bash
# Tests the Debian package with piuparts in a clean chroot of the Debian
# release this machine runs, made by debootstrap from this machine's Debian
# mirror, as Debian's piuparts service tests every upload: install and purge,
# then an upgrade from a lower version of the same tree to this one, each
# leaving the chroot as it found it. The lower version is the same commit
# with a changelog stanza of a lower version on top, committed in a clone.
# Only the leftovers of dependencies that Debian's service ignores are
# ignored, and none of them may be a file of ours. The chroot is kept as a
# tarball in the cache folder ($NUMERANT_CACHE, by default ~/.cache/numerant),
# one for each release and mirror. Builds with DEB_BUILD_OPTIONS=nocheck
# unless told otherwise; NUMERANT_COMMIT names another commit. As root, or
# through sudo. The packages and piuparts' logs stay in build-piuparts/ (or
# $NUMERANT_PIUPARTS_BUILD).
# Usage: scripts/check-piuparts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh
source scripts/lib/changelog-entry.sh

out=$(realpath -m "${NUMERANT_PIUPARTS_BUILD:-build-piuparts}")
source scripts/lib/cache.sh
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck}
commit=$(git rev-parse --verify "${NUMERANT_COMMIT:-HEAD}^{commit}")
start=$(date +%s)

scripts/lib/install-packages.sh piuparts debootstrap debian-archive-keyring dpkg-dev git
as_root rm -rf --one-file-system "$out"
mkdir -p "$out"

echo "Building the package of ${commit:0:7} in $out/real"
NUMERANT_DEB_BUILD=$out/real NUMERANT_COMMIT=$commit scripts/package.sh >"$out/real.log" 2>&1 ||
  { tail -n 40 "$out/real.log"; exit 1; }
real_deb=$(ls "$out"/real/numerant_*_"$(dpkg --print-architecture)".deb)

# The same commit under a lower version: what a machine that installed an
# earlier build upgrades from.
git clone --quiet --no-local "$(pwd)" "$out/lower-tree"
git -C "$out/lower-tree" fetch --quiet origin "$commit"
git -C "$out/lower-tree" checkout --quiet --detach "$commit"
changelog=$out/lower-tree/debian/changelog
upstream=$(dpkg-parsechangelog -l "$changelog" -S Version)
upstream=${upstream%-*}
time=$(git log -1 --format=%ct "$commit")
add_changelog_entry "$changelog" "$upstream-0~piuparts1" unstable \
  "  * A lower version of the same tree, to upgrade from." "$time"
GIT_AUTHOR_DATE="$time +0000" GIT_COMMITTER_DATE="$time +0000" git -C "$out/lower-tree" \
  -c user.name=piuparts -c user.email=piuparts@numerant.invalid \
  commit --quiet -m "A lower version to upgrade from" debian/changelog
lower_commit=$(git -C "$out/lower-tree" rev-parse HEAD)
echo "Building the lower version from ${lower_commit:0:7} in $out/lower"
(cd "$out/lower-tree" && NUMERANT_DEB_BUILD=$out/lower NUMERANT_COMMIT=$lower_commit scripts/package.sh) \
  >"$out/lower.log" 2>&1 || { tail -n 40 "$out/lower.log"; exit 1; }
lower_deb=$(ls "$out"/lower/numerant_*_"$(dpkg --print-architecture)".deb)
real_version=$(dpkg-deb -f "$real_deb" Version)
lower_version=$(dpkg-deb -f "$lower_deb" Version)
if ! dpkg --compare-versions "$lower_version" lt "$real_version"; then
  echo "FAIL: $lower_version is not lower than $real_version" >&2
  exit 1
fi
echo "Upgrading from $lower_version to $real_version"
# A repository of the lower version alone, which apt in the chroot installs from.
mkdir -p "$out/old-repo"
cp "$lower_deb" "$out/old-repo/"
(cd "$out/old-repo" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)

# Leftovers of dependencies that Debian's piuparts service ignores (systemd's
# empty folders), listed in the logs (the leading ':'). Only the folders
# themselves: a file in them is still reported, and none is one of ours.
ignores=('^/root/\.ssh/$' '^/var/(cache|lib|log)/private/$' '^/var/lib/systemd/(coredump|pstore)/$')
for deb in "$real_deb" "$lower_deb"; do
  for pattern in "${ignores[@]}"; do
    if dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | grep -Eq "$pattern"; then
      echo "FAIL: the ignored pattern $pattern matches a file of $deb" >&2
      exit 1
    fi
  done
done
ignore_options=()
for pattern in "${ignores[@]}"; do ignore_options+=(-I ":$pattern"); done

# This release from the mirror, its updates and security archive, as this
# machine reads them.
source scripts/lib/debian-mirror.sh
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
[ -n "$(host_mirror "$codename")" ] || as_root apt-get update -q
mirror=$(host_mirror "$codename")
security=$(host_mirror "$codename-security")
[ -n "$mirror" ] || { echo "FAIL: no Debian mirror for $codename in apt's sources" >&2; exit 1; }
chroot_options=(-d "$codename" -m "$mirror main" --extra-repo "deb $mirror $codename-updates main")
[ -z "$security" ] || chroot_options+=(--extra-repo "deb $security $codename-security main")
# A new Debian 12 system has /bin and /lib under /usr; piuparts 1.1 asks for it.
if piuparts --help | grep -q -- --merged-usr; then chroot_options+=(--merged-usr); fi
key=$(cache_key "$(printf '%s\n' "$codename" "$mirror" "$security" "$(dpkg-query -W -f='${Version}' piuparts)")")
basetgz=$numerant_cache/piuparts/$codename-$key.tar.gz
mkdir -p "$numerant_cache/piuparts" "$out/tmp"
base_option=(-b "$basetgz")
if [ ! -f "$basetgz" ]; then
  echo "Making the $codename chroot from $mirror, kept in $basetgz"
  base_option=(-s "$basetgz")
fi

run_piuparts() {
  local name=$1 expected=$2 status=0 begin
  shift 2
  begin=$(date +%s)
  as_root piuparts "${chroot_options[@]}" "${base_option[@]}" "${ignore_options[@]}" -t "$out/tmp" \
    -l "$out/piuparts-$name.log" "$@" >/dev/null 2>&1 || status=$?
  # Its verdicts and what it ignored, each with the indented lines after it.
  awk '/^[0-9]+m[0-9.]+s / { sub(/^[^ ]+ /, ""); shown = /PASS|FAIL|ERROR|IGNORED/ } shown' \
    "$out/piuparts-$name.log"
  echo "piuparts $name: exit code $status after $(($(date +%s) - begin)) s, log $out/piuparts-$name.log"
  [ "$status" -eq 0 ] && grep -q "PASS: $expected" "$out/piuparts-$name.log"
}

status=0
run_piuparts install-purge "Installation and purging test" --no-upgrade-test "$real_deb" || status=1
# The upgrade starts from the chroot that the first run kept.
base_option=(-b "$basetgz")
[ -f "$basetgz" ] || { echo "FAIL: no chroot was kept in $basetgz"; exit 1; }
# The upgrade: the lower version installed by apt from its repository, this
# one over it, then the purge. Through the install and purge test, as the
# one that learns what systemd-tmpfiles makes: piuparts 1.6's upgrade test
# does not, and takes the symlinks that systemd, a dependency, leaves in
# /etc for leftovers of ours.
run_piuparts upgrade "Installation and purging test" --no-upgrade-test --extra-old-packages numerant \
  --bindmount "$out/old-repo" --extra-repo "deb [trusted=yes] file://$out/old-repo ./" "$real_deb" || status=1
# dpkg -i would downgrade as gladly: the log must show the lower one replaced.
grep -q "Unpacking numerant ($real_version) over ($lower_version)" "$out/piuparts-upgrade.log" || {
  echo "FAIL: the upgrade run did not replace $lower_version by $real_version"
  status=1
}
if [ "$status" -eq 0 ]; then
  echo "PASS: piuparts install/purge and upgrade from $lower_version, in $(($(date +%s) - start)) s"
else
  echo "FAIL: piuparts, after $(($(date +%s) - start)) s"
fi
exit "$status"
