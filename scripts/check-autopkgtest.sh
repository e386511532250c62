#!/usr/bin/env bash
# Runs the package's own tests (debian/tests of its source package, the .dsc
# beside the .deb) as Debian's CI runs them for every upload: in a testbed
# that holds a brand-new minimal root of the package's release (the one
# scripts/in-fresh-debian.sh uses; the release is read from the package's
# changelog), the package and the tests' Depends alone, installed without
# Recommends as autopkgtest installs them: autopkgtest's chroot back end, on
# a throwaway copy of that root. Fails unless every test ran and passed. Such
# a testbed, like the containers of Debian's CI, skips a test whose
# restrictions ask for more than it gives (isolation-machine, and here
# isolation-container too), and on Debian's CI a skip passes silently: here
# it fails. Runs on a machine as in a brand-new root of its own.
# Usage: scripts/check-autopkgtest.sh [DEB]   (default: build-deb/numerant_*.deb of this machine)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh
source scripts/lib/cache.sh

deb=$(readlink -f "${1:-$(ls build-deb/numerant_*_"$(dpkg --print-architecture)".deb)}")
version=$(dpkg-deb --field "$deb" Version)
dsc=$(dirname "$deb")/numerant_${version#*:}.dsc
if [ ! -f "$dsc" ]; then
  echo "FAIL: no source package $dsc beside $deb" >&2
  exit 1
fi
suite=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/numerant/changelog.Debian.gz |
  gunzip | dpkg-parsechangelog -l - -S Distribution)

scripts/lib/install-packages.sh autopkgtest debootstrap debian-archive-keyring

mkdir -p "$numerant_cache"
root=$(as_root scripts/lib/debian-root/make-root.sh "$suite" "$numerant_cache" | tail -n1)
work=$(as_root mktemp -d "${TMPDIR:-/var/tmp}/numerant-autopkgtest.XXXXXX")
summary=$(mktemp)
trap 'as_root rm -rf --one-file-system "$work"; rm -f "$summary"' EXIT
# A copy, as scripts/in-fresh-debian.sh makes one: what the test installs
# goes with it.
as_root cp -a "$root" "$work/root"

echo "autopkgtest of $deb with $(basename "$dsc"), in a brand-new Debian $suite testbed"
status=0
# In mount and PID namespaces of their own, which take the testbed's mounts
# and whatever the tests leave running with them. Not --apt-upgrade, whose
# tee truncates a log file that this writes to.
as_root unshare --mount --propagation private --pid --fork --kill-child -- sh -c \
  'scripts/lib/debian-root/mount-root.sh "$1" && shift && autopkgtest "$@"' sh "$work/root" \
  --setup-commands="apt-get update -q" --summary-file="$summary" "$dsc" "$deb" \
  -- chroot "$work/root" || status=$?
if [ "$status" -eq 0 ]; then
  echo "PASS: autopkgtest ran every test of debian/tests in a brand-new Debian $suite testbed, and all passed"
  exit 0
fi
# autopkgtest may record a skip twice.
grep -Ev '^[^ ]+ +PASS' "$summary" | awk '!seen[$0]++ { print "FAIL: " $0 }' || true
if grep -Eq '^[^ ]+ +SKIP' "$summary"; then
  echo "FAIL: the testbed skipped that test; Debian's CI skips what its containers lack, and there a skip passes silently"
elif [ "$status" -eq 8 ]; then
  echo "FAIL: autopkgtest ran no test"
else
  echo "FAIL: autopkgtest ended with exit code $status (4: a test failed; 16: the testbed could not be made)"
fi
exit "$status"
