#!/usr/bin/env bash
# Runs the APT repository's test (tests/packaging/apt_repository_test.sh) in
# brand-new Debian roots, as a room's new machines meet the repository: in a
# clean clone of the last commit inside a throw-away copy of a minimal root
# of the release, made as scripts/in-fresh-debian.sh makes it, with nothing
# installed but what the root came with.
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
source scripts/lib/as-root.sh

cache=${NUMERANT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/numerant}
scripts/install-packages.sh debootstrap debian-archive-keyring git dpkg-dev
mkdir -p "$cache"

# run_in_fresh_root SUITE [PACKAGE...]: the test in a brand-new root of
# SUITE, with the packages copied into the clone's folder apt-test-input/.
run_in_fresh_root() {
  local suite=$1 root work status=0 package file start
  shift
  root=$(as_root scripts/debian-root/make-root.sh "$suite" "$cache" | tail -n1)
  work=$(mktemp -d "${TMPDIR:-/var/tmp}/numerant-apt-$suite.XXXXXX")
  # shellcheck disable=SC2064 # this call's folder
  trap "as_root rm -rf --one-file-system '$work'" EXIT
  git clone --quiet --no-local "$(pwd)" "$work/numerant"
  local inputs=()
  if [ "$#" -gt 0 ]; then
    mkdir "$work/numerant/apt-test-input"
    for package in "$@"; do
      cp "$package" "$work/numerant/apt-test-input/"
      inputs+=("apt-test-input/${package##*/}")
      case "$package" in
        *.dsc)
          for file in $(sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$package" | awk '{ print $3 }'); do
            cp "$(dirname "$package")/$file" "$work/numerant/apt-test-input/"
          done
          ;;
      esac
    done
  fi
  echo "The APT repository's test in a clone of $(git rev-parse --short HEAD) in a brand-new Debian $suite root"
  start=$(date +%s)
  as_root unshare --mount --propagation private --pid --uts --fork --kill-child -- \
    scripts/debian-root/run-in-root.sh "$root" "$work" \
    "tests/packaging/apt_repository_test.sh ${inputs[*]}" || status=$?
  echo "The APT repository's test in Debian $suite ended with exit code $status after $(($(date +%s) - start)) s"
  as_root rm -rf --one-file-system "$work"
  trap - EXIT
  return "$status"
}

if [ "${#packages[@]}" -eq 0 ]; then
  status=0
  for suite in bookworm trixie; do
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
  case "$version" in
    *~deb12u[0-9]*) suites+=(bookworm) ;;
    *~deb13u[0-9]*) suites+=(trixie) ;;
    *) echo "FAIL: $package's version $version is of no Debian release the repository serves" >&2; exit 1 ;;
  esac
done
if [ "$(printf '%s\n' "${suites[@]}" | sort -u | wc -l)" -ne 1 ]; then
  echo "FAIL: the packages are of more than one Debian release: ${suites[*]}" >&2
  exit 1
fi
run_in_fresh_root "${suites[0]}" "${packages[@]}"
