#!/usr/bin/env bash
# Builds the Debian package of the last commit twice, each time with
# scripts/package.sh in a clean clone of its own at another path, one after
# the other, and checks that the two packages are the same bytes. Slow (two
# release builds), so it is run by hand, not by the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

debs=()
for clone in first second; do
  echo "Packing $(git rev-parse --short HEAD) in a clean clone at $work/$clone"
  git clone --quiet --no-local "$(pwd)" "$work/$clone"
  "$work/$clone/scripts/package.sh" >"$work/$clone.log" 2>&1 || {
    cat "$work/$clone.log"
    exit 1
  }
  debs+=("$(tail -n 1 "$work/$clone.log")")
done

sha256sum "${debs[@]}"
if cmp --quiet "${debs[0]}" "${debs[1]}"; then
  echo "PASS: both clones packed the same bytes"
else
  echo "FAIL: the two packages differ; members that differ:"
  for deb in "${debs[@]}"; do
    mkdir -p "$deb.x" && dpkg-deb --raw-extract "$deb" "$deb.x"
  done
  diff -r "${debs[0]}.x" "${debs[1]}.x" || true
  exit 1
fi
