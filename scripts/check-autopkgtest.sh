#!/usr/bin/env bash
# Runs the package's own tests (debian/tests of its source package, the .dsc
# beside the .deb) as Debian's CI runs them for every upload: with
# autopkgtest in a container testbed made anew for each test, here its
# unshare back end on the brand-new minimal root of the package's release
# (the one scripts/in-fresh-debian.sh uses; the release is read from the
# package's changelog). So the testbed holds that root, the package and the
# tests' Depends alone, installed without Recommends as autopkgtest installs
# them. Fails unless every test ran and passed. A container skips a test
# whose restrictions ask for more than it gives (isolation-machine; this one
# isolation-container too), and on Debian's CI a skip passes silently: here
# it fails.
# The testbed needs a user namespace, which the kernel refuses inside a
# chroot such as scripts/in-fresh-debian.sh's: run this on the machine
# itself, with a package built in such a root copied out (NUMERANT_FRESH_OUTPUT).
# It installs autopkgtest and uidmap, and gives the user it runs autopkgtest
# as (root) subordinate ids where that user has none.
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

scripts/lib/install-packages.sh autopkgtest uidmap debootstrap debian-archive-keyring
if ! as_root unshare --user --map-root-user true 2>/dev/null; then
  echo "FAIL: no user namespace for the testbed here (inside a chroot?); run this outside it" >&2
  exit 1
fi
# The testbed's users (apt's _apt, the test's own user) are mapped to
# subordinate ids of the user running autopkgtest; a new machine gives root none.
user=$(as_root id -un)
for kind in uid gid; do
  if ! grep -q "^$user:" "/etc/sub$kind" 2>/dev/null; then
    first=$(cat /etc/subuid /etc/subgid 2>/dev/null | awk -F: 'BEGIN { n = 100000 } $2 + $3 > n { n = $2 + $3 } END { print n }')
    echo "Giving $user the subordinate ${kind}s $first-$((first + 65535)) for the testbed"
    as_root usermod "--add-sub${kind}s" "$first-$((first + 65535))" "$user"
  fi
done

mkdir -p "$numerant_cache"
root=$(as_root scripts/lib/debian-root/make-root.sh "$suite" "$numerant_cache" | tail -n1)
# Named after the root, whose name is keyed by what went into it.
tarball=$root.tar
if [ ! -f "$tarball" ]; then
  partial=$(as_root mktemp "$tarball.XXXXXX")
  as_root tar --directory "$root" --create --file "$partial" --exclude=./dev .
  as_root chmod 0644 "$partial"
  as_root mv "$partial" "$tarball"
fi

echo "autopkgtest of $deb with $(basename "$dsc"), in a container testbed of Debian $suite"
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
status=0
# Not --apt-upgrade, whose tee truncates a log file that this writes to.
as_root autopkgtest --setup-commands="apt-get update -q" --summary-file="$summary" "$dsc" "$deb" \
  -- unshare --tarball "$tarball" || status=$?
if [ "$status" -eq 0 ]; then
  echo "PASS: autopkgtest ran every test of debian/tests in a Debian $suite container, and all passed"
  exit 0
fi
# autopkgtest may record a skip twice.
grep -Ev '^[^ ]+ +PASS' "$summary" | awk '!seen[$0]++ { print "FAIL: " $0 }' || true
if grep -Eq '^[^ ]+ +SKIP' "$summary"; then
  echo "FAIL: the container testbed skipped that test; Debian's CI skips what its containers lack, and there a skip passes silently"
elif [ "$status" -eq 8 ]; then
  echo "FAIL: autopkgtest ran no test"
else
  echo "FAIL: autopkgtest ended with exit code $status (4: a test failed; 16: the testbed could not be made)"
fi
exit "$status"
