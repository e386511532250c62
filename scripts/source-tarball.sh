#!/usr/bin/env bash
# Makes the project's source tarball, numerant_<version>.orig.tar.gz, of a
# commit (the last one unless named) in OUT_DIR (the current folder unless
# named), and prints its path. Made from the commit alone, with every file
# dated at the commit and gzip writing no name or time, so that one commit
# always gives the same bytes. debian/ stays out (.gitattributes), as Debian
# asks of upstream tarballs: the Debian source package carries it.
# Usage: scripts/source-tarball.sh [OUT_DIR [COMMIT]]
set -euo pipefail
out=$(realpath -m "${1:-.}")
commit=${2:-HEAD}
cd "$(dirname "$0")/.."

# The version has one owner, the project() line of CMakeLists.txt.
version=$(git show "$commit:CMakeLists.txt" |
  sed -n 's/^project(Numerant VERSION \([0-9.]*\) .*/\1/p')
if [ -z "$version" ]; then
  echo "FAIL: no project(Numerant VERSION ...) line in $commit:CMakeLists.txt" >&2
  exit 1
fi
mkdir -p "$out"
tarball=$out/numerant_$version.orig.tar.gz
git archive --format=tar --prefix="numerant-$version/" "$commit" | gzip -9n >"$tarball"
echo "$tarball"
