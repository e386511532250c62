#!/usr/bin/env bash
# Adds Debian packages to the project's APT repository in REPO_DIR, made and
# kept from one release to the next by reprepro: a suite for each served
# Debian release (scripts/lib/debian-package.sh), each package in the one its
# ~debNNu1 names, with the keyring package, the AppStream catalog and the
# screenshot that software centres show, signed with NUMERANT_GPG_KEY alone.
# A suite keeps one version of each package; an older package, or one that
# differs from the file published under its name and version, is refused
# before anything changes. REPO_DIR is served as it is (dists/, pool/, media/;
# conf/ and db/ are reprepro's, nothing secret). Each step below says the rest.
# Usage: scripts/apt-repository.sh REPO_DIR [PACKAGE.deb|PACKAGE.dsc...]
set -euo pipefail
usage="usage: scripts/apt-repository.sh REPO_DIR [PACKAGE.deb|PACKAGE.dsc...]"
[ "$#" -ge 1 ] || { echo "$usage" >&2; exit 2; }
repo=$(realpath -m "$1")
shift
packages=()
for package in "$@"; do
  [ -f "$package" ] || { echo "FAIL: no package file $package" >&2; exit 1; }
  packages+=("$(realpath "$package")")
done
cd "$(dirname "$0")/.."
source scripts/lib/as-root.sh
source scripts/lib/debian-package.sh
source scripts/lib/openpgp-key.sh

origin=Numerant
suites="${debian_suites[*]}"
architectures="amd64 ${other_architectures[*]}"
keyring_package=numerant-archive-keyring
signing_keyring=$keyring_package.gpg
# Where the keyring package puts the keys on a machine, which the sources
# name: Debian's place for the keyrings that packages install.
client_keyring=/usr/share/keyrings/$keyring_package.pgp
native=$(dpkg --print-architecture)

field() { sed -n "s/^$2: *//p" "$1" | head -n 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
  if [ "$name" = "$keyring_package" ]; then
    echo "FAIL: $package: this script makes $keyring_package itself, from the keys it signs with" >&2
    exit 1
  fi
  suite=$(suite_of "$version") || {
    echo "FAIL: $package's version $version names no Debian release this repository serves" \
      "(~debNNu1 for Debian NN: ${debian_releases[*]})" >&2
    exit 1
  }
  check_not_published "$package"
  plan+=("$suite $arch $name $version $package")
done

# The version a suite has of a package for an architecture ("source" for
# the source package, "all" for one of every architecture), empty when it
# has none.
listed_version() {
  local suite=$1 arch=$2 name=$3
  [ -f "$repo/conf/distributions" ] || return 0
  if [ "$arch" = source ]; then
    reprepro --basedir "$repo" -T dsc list "$suite" "$name" | awk '{ print $3 }'
  elif [ "$arch" = all ]; then
    # reprepro lists such a package under each architecture.
    reprepro --basedir "$repo" -T deb list "$suite" "$name" | awk '{ print $3 }' | sort -u
  else
    reprepro --basedir "$repo" -T deb -A "$arch" list "$suite" "$name" | awk '{ print $3 }'
  fi
}
check_not_older() {
  local suite=$1 arch=$2 name=$3 version=$4 package=$5 listed
  listed=$(listed_version "$suite" "$arch" "$name")
  if [ -n "$listed" ] && dpkg --compare-versions "$version" lt "$listed"; then
    echo "FAIL: $suite has $name $listed for $arch already, newer than $version from $package" >&2
    return 1
  fi
}
for entry in "${plan[@]}"; do
  # shellcheck disable=SC2086 # the plan's words
  check_not_older $entry
done

# The keys: the one that signs, the one that is to sign next, and those that
# signed before. The Release files are signed with NUMERANT_GPG_KEY alone
# (InRelease and Release.gpg). NUMERANT_APT_NEXT_KEY (a public key there)
# adds the key that is to sign next to the keyring package: it reaches the
# machines signed by the present key, and a later run with NUMERANT_GPG_KEY
# set to the next key switches, which machines that updated in between
# follow by themselves. Any other change of key, or to none, is refused
# unless NUMERANT_APT_NEW_KEY=1 (every machine then needs the new key by
# hand), and so is a key that expires within 90 days.
key=
next_key=
if [ -n "${NUMERANT_GPG_KEY:-}" ]; then
  # gpgv checks the signatures as a client with only the keyring would;
  # Debian 13 verifies with sqv and leaves it out.
  scripts/lib/install-packages.sh reprepro gnupg gpgv
  # One key, by its full fingerprint, so that neither reprepro nor gpg
  # chooses among several that the name matches.
  key=$(one_key "$NUMERANT_GPG_KEY" secret) || exit 1
  refuse_key_expiring "$key"
  if [ -n "${NUMERANT_APT_NEXT_KEY:-}" ]; then
    next_key=$(one_key "$NUMERANT_APT_NEXT_KEY")
    refuse_key_expiring "$next_key"
    [ "$next_key" != "$key" ] || next_key=
  fi
else
  scripts/lib/install-packages.sh reprepro
  if [ -n "${NUMERANT_APT_NEXT_KEY:-}" ]; then
    echo "FAIL: NUMERANT_APT_NEXT_KEY without NUMERANT_GPG_KEY: the next key reaches the machines" \
      "only in a repository signed by the present one" >&2
    exit 1
  fi
fi
previous_key=
if [ -f "$repo/conf/distributions" ]; then
  previous_key=$(field "$repo/conf/distributions" SignWith)
fi

# The keyring package that both suites serve now, and the keys it installs.
published_keyring=$(listed_version "${debian_suites[0]}" all "$keyring_package")
published_keyring_deb=
if [ -n "$published_keyring" ]; then
  published_keyring_deb=$(find "$repo/pool" -type f -name "${keyring_package}_${published_keyring}_all.deb")
  dpkg-deb --fsys-tarfile "$published_keyring_deb" | tar -xO ".$client_keyring" >"$work/published.pgp"
fi
if [ -f "$repo/conf/distributions" ] && [ "$previous_key" != "$key" ] && [ "${NUMERANT_APT_NEW_KEY:-}" != 1 ]; then
  if [ -z "$key" ] || [ -z "$published_keyring" ] ||
    ! grep -q "^fpr:.*:$key:\$" <<<"$(gpg --batch --with-colons --show-keys "$work/published.pgp")"; then
    echo "FAIL: $repo is signed by ${previous_key:-no key}, and this would sign it by ${key:-no key}," \
      "which the machines' keyring package ($keyring_package ${published_keyring:-none}) does not hold:" \
      "every machine would refuse it. First publish the new key beside the old one" \
      "(NUMERANT_GPG_KEY=<the old key> NUMERANT_APT_NEXT_KEY=<the new key>), let the machines update," \
      "then switch; or run this again with NUMERANT_APT_NEW_KEY=1 and give every machine the new keyring by hand." >&2
    exit 1
  fi
fi

# A new keyring package when the keys it is to hold, as they are now (with
# their expiry), differ from the published one's.
if [ -n "$key" ]; then
  for wanted in $(printf '%s\n' "$key" $next_key | sort); do
    gpg --batch --export --export-options export-minimal "$wanted"
  done >"$work/wanted.pgp"
  if [ -z "$published_keyring" ] || ! cmp -s "$work/wanted.pgp" "$work/published.pgp"; then
    keyring_version=$(dpkg-parsechangelog -l keyring/debian/changelog -S Version)
    if [ -n "$published_keyring" ]; then
      case "$published_keyring" in
        *[!0-9]*) echo "FAIL: $keyring_package $published_keyring is published: a version that is not a whole number" >&2; exit 1 ;;
      esac
      if dpkg --compare-versions "$((published_keyring + 1))" gt "$keyring_version"; then
        keyring_version=$((published_keyring + 1))
      fi
    fi
    echo "Building $keyring_package $keyring_version with the keys $(printf '%s ' "$key" $next_key)"
    # shellcheck disable=SC2086 # the keys, one word each
    keyring_deb=$(scripts/lib/keyring-package.sh "$work/keyring" "$keyring_version" "$key" $next_key | tail -n 1)
    check_not_published "$keyring_deb"
    for suite in $suites; do
      check_not_older "$suite" all "$keyring_package" "$keyring_version" "$keyring_deb"
      plan+=("$suite all $keyring_package $keyring_version $keyring_deb")
    done
  fi
fi

# The screenshot of each upstream version that a package of this machine's
# architecture and release brings (one whose program runs here), made of
# its program, for the catalog to name.
this_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# The address, as given or as the last run recorded it.
# NUMERANT_APT_URI is the address the repository is served at, kept in
# conf/uri for the runs that do not give it: numerant.sources names it (a
# placeholder without it), and so does the catalog, as the MediaBaseUrl of
# the screenshot in media/ (scripts/lib/window-screenshot.sh, of the packaged
# program of this machine's architecture and release, for each new upstream
# version). Without it the catalog names no screenshot.
uri=${NUMERANT_APT_URI:-$(cat "$repo/conf/uri" 2>/dev/null || true)}
[ -z "$uri" ] || uri=${uri%/}/
new_screenshots=()
if [ -n "$uri" ]; then
  for entry in "${plan[@]}"; do
    read -r suite arch name version package <<<"$entry"
    # (grep -q on a pipe would end it early, and pipefail fail it.)
    [ "$arch" = "$native" ] && [ "$suite" = "$this_suite" ] && grep -q '/usr/share/metainfo/.' <<<"$(dpkg-deb --contents "$package")" || continue
    rm -rf "$work/tree"
    dpkg-deb -x "$package" "$work/tree"
    for metainfo in "$work"/tree/usr/share/metainfo/*.xml; do
      id=$(basename "$metainfo" .metainfo.xml)
      upstream=${version#*:}
      media=media/$id/${upstream%-*}/screenshot.png
      program=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo" | head -n 1)
      if [ ! -f "$repo/$media" ] && [ ! -f "$work/$media" ] && [ -n "$program" ]; then
        echo "Making $media from $(basename "$package")'s $program"
        if grep -q 'not found' <<<"$(ldd "$work/tree/usr/bin/$program")"; then
          echo "Installing what $(basename "$package") depends on, to run its program"
          as_root apt-get -o DPkg::Lock::Timeout=600 update
          as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 satisfy -y \
            --no-install-recommends "$(dpkg-deb --field "$package" Depends)"
        fi
        scripts/lib/window-screenshot.sh "$work/tree/usr/bin/$program" "$work/$media" >/dev/null
        new_screenshots+=("$media")
      fi
    done
  done
fi

# apt reads the repository as its _apt user, whatever the caller's umask.
umask 022
mkdir -p "$repo/conf"
# What makes the catalog: its hook, and the address that it names the
# screenshots under. A change to either makes every suite's catalog again.
scripts/lib/install-packages.sh appstream-compose python3
catalog_before=$(cat "$repo/conf/dep11-hook.py" "$repo/conf/uri" 2>/dev/null || true)
cp scripts/lib/apt-dep11-hook.py "$repo/conf/dep11-hook.py"
printf '%s\n' "$uri" >"$repo/conf/uri"
catalog_changed=false
[ "$(cat "$repo/conf/dep11-hook.py" "$repo/conf/uri")" = "$catalog_before" ] || catalog_changed=true
{
  for suite in $suites; do
    release=$(number_of "$suite")
    # The Suite repeats the Codename: apt and unattended-upgrades match
    # either, and a Suite that stays put is one apt never warns about.
    printf 'Origin: %s\nLabel: %s\nSuite: %s\nCodename: %s\n' "$origin" "$origin" "$suite" "$suite"
    printf 'Description: Numerant for Debian %s (%s)\n' "$release" "$suite"
    printf 'Architectures: %s source\nComponents: main\n' "$architectures"
    printf 'DscIndices: Sources Release .gz dep11-hook.py\n'
    [ -z "$key" ] || printf 'SignWith: %s\n' "$key"
    printf '\n'
  done
} >"$repo/conf/distributions"
for media in "${new_screenshots[@]}"; do
  install -D -m 644 "$work/$media" "$repo/$media"
done

# Each include exports and signs the suite it changed; one that changes
# nothing leaves every file as it was.
reprepro_() { reprepro --basedir "$repo" --export=changed "$@"; }
for suite in $suites; do
  debs=()
  for entry in "${plan[@]}"; do
    read -r in_suite arch name version package <<<"$entry"
    [ "$in_suite" = "$suite" ] || continue
    echo "Adding $(basename "$package") to $suite"
    if [ "$arch" = source ]; then
      # A .dsc names no section or priority; the source's debian/control does.
      control=$(tar -xOf "$(dirname "$package")/$(dsc_files "$package" | grep '\.debian\.tar\.')" debian/control)
      section=$(sed -n 's/^Section: *//p' <<<"$control" | head -n 1)
      priority=$(sed -n 's/^Priority: *//p' <<<"$control" | head -n 1)
      reprepro_ --section "$section" --priority "$priority" includedsc "$suite" "$package"
    else
      debs+=("$package")
    fi
  done
  # All of a suite's binary packages at once: one export, one catalog.
  [ "${#debs[@]}" -eq 0 ] || reprepro_ includedeb "$suite" "${debs[@]}"
done
# A suite that has nothing yet is published empty, so that its machines'
# apt update succeeds; a new key, or a new catalog, exports every suite again.
if [ -z "$key" ]; then
  rm -f "$repo"/dists/*/InRelease "$repo"/dists/*/Release.gpg
fi
for suite in $suites; do
  if [ ! -f "$repo/dists/$suite/Release" ] || [ "$previous_key" != "$key" ] || "$catalog_changed"; then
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
# Each suite's catalog in its Release, and only the screenshots a catalog names.
for suite in $suites; do
  for arch in $architectures; do
    grep -q " main/dep11/Components-$arch.yml\$" "$repo/dists/$suite/Release" ||
      { echo "FAIL: dists/$suite/Release lists no main/dep11/Components-$arch.yml" >&2; status=1; }
  done
done
if [ -d "$repo/media" ]; then
  named=$(zcat "$repo"/dists/*/main/dep11/Components-*.yml.gz | sed -n "s|^ *url: /|media/|p" | sort -u)
  (cd "$repo" && find media -type f) | while read -r media; do
    grep -qxF "$media" <<<"$named" || rm "$repo/$media"
  done
  find "$repo/media" -mindepth 1 -type d -empty -delete
fi
[ "$status" -eq 0 ] || exit 1

# Beside dists/ and pool/: the present keyring package, for a machine's
# first install, and the signing key alone as a binary keyring.
if [ -n "$key" ]; then
  gpg --batch --export --export-options export-minimal "$key" >"$repo/$signing_keyring.new"
  mv "$repo/$signing_keyring.new" "$repo/$signing_keyring"
  keyring_deb=$(find "$repo/pool" -type f -name "${keyring_package}_$(listed_version "${debian_suites[0]}" all "$keyring_package")_all.deb")
  cp "$keyring_deb" "$repo/$keyring_package.deb"
  # Each suite's Release signed, inline and detached, by exactly that key,
  # as a client that has only this keyring verifies it.
  for suite in $suites; do
    dists=$repo/dists/$suite
    for signed in "InRelease" "Release.gpg Release"; do
      # shellcheck disable=SC2086 # Release.gpg is verified against Release
      signatures=$(cd "$dists" && gpgv --status-fd 1 --keyring "$repo/$signing_keyring" $signed 2>/dev/null |
        awk '$2 == "VALIDSIG" { print $NF }') || true
      if [ "$signatures" != "$key" ]; then
        echo "FAIL: dists/$suite/${signed%% *} is not signed by $key alone: ${signatures:-no valid signature}" >&2
        exit 1
      fi
    done
  done
  echo "Signed with $key; the machines' keyring package is $repo/$keyring_package.deb"
else
  rm -f "$repo/$signing_keyring" "$repo/$keyring_package.deb"
fi

{
  echo "# Numerant's APT repository. Once $keyring_package is installed (the repository's"
  echo "# $keyring_package.deb), put this file in /etc/apt/sources.list.d/ with this"
  echo "# machine's codename in Suites ($(printf '%s, ' "${debian_releases[@]}" | sed 's/, $//'): the number is Debian's)"
  [ -n "$uri" ] ||
    echo "# and the repository's URI in URIs (http://..., or file:/path for a share or a USB stick)"
  echo "Types: deb"
  echo "URIs: ${uri:-http://numerant-repository.invalid/}"
  echo "Suites: CODENAME"
  echo "Components: main"
  [ -z "$key" ] || echo "Signed-By: $client_keyring"
} >"$repo/numerant.sources"
chmod a+rx "$repo"
chmod -R u+rwX,go+rX "$repo"

if [ -z "$key" ]; then
  cat >&2 <<'WARNING'
======================================================================
UNSIGNED: no NUMERANT_GPG_KEY, so the APT repository has no InRelease
or Release.gpg. apt refuses it ("is not signed") unless a machine's
sources say Trusted: yes, which lets anyone who can change what the
machine downloads install anything on it. Sign it for every real use.
======================================================================
WARNING
fi
[ -n "$uri" ] ||
  echo "NOTE: no NUMERANT_APT_URI, so the software centres' catalog names no screenshot: one this repository serves needs its address." >&2
echo "The APT repository in $repo holds:"
for suite in $suites; do
  reprepro --basedir "$repo" list "$suite"
done
