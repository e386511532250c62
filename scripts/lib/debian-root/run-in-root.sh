#!/usr/bin/env bash
# Copies the Debian root $1 into the folder $2, moves the clone $2/numerant
# into its /root, and runs the command $3 there as root, with the environment
# of a new login. Meant to run as the first process of new mount and PID
# namespaces (scripts/in-fresh-debian.sh starts it so): the mounts and every
# process that the command starts end with it.
set -euo pipefail

usage="usage: run-in-root.sh ROOT WORK_DIR COMMAND"
root=${1:?$usage}
work=${2:?$usage}
command=${3:?$usage}

copy="$work/root"
echo "Copying the Debian root $root"
# A copy, not an overlay: the cache may itself sit on an overlay (a
# container, or a root like this one), which cannot be an overlay's upper layer.
cp -a "$root" "$copy"
mv "$work/numerant" "$copy/root/numerant"
chown -R root:root "$copy/root/numerant"

hostname numerant-fresh
"$(dirname "$0")/mount-root.sh" "$copy"

# Not exec'd: this script stays the namespace's first process, which reaps
# the orphans and takes the signals that a command run as the first process
# would not (xvfb-run, there, waits forever for its server's signal).
chroot "$copy" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -lc "cd /root/numerant && $command"
