#!/usr/bin/env bash
# Runs the APT repository's test (tests/packaging/apt_repository_test.sh) in
# brand-new Debian roots, as a room's new machines meet the repository: in a
# clean clone of the last commit inside a throw-away copy of a minimal root
# of the release (scripts/in-fresh-debian.sh), with nothing installed but
# what the root came with.
#
# With packages (the .deb files of one version built on one Debian release,
# and its .dsc, with the files that the .dsc lists beside it), in a root of
# the release they were built for (~deb12u1: Debian 12). Without, in Debian
# 12 and 13 roots, where the test first builds that release's packages. As
# root, or through sudo.
# Usage: scripts/check-apt-repository.sh [PACKAGE.deb|PACKAGE.dsc...]
set -euo pipefail
packages=()
for package in "$@"; do
  packages+=("$(realpath "$package")")
done
cd "$(dirname "$0")/.."
source scripts/lib/debian-package.sh
scripts/lib/install-packages.sh dpkg-dev

# run_in_fresh_root SUITE [PACKAGE...]: the test in a brand-new root of
# SUITE, with the packages (and the files that a .dsc lists beside it).
run_in_fresh_root() {
  local suite=$1 package files=() inputs=()
  shift
  for package in "$@"; do
    files+=("$package")
    inputs+=("input/${package##*/}")
    case "$package" in
      *.dsc)
        for file in $(dsc_files "$package"); do
          files+=("$(dirname "$package")/$file")
        done
        ;;
    esac
  done
  NUMERANT_FRESH_INPUT="${files[*]}" scripts/in-fresh-debian.sh "$suite" \
    "tests/packaging/apt_repository_test.sh ${inputs[*]}"
}

if [ "${#packages[@]}" -eq 0 ]; then
  status=0
  for suite in "${debian_suites[@]}"; do
    run_in_fresh_root "$suite" || status=1
  done
  exit "$status"
fi

suites=()
for package in "${packages[@]}"; do
  case "$package" in
    *.deb) version=$(dpkg-deb --field "$package" Version) ;;
    *.dsc) version=$(sed -n 's/^Version: *//p' "$package") ;;
    *) echo "FAIL: $package is neither a .deb nor a .dsc" >&2; exit 1 ;;
  esac
  suite=$(suite_of "$version") || {
    echo "FAIL: $package's version $version is of no Debian release the repository serves" >&2
    exit 1
  }
  suites+=("$suite")
done
if [ "$(printf '%s\n' "${suites[@]}" | sort -u | wc -l)" -ne 1 ]; then
  echo "FAIL: the packages are of more than one Debian release: ${suites[*]}" >&2
  exit 1
fi
run_in_fresh_root "${suites[0]}" "${packages[@]}"
