#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, as root or
# through sudo, without the packages they only recommend: the callers name
# every package that the builds and tests use.
# Usage: scripts/lib/install-packages.sh PACKAGE[:ARCHITECTURE]...
set -euo pipefail
# shellcheck source=scripts/lib/as-root.sh
source "$(dirname "$0")/as-root.sh"

# A name without an architecture is, to apt, the machine's own package: on a
# machine that has other architectures enabled, the same library installed
# for arm64 alone does not count.
native=$(dpkg --print-architecture)
installed() {
  case "$1" in
    *:*) dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -qx "install ok installed" ;;
    *) dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null |
      grep -Eqx "install ok installed ($native|all)" ;;
  esac
}

missing=()
for package in "$@"; do
  installed "$package" || missing+=("$package")
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "All needed packages are installed."
  exit 0
fi

echo "Installing: ${missing[*]}"
# A machine that updates itself (unattended-upgrades), or another of these
# scripts, may hold dpkg's lock for a while: wait for it rather than fail.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
as_root apt-get "${wait_for_lock[@]}" update
as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y \
  --no-install-recommends "${missing[@]}"
