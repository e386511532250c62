#!/usr/bin/env bash
# Runs a command of this project as a newcomer would on a brand-new Debian
# machine: in a clean clone of the last commit, inside a minimal Debian root
# of the given release, as root, with nothing installed but what the root
# came with. The root is made once with debootstrap from Debian's archive
# (the mirror this machine installs from) into the cache folder, keyed by
# what went into it, and every run works on a throw-away copy of it, in
# mount, PID and host-name namespaces of its own, so nothing that the command
# installs or starts outlives it. As root, or through sudo.
# NUMERANT_FRESH_INPUT, a list of files separated by spaces, puts copies of
# them in the clone's folder input/ before the command runs; with
# NUMERANT_FRESH_OUTPUT set to a folder, what the command left in the
# clone's folder output/ is copied there before the root goes.
#   scripts/in-fresh-debian.sh RELEASE [COMMAND]     (COMMAND: scripts/test.sh)
#   RELEASE: a served Debian release, by number or codename
#   (scripts/lib/debian-package.sh lists them)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh
source scripts/lib/cache.sh
source scripts/lib/debian-package.sh

if ! suite=$(codename_of "${1:-}"); then
  echo "usage: scripts/in-fresh-debian.sh RELEASE [COMMAND], RELEASE one of: ${debian_releases[*]}" >&2
  exit 2
fi
command=${2:-scripts/test.sh}

scripts/lib/install-packages.sh debootstrap debian-archive-keyring git
# Made by its user, so that root makes only the roots' folder in it.
mkdir -p "$numerant_cache"
root=$(as_root scripts/lib/debian-root/make-root.sh "$suite" "$numerant_cache" | tail -n1)

work=$(mktemp -d "${TMPDIR:-/var/tmp}/numerant-$suite.XXXXXX")
trap 'as_root rm -rf --one-file-system "$work"' EXIT
# Cloned by the clone's owner: git refuses to read another user's repository.
git clone --quiet --no-local "$(pwd)" "$work/numerant"
if [ -n "${NUMERANT_FRESH_INPUT:-}" ]; then
  mkdir "$work/numerant/input"
  # shellcheck disable=SC2086 # a list of names, as documented
  cp -- $NUMERANT_FRESH_INPUT "$work/numerant/input/"
fi
echo "Running '$command' in a clone of $(git rev-parse --short HEAD) in a brand-new Debian $suite root"
start=$(date +%s)
status=0
as_root unshare --mount --propagation private --pid --uts --fork --kill-child -- \
  scripts/lib/debian-root/run-in-root.sh "$root" "$work" "$command" || status=$?
if [ -n "${NUMERANT_FRESH_OUTPUT:-}" ] && [ "$status" -eq 0 ]; then
  output=$work/root/root/numerant/output
  if [ ! -d "$output" ]; then
    echo "'$command' left no folder output/ to copy" >&2
    status=1
  else
    mkdir -p "$NUMERANT_FRESH_OUTPUT"
    # Owned by whoever asked for them, not by the root's root.
    as_root cp -r --no-preserve=ownership "$output/." "$NUMERANT_FRESH_OUTPUT/"
    as_root chown -R "$(id -u):$(id -g)" "$NUMERANT_FRESH_OUTPUT"
  fi
fi
echo "'$command' in Debian $suite ended with exit code $status after $(($(date +%s) - start)) s"
exit "$status"
