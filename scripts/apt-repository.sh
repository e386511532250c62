#!/usr/bin/env bash
# Adds Debian packages to the project's APT repository in REPO_DIR, which
# reprepro makes and keeps from one release to the next: suites bookworm
# (Debian 12) and trixie (Debian 13), component main, architectures amd64,
# arm64, armhf and source, Origin and Label "Numerant". Each package goes to
# the suite that its version names (1.0.0-1~deb12u1: bookworm); a package
# whose version names no supported release is refused. A .dsc brings the
# source package, with the files it lists from beside it.
#
# A suite keeps one version of each package: a newer version replaces the
# older one, whose file leaves the pool, and a machine that has the older one
# upgrades. Adding a package again is harmless; a package that differs from
# the file already published under its name and version is refused, and so
# is one older than the suite's, before anything is changed.
#
# With NUMERANT_GPG_KEY (a key in the caller's GNUPGHOME) the Release files
# are signed with that key alone (InRelease and Release.gpg), and its public
# key is written beside them as the binary keyring that clients trust,
# numerant-archive-keyring.gpg. Without it the repository is unsigned, which
# apt refuses unless a machine is told to trust it. The key that signed a
# repository signs it from then on: another key, or none, is refused unless
# NUMERANT_APT_NEW_KEY=1 (every client then needs the new keyring first).
# numerant.sources, beside them too, is the deb822 source that clients copy
# into /etc/apt/sources.list.d/; its URI is NUMERANT_APT_URI, or a
# placeholder for the administrator, and its suite a placeholder for the
# machine's codename.
#
# REPO_DIR is served as it is: dists/ and pool/ for apt, conf/ and db/ are
# reprepro's own (nothing secret), all readable by apt's _apt user.
# Usage: scripts/apt-repository.sh REPO_DIR PACKAGE.deb|PACKAGE.dsc...
set -euo pipefail
usage="usage: scripts/apt-repository.sh REPO_DIR PACKAGE.deb|PACKAGE.dsc..."
[ "$#" -ge 2 ] || { echo "$usage" >&2; exit 2; }
repo=$(realpath -m "$1")
shift
packages=()
for package in "$@"; do
  [ -f "$package" ] || { echo "FAIL: no package file $package" >&2; exit 1; }
  packages+=("$(realpath "$package")")
done
cd "$(dirname "$0")/.."

origin=Numerant
keyring_name=numerant-archive-keyring.gpg
# Where the administrator puts the keyring on a client: the place apt's
# sources.list(5) gives for keys that the machine's operator manages.
client_keyring=/etc/apt/keyrings/$keyring_name
architectures="amd64 arm64 armhf"

source scripts/lib/debian-package.sh
field() { sed -n "s/^$2: *//p" "$1" | head -n 1; }

# Everything is checked before anything changes: a refused package leaves
# the repository as it was.
plan=()
declare -A published_by_name=()
check_not_published() {
  local file=$1 name published
  name=$(basename "$file")
  if [ -n "${published_by_name[$name]:-}" ] && ! cmp -s "${published_by_name[$name]}" "$file"; then
    echo "FAIL: two different files named $name are given: ${published_by_name[$name]} and $file" >&2
    return 1
  fi
  published_by_name[$name]=$file
  published=$(find "$repo/pool" -type f -name "$name" 2>/dev/null | head -n 1) || true
  if [ -n "$published" ] && ! cmp -s "$published" "$file"; then
    echo "FAIL: $file differs from ${published#"$repo"/}, which the repository publishes under the same" \
      "name and version. One version must be one set of bytes: a new build needs a new version." >&2
    return 1
  fi
  return 0
}
for package in "${packages[@]}"; do
  case "$package" in
    *.deb)
      name=$(dpkg-deb --field "$package" Package)
      version=$(dpkg-deb --field "$package" Version)
      arch=$(dpkg-deb --field "$package" Architecture)
      if ! grep -qw -- "$arch" <<<"$architectures"; then
        echo "FAIL: $package is for $arch; the repository has $architectures" >&2
        exit 1
      fi
      ;;
    *.dsc)
      name=$(field "$package" Source)
      version=$(field "$package" Version)
      arch=source
      for file in $(dsc_files "$package"); do
        [ -f "$(dirname "$package")/$file" ] ||
          { echo "FAIL: $file, which $package lists, is not beside it" >&2; exit 1; }
        check_not_published "$(dirname "$package")/$file"
      done
      ;;
    *)
      echo "FAIL: $package is neither a binary package (.deb) nor a source package (.dsc)" >&2
      exit 1
      ;;
  esac
  suite=$(suite_of "$version") || {
    echo "FAIL: $package's version $version names no Debian release this repository serves" \
      "(~deb12u1 for bookworm, ~deb13u1 for trixie)" >&2
    exit 1
  }
  check_not_published "$package"
  plan+=("$suite $arch $name $version $package")
done

# The version a suite has of a package for an architecture ("source" for
# the source package), empty when it has none.
listed_version() {
  local suite=$1 arch=$2 name=$3
  [ -f "$repo/conf/distributions" ] || return 0
  if [ "$arch" = source ]; then
    reprepro --basedir "$repo" -T dsc list "$suite" "$name" | awk '{ print $3 }'
  else
    reprepro --basedir "$repo" -T deb -A "$arch" list "$suite" "$name" | awk '{ print $3 }'
  fi
}
for entry in "${plan[@]}"; do
  read -r suite arch name version package <<<"$entry"
  listed=$(listed_version "$suite" "$arch" "$name")
  if [ -n "$listed" ] && dpkg --compare-versions "$version" lt "$listed"; then
    echo "FAIL: $suite has $name $listed for $arch already, newer than $version from $package" >&2
    exit 1
  fi
done

key=
if [ -n "${NUMERANT_GPG_KEY:-}" ]; then
  # gpgv checks the signatures as a client with only the keyring would;
  # Debian 13 verifies with sqv and leaves it out.
  scripts/lib/install-packages.sh reprepro gnupg gpgv
  # One key, by its full fingerprint, so that neither reprepro nor gpg
  # chooses among several that the name matches.
  fingerprints=$(gpg --batch --with-colons --list-secret-keys -- "$NUMERANT_GPG_KEY" 2>/dev/null |
    awk -F: '$1 == "sec" { want = 1; next } want && $1 == "fpr" { print $10; want = 0 }')
  if [ "$(grep -c . <<<"$fingerprints")" -ne 1 ]; then
    echo "FAIL: NUMERANT_GPG_KEY=$NUMERANT_GPG_KEY names $(grep -c . <<<"$fingerprints") secret keys in" \
      "${GNUPGHOME:-~/.gnupg}, not one" >&2
    exit 1
  fi
  key=$fingerprints
else
  scripts/lib/install-packages.sh reprepro
fi
previous_key=
if [ -f "$repo/conf/distributions" ]; then
  previous_key=$(field "$repo/conf/distributions" SignWith)
fi
if [ -f "$repo/conf/distributions" ] && [ "$previous_key" != "$key" ] && [ "${NUMERANT_APT_NEW_KEY:-}" != 1 ]; then
  echo "FAIL: $repo is signed by ${previous_key:-no key}, and this would sign it by ${key:-no key}:" \
    "every client that trusts the old key would refuse it. Give the clients the new keyring, then run" \
    "this again with NUMERANT_APT_NEW_KEY=1." >&2
  exit 1
fi

# apt reads the repository as its _apt user, whatever the caller's umask.
umask 022
mkdir -p "$repo/conf"
{
  for suite in bookworm trixie; do
    case "$suite" in
      bookworm) release=12 ;;
      trixie) release=13 ;;
    esac
    # The Suite repeats the Codename: apt and unattended-upgrades match
    # either, and a Suite that stays put is one apt never warns about.
    printf 'Origin: %s\nLabel: %s\nSuite: %s\nCodename: %s\n' "$origin" "$origin" "$suite" "$suite"
    printf 'Description: Numerant for Debian %s (%s)\n' "$release" "$suite"
    printf 'Architectures: %s source\nComponents: main\n' "$architectures"
    [ -z "$key" ] || printf 'SignWith: %s\n' "$key"
    printf '\n'
  done
} >"$repo/conf/distributions"

# Each include exports and signs the suite it changed; one that changes
# nothing leaves every file as it was.
reprepro_() { reprepro --basedir "$repo" --export=changed "$@"; }
for entry in "${plan[@]}"; do
  read -r suite arch name version package <<<"$entry"
  echo "Adding $(basename "$package") to $suite"
  if [ "$arch" = source ]; then
    # A .dsc names no section or priority; the source's debian/control does.
    control=$(tar -xOf "$(dirname "$package")/$(dsc_files "$package" | grep '\.debian\.tar\.')" debian/control)
    section=$(sed -n 's/^Section: *//p' <<<"$control" | head -n 1)
    priority=$(sed -n 's/^Priority: *//p' <<<"$control" | head -n 1)
    reprepro_ --section "$section" --priority "$priority" includedsc "$suite" "$package"
  else
    reprepro_ includedeb "$suite" "$package"
  fi
done
# A suite that has nothing yet is published empty, so that its machines'
# apt update succeeds; a new key signs every suite again.
if [ -z "$key" ]; then
  rm -f "$repo"/dists/*/InRelease "$repo"/dists/*/Release.gpg
fi
for suite in bookworm trixie; do
  if [ ! -f "$repo/dists/$suite/Release" ] || [ "$previous_key" != "$key" ]; then
    reprepro --basedir "$repo" export "$suite"
  fi
done

# Each package as given, in the suite's index at its version.
status=0
for entry in "${plan[@]}"; do
  read -r suite arch name version package <<<"$entry"
  listed=$(listed_version "$suite" "$arch" "$name")
  if [ "$listed" != "$version" ]; then
    echo "FAIL: $suite has $name ${listed:-not at all} for $arch, not $version from $package" >&2
    status=1
  elif ! cmp -s "$package" "$(find "$repo/pool" -type f -name "$(basename "$package")")"; then
    echo "FAIL: the pool's $(basename "$package") is not the file $package" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1

if [ -n "$key" ]; then
  gpg --batch --export --export-options export-minimal "$key" >"$repo/$keyring_name.new"
  mv "$repo/$keyring_name.new" "$repo/$keyring_name"
  # Each suite's Release signed, inline and detached, by exactly that key,
  # as a client that has only this keyring verifies it.
  for suite in bookworm trixie; do
    dists=$repo/dists/$suite
    for signed in "InRelease" "Release.gpg Release"; do
      # shellcheck disable=SC2086 # Release.gpg is verified against Release
      signatures=$(cd "$dists" && gpgv --status-fd 1 --keyring "$repo/$keyring_name" $signed 2>/dev/null |
        awk '$2 == "VALIDSIG" { print $NF }') || true
      if [ "$signatures" != "$key" ]; then
        echo "FAIL: dists/$suite/${signed%% *} is not signed by $key alone: ${signatures:-no valid signature}" >&2
        exit 1
      fi
    done
  done
  echo "Signed with $key; the clients' keyring is $repo/$keyring_name"
else
  rm -f "$repo/$keyring_name"
fi

{
  echo "# Numerant's APT repository. Put this file in /etc/apt/sources.list.d/, with the"
  echo "# repository's URI (http://..., or file:/path for a share or a USB stick) and this"
  echo "# machine's codename (bookworm on Debian 12, trixie on Debian 13) in place of the"
  echo "# placeholders, and the repository's keyring at $client_keyring."
  echo "Types: deb"
  echo "URIs: ${NUMERANT_APT_URI:-http://numerant-repository.invalid/}"
  echo "Suites: CODENAME"
  echo "Components: main"
  [ -z "$key" ] || echo "Signed-By: $client_keyring"
} >"$repo/numerant.sources"
chmod a+rx "$repo"
chmod -R u+rwX,go+rX "$repo"

if [ -z "$key" ]; then
  cat >&2 <<'EOF'
======================================================================
UNSIGNED: no NUMERANT_GPG_KEY, so the APT repository has no InRelease
or Release.gpg. apt refuses it ("is not signed") unless a machine's
sources say Trusted: yes, which lets anyone who can change what the
machine downloads install anything on it. Sign it for every real use.
======================================================================
EOF
fi
echo "The APT repository in $repo holds:"
for suite in bookworm trixie; do
  reprepro --basedir "$repo" list "$suite"
done
