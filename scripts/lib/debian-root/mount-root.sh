#!/usr/bin/env bash
# Makes the copy of a Debian root at $1 ready to run programs in, as a new
# machine is: /proc, /sys (read-only), /dev with its terminals and a shared
# memory of its own, this machine's name servers and a machine id of its
# own. Run it in a mount namespace of its own: the mounts end with it.
set -euo pipefail
copy=${1:?usage: mount-root.sh ROOT}

mount -t proc -o nosuid,nodev,noexec proc "$copy/proc"
mount --bind /sys "$copy/sys"
mount -o remount,bind,ro "$copy/sys"
mount --bind /dev "$copy/dev"
mount --bind /dev/pts "$copy/dev/pts"
mount -t tmpfs -o nosuid,nodev,mode=1777 shm "$copy/dev/shm"
cp -L /etc/resolv.conf "$copy/etc/resolv.conf"
# Every installed machine has an id of its own; debootstrap leaves none.
if [ ! -s "$copy/etc/machine-id" ]; then
  od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$copy/etc/machine-id"
  echo >>"$copy/etc/machine-id"
fi
