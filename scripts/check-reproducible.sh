#!/usr/bin/env bash
# Builds the packages of the last commit twice, each time in a clean clone of
# its own at another path, one after the other, the second under another
# umask and time zone, and checks that both builds give the same bytes: the
# Debian source package and binary packages (scripts/package.sh) and the
# Windows numerant.exe, zip, installer and .msi (scripts/package-windows.sh),
# and on asking those of the other architectures (scripts/package-cross.sh;
# scripts/lib/debian-package.sh names them). Each clone builds the toolkit for
# Windows anew in a cache folder of its own, at another path, as two machines
# would. Slow (four release builds and two of the toolkit), so it is run by
# hand, not by the test suite.
#   scripts/check-reproducible.sh [deb|windows|ARCH]...   (deb and windows by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/debian-package.sh

[ "$#" -gt 0 ] || set -- deb windows
kinds=("$@")
for kind in "${kinds[@]}"; do
  if [ "$kind" != deb ] && [ "$kind" != windows ] && ! is_other_architecture "$kind"; then
    echo "usage: scripts/check-reproducible.sh [deb|windows|ARCH]..., ARCH one of: ${other_architectures[*]}" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files that a kind of package is made of, relative to the clone, which
# is the folder this is called in: the patterns are expanded there.
shipped_files() {
  case "$1" in
    deb)
      echo build-deb/numerant_*.deb build-deb/numerant-dbgsym_*.deb build-deb/numerant_*.dsc \
        build-deb/numerant_*.orig.tar.gz build-deb/numerant_*.debian.tar.xz
      ;;
    windows)
      echo build-windows/windows-stage/numerant-*-win64/numerant.exe \
        build-windows/numerant-*-win64.zip build-windows/numerant-*-win64-setup.exe \
        build-windows/numerant-*-win64.msi
      ;;
    *) echo build-deb-$1/numerant_*_$1.deb build-deb-$1/numerant-dbgsym_*_$1.deb ;;
  esac
}

for clone in first second; do
  git clone --quiet --no-local "$(pwd)" "$work/$clone"
  for kind in "${kinds[@]}"; do
    case "$kind" in
      deb) script=(scripts/package.sh) ;;
      windows) script=(scripts/package-windows.sh) ;;
      *) script=(scripts/package-cross.sh "$kind") ;;
    esac
    echo "Packing $kind of $(git rev-parse --short HEAD) in a clean clone at $work/$clone"
    if ! (
      export NUMERANT_CACHE="$work/cache"
      if [ "$clone" = second ]; then
        umask 0002
        export TZ=Pacific/Kiritimati
        export NUMERANT_CACHE="$work/another/place/for/the/numerant-cache"
      fi
      cd "$work/$clone" && "${script[@]}"
    ) >"$work/$clone.$kind.log" 2>&1; then
      cat "$work/$clone.$kind.log"
      exit 1
    fi
  done
done

status=0
for kind in "${kinds[@]}"; do
  # shellcheck disable=SC2207 # the names hold no spaces
  files=($(cd "$work/first" && shipped_files "$kind"))
  for file in "${files[@]}"; do
    first=$work/first/$file second=$work/second/$file
    # A pattern that matched nothing stands as it is.
    [ -f "$first" ] || { echo "FAIL: the first clone made no $file"; status=1; continue; }
    [ -f "$second" ] || { echo "FAIL: the second clone made no $file"; status=1; continue; }
    (cd "$work" && sha256sum "first/$file" "second/$file")
    if cmp --quiet "$first" "$second"; then
      echo "PASS: both clones made the same $file"
      continue
    fi
    status=1
    echo "FAIL: the two clones' $file differ:"
    # Debian's own tool for it: it unpacks each format (packages, archives,
    # executables) and shows what differs, down to modes and dates. Installed
    # only when something differs.
    scripts/lib/install-packages.sh diffoscope-minimal >/dev/null
    diffoscope --text - --max-text-report-size 200000 "$first" "$second" || true
  done
done
exit "$status"
