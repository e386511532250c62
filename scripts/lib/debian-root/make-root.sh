#!/usr/bin/env bash
# Makes a minimal root of the Debian release $1 with debootstrap into the
# cache folder $2, once for each combination of what goes into it (release,
# mirrors, debootstrap, the archive's keys and this script), and prints its
# folder last. Its packages come from the mirrors that this machine installs
# Debian from, checked against the archive's signed indexes.
set -euo pipefail

suite=${1:?usage: make-root.sh SUITE CACHE_DIR}
cache=${2:?usage: make-root.sh SUITE CACHE_DIR}

# shellcheck source=scripts/lib/debian-mirror.sh
source "$(dirname "$0")/../debian-mirror.sh"
# shellcheck source=scripts/lib/cache.sh
source "$(dirname "$0")/../cache.sh"
host_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ -z "$(host_mirror "$host_suite")" ]; then
  apt-get update -q
fi
mirror=$(host_mirror "$host_suite")
security_mirror=$(host_mirror "$host_suite-security")
if [ -z "$mirror" ]; then
  echo "No Debian mirror for $host_suite in this machine's apt sources." >&2
  exit 1
fi

# What a user of a new machine has beyond minbase: certificates, git to
# clone with, sudo for the commands that use it.
include=ca-certificates,git,sudo
key_text=$(
  printf '%s\n' "$suite" "$mirror" "$security_mirror" "$include"
  dpkg-query -W -f='${Package} ${Version}\n' debootstrap debian-archive-keyring
  sha256sum <"$0"
)
key=$(cache_key "$key_text")
root="$cache/debian-roots/$suite-$key"

if cache_made "$root"; then
  echo "The Debian $suite root is already made in $root"
  echo "$root"
  exit 0
fi

echo "Making a minimal Debian $suite root in $root from $mirror"
rm -rf --one-file-system "$root"
mkdir -p "$(dirname "$root")"
debootstrap --variant=minbase --include="$include" "$suite" "$root" "$mirror"

# The release's own archive, its updates and, where this machine has one,
# its security archive: what a new machine of that release reads.
rm -f "$root/etc/apt/sources.list"
{
  printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$suite" "$suite"
  printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
  if [ -n "$security_mirror" ]; then
    printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security_mirror" "$suite"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
  fi
} >"$root/etc/apt/sources.list.d/debian.sources"
# No package lists or downloads: the root's first apt-get update fetches its own.
rm -rf "$root/var/lib/apt/lists/"* "$root/var/cache/apt/archives/"*.deb
cache_mark_made "$root" "$key_text"
echo "$root"
