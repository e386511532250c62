#!/usr/bin/env bash
# Fetches and unpacks Debian's source of the toolkit, the very version of the
# installed libwxgtk3.2-dev, into the cache folder given as $1, and prints the
# unpacked tree's path last.
#
# apt reads the machine's own archives through a private configuration in the
# cache, so the system's sources stay untouched, and it checks the download
# against the archive's signed indexes as it does for any package.
set -euo pipefail
# shellcheck source=scripts/lib/cache.sh
source "$(dirname "$0")/../cache.sh"

cache=${1:?usage: fetch-toolkit-source.sh CACHE_DIR}
binary_package=libwxgtk3.2-dev

# The machine's own architecture's package: with other architectures enabled,
# dpkg-query would answer once for each one installed, all on one line.
binary_package=$binary_package:$(dpkg --print-architecture)
source_package=$(dpkg-query -W -f='${source:Package}' "$binary_package")
source_version=$(dpkg-query -W -f='${source:Version}' "$binary_package")
upstream_version=${source_version#*:}
upstream_version=${upstream_version%-*}
unpacked="$cache/src/$source_package-$source_version"
tree="$unpacked/$source_package-$upstream_version"

if cache_made "$unpacked"; then
  echo "The toolkit's source $source_package $source_version is already unpacked."
  echo "$tree"
  exit 0
fi

apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"

# The source indexes of every archive the machine installs this release from.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
{
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    # deb822 stanzas: keep those of this release, asking for sources instead.
    awk -v codename="$codename" '
      function flush() { if (stanza != "" && keep) printf "%s\n", stanza; stanza = ""; keep = 0 }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { stanza = stanza "Types: deb-src\n"; next }
      /^Suites:/ { for (i = 2; i <= NF; i++) if (index($i, codename) == 1) keep = 1 }
      { stanza = stanza $0 "\n" }
      END { flush() }
    ' "$file"
  done
} >"$apt_dir/sources.list.d/machine.sources"
if [ -f /etc/apt/sources.list ]; then
  # One-line entries: the binary lines of this release, as source lines.
  awk -v codename="$codename" '
    $1 == "deb" {
      suite = ($2 ~ /^\[/) ? "" : $3
      for (i = 2; i <= NF; i++) if ($i ~ /\]$/) { suite = $(i + 2); break }
      if (index(suite, codename) == 1) { $1 = "deb-src"; print }
    }
  ' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
if ! grep -q . "$apt_dir/sources.list" "$apt_dir/sources.list.d/machine.sources"; then
  echo "No apt source for Debian $codename found in /etc/apt; cannot fetch $source_package." >&2
  exit 1
fi

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
)

echo "Reading the source indexes into $apt_dir"
apt-get "${apt_options[@]}" update

echo "Fetching $source_package $source_version"
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && apt-get "${apt_options[@]}" source "$source_package=$source_version")
cache_mark_made "$unpacked"
echo "$tree"
