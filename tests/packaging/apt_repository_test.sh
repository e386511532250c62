#!/usr/bin/env bash
# Checks the project's APT repository as a room of machines meets it: it
# makes the repository with scripts/apt-repository.sh from this Debian
# release's packages, signed with a throw-away key, served over HTTP on
# 127.0.0.1, on a machine with a software centre's AppStream tools (appstream,
# apt-config-icons), and adds it as docs/school-it.md tells an
# administrator to: the keyring package by hand, the .sources, apt update.
# Before anything else is installed, appstreamcli finds Numerant in the
# repository's catalog, with its summary, its cached icon (the package's own)
# and a screenshot that the repository serves; apt installs this release's
# build. Then the key changes as machines take it without being visited:
# the keyring package with the old and the next key, which apt-get upgrade
# and unattended-upgrades take; then the next version (project() in
# CMakeLists.txt and a release at the top of NEWS raised in a clone, built
# with scripts/package.sh) signed by the next key alone, which
# unattended-upgrades, with docs/school-it.md's Origins-Pattern and not with
# another origin's, and apt-get upgrade take, with the keyring package that
# drops the old key; the catalog follows. apt's _apt user and a web server's
# can read every file, though the repository was made under umask 077. On
# copies, scripts/apt-repository.sh itself: adding the same packages again
# changes nothing, and a different file under a published version, a package
# of no served release, the older version, a change to a key the machines'
# keyring lacks, or to none, and a key that expires within 90 days are
# refused and change nothing either. Then, from copies read through file: as
# an offline room reads a share: apt installs from an unchanged one, and
# refuses an InRelease with one character changed, one signed by another
# key, an unsigned one, and a package whose bytes differ from its index,
# installing nothing from them; and with the USB stick away, apt update fails
# saying so, numerant stays as it is and unattended-upgrades does nothing,
# until the stick is back. A held version is one unattended-upgrades leaves;
# removed as the document says, nothing of the repository is left.
#
# It changes this machine's apt sources and installs numerant: run it as
# root in a throw-away root (scripts/check-apt-repository.sh does); it
# refuses to run where numerant is installed already. Without PACKAGEs it
# builds this release's with scripts/package.sh first. The builds leave out
# their tests (DEB_BUILD_OPTIONS=nocheck) unless DEB_BUILD_OPTIONS is set.
# Usage: apt_repository_test.sh [PACKAGE.deb|PACKAGE.dsc...]
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source"
source scripts/lib/wait-until.sh
source scripts/lib/debian-package.sh
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck}

if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: run this as root, in a throw-away root (scripts/check-apt-repository.sh)" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}\n' numerant 2>/dev/null | grep -q "ok installed"; then
  echo "FAIL: numerant is installed on this machine already; remove it first" >&2
  exit 1
fi
# shellcheck source=tests/support/fail.sh
source tests/support/fail.sh

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
keyring=/usr/share/keyrings/numerant-archive-keyring.pgp
sources=/etc/apt/sources.list.d/numerant.sources
unattended_conf=/etc/apt/apt.conf.d/51numerant-unattended-upgrades
# Under /var/tmp, not /root, and open to all: apt reads file: sources as
# _apt, and the web server runs as nobody.
work=$(mktemp -d /var/tmp/numerant-apt-test.XXXXXX)
chmod 755 "$work"
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  GNUPGHOME=$work/gnupg gpgconf --kill all 2>/dev/null || true
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant numerant-archive-keyring >/dev/null 2>&1 || true
  rm -f "$sources" "$unattended_conf"
  rm -rf "$work"
}
trap cleanup EXIT

# A room's machine with a software centre has Debian's AppStream tools, and
# apt-config-icons (GNOME Software depends on it) for the icons.
scripts/lib/install-packages.sh gnupg unattended-upgrades python3 git appstream apt-config-icons

# This release's packages, given or built here.
if [ "$#" -eq 0 ]; then
  echo "Building this release's packages"
  NUMERANT_DEB_BUILD=$work/this scripts/package.sh >"$work/this.log" 2>&1 || { tail -n 40 "$work/this.log"; exit 1; }
  set -- "$work"/this/numerant*_"$arch".deb "$work"/this/numerant_*.dsc
fi
this=("$@")
deb=
for package in "${this[@]}"; do
  case "$package" in */numerant_*_"$arch".deb) deb=$package ;; esac
done
[ -n "$deb" ] || { echo "FAIL: no numerant_*_$arch.deb among ${this[*]}" >&2; exit 1; }
version=$(dpkg-deb --field "$deb" Version)
case "$version" in
  *"$(this_debian_suffix)"*) ;;
  *) echo "FAIL: $deb ($version) is not a build of this Debian release, $codename" >&2; exit 1 ;;
esac

# The next version, as a release raises it: project() in CMakeLists.txt, its
# one owner, and its notes at the top of NEWS, committed in a clone.
git clone --quiet --no-local "$source" "$work/next-tree"
upstream=$(sed -n 's/^project(Numerant VERSION \([0-9.]*\) .*/\1/p' "$work/next-tree/CMakeLists.txt")
next_upstream=${upstream%.*}.$((${upstream##*.} + 1))
echo "Building the next version, $next_upstream, in a clone"
sed -i "s/^project(Numerant VERSION $upstream /project(Numerant VERSION $next_upstream /" \
  "$work/next-tree/CMakeLists.txt"
awk -v release="$next_upstream ($(date -u +%F))" '
  !done && /^[0-9]/ { print release; print ""; print "  * The release that the APT repository test upgrades to."; print ""; done = 1 }
  { print }' "$work/next-tree/NEWS" >"$work/NEWS.next"
mv "$work/NEWS.next" "$work/next-tree/NEWS"
git -C "$work/next-tree" -c user.name=test -c user.email=test@numerant.invalid \
  commit --quiet -m "Numerant $next_upstream" CMakeLists.txt NEWS
(cd "$work/next-tree" && NUMERANT_DEB_BUILD=$work/next scripts/package.sh) >"$work/next.log" 2>&1 ||
  { tail -n 40 "$work/next.log"; exit 1; }
next=("$work"/next/numerant*_"$arch".deb "$work"/next/numerant_*.dsc)
next_deb=$(ls "$work"/next/numerant_*_"$arch".deb)
next_version=$(dpkg-deb --field "$next_deb" Version)
dpkg --compare-versions "$next_version" gt "$version" ||
  { echo "FAIL: the next build's version $next_version is not above $version" >&2; exit 1; }
echo "This release's build: $version; the next one: $next_version"

# Throw-away keys: the repository's, the next one it is to be signed with,
# another's, and one that expires in 30 days.
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
for name in "Numerant test archive" "Numerant next archive" "Someone else"; do
  gpg --batch --quiet --passphrase '' --quick-gen-key "$name <test@numerant.invalid>" ed25519 sign never
done
gpg --batch --quiet --passphrase '' --quick-gen-key "Expiring <test@numerant.invalid>" ed25519 sign 30d
key_of() { gpg --batch --with-colons --list-secret-keys "$1" 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }'; }
key=$(key_of "Numerant test archive")
next_key=$(key_of "Numerant next archive")
other_key=$(key_of "Someone else")
expiring_key=$(key_of "Expiring")
expiring_date=$(date -u -d "@$(gpg --batch --with-colons --list-keys "$expiring_key" | awk -F: '$1 == "pub" { print $7 }')" +%F)

served=$work/served
repo=$served/apt
mkdir "$served"
(cd "$served" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
  python3 -u -m http.server --bind 127.0.0.1 0) >"$work/http.log" 2>&1 &
server_pid=$!
wait_until 30 "the web server's port" grep -q '^Serving HTTP on 127.0.0.1 port ' "$work/http.log"
port=$(sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\) .*/\1/p' "$work/http.log")
uri=http://127.0.0.1:$port/apt/

# The repository, made under a umask that would keep it from apt's _apt user,
# for the address it is served at.
make_repository() {
  local into=$1 signer=$2
  shift 2
  (umask 077 && NUMERANT_GPG_KEY=$signer NUMERANT_APT_URI=$uri scripts/apt-repository.sh "$into" "$@")
}
make_repository "$repo" "$key" "${this[@]}" >"$work/repository.log" 2>&1 ||
  { cat "$work/repository.log"; echo "FAIL: scripts/apt-repository.sh"; exit 1; }
for made in numerant-archive-keyring.gpg numerant-archive-keyring.deb numerant.sources; do
  [ -f "$repo/$made" ] || record_failure "scripts/apt-repository.sh wrote no $made beside the repository"
done
# apt reads a file: source, and a web server its files, as users of their own.
readable_by_apt() {
  local unreadable
  unreadable=$(setpriv --reuid=_apt --regid=nogroup --clear-groups \
    find "$repo" -path "$repo/db" -prune -o ! -readable -print 2>&1) || true
  [ -z "$unreadable" ] || record_failure "apt's _apt user cannot read the repository: $unreadable"
}
readable_by_apt

# Every suite's catalog, for every architecture, in its signed Release.
catalog=(main/dep11/icons-{48x48,64x64,128x128}.tar{,.gz})
for served in amd64 "${other_architectures[@]}"; do
  catalog+=("main/dep11/Components-$served.yml" "main/dep11/Components-$served.yml.gz")
done
for suite in "${debian_suites[@]}"; do
  for listed in "${catalog[@]}"; do
    grep -q "^ [0-9a-f]\{64\} *[0-9]* $listed\$" "$repo/dists/$suite/InRelease" ||
      record_failure "dists/$suite/InRelease lists no $listed with its SHA256"
  done
done

# As docs/school-it.md tells an administrator: the keyring package by hand,
# then the .sources with this machine's codename, and apt update, which
# fails on any warning.
add_repository() {
  local uri=$1 from=$2
  sed -e "s|^URIs: .*|URIs: $uri|" -e "s|^Suites: .*|Suites: $codename|" "$from/numerant.sources" >"$sources"
}
installed_version() {
  { dpkg-query -W -f='${Status} ${Version}\n' numerant 2>/dev/null || true; } | sed -n 's/^install ok installed //p'
}
keys_trusted() { gpg --batch --with-colons --show-keys "$keyring" 2>/dev/null | awk -F: '$1 == "fpr" { print $10 }' | sort | xargs; }

echo "=== $uri, with $version"
shown=$(dpkg-deb --fsys-tarfile "$repo/numerant-archive-keyring.deb" |
  tar -xO ./usr/share/keyrings/numerant-archive-keyring.pgp | gpg --show-keys 2>&1) || true
grep -qx " *$key" <<<"$shown" || record_failure "gpg --show-keys on the keyring package's keyring does not show $key: $shown"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$repo/numerant-archive-keyring.deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; record_failure "apt-get install ./numerant-archive-keyring.deb"; }
[ "$(keys_trusted)" = "$key" ] || record_failure "the keyring package installs the keys '$(keys_trusted)' at $keyring, not $key"
add_repository "$uri" "$repo"
grep -qx "Signed-By: $keyring" "$sources" || record_failure "numerant.sources names no Signed-By: $keyring"
apt-get update --error-on=any >"$work/update.log" 2>&1 || { cat "$work/update.log"; record_failure "apt-get update"; }
# apt's warnings and notices about this repository, such as one it reads unsigned.
if grep -E '^(W|E|N):' "$work/update.log" | grep -F "127.0.0.1:$port"; then
  record_failure "apt-get update warns about the repository"
fi
policy=$(apt-cache policy)
grep -A 1 -F "127.0.0.1:$port/apt $codename/main $arch Packages" <<<"$policy" |
  grep -qF "release o=Numerant,a=$codename,n=$codename,l=Numerant,c=main,b=$arch" ||
  record_failure "apt does not see the Origin, Suite, Codename and Label that unattended-upgrades matches: $policy"

# What a software centre reads, before numerant is installed: the catalog
# that apt update fetched, found by its id (on Debian 13 another program's
# name is like it), with the summary, the icon as the package has it, and a
# screenshot of the version that the repository itself serves.
app_id=org.example.Numerant
check_catalog() {
  local upstream=$1 details screenshot icon size
  # apt update has refreshed appstream's cache (the appstream package's hook).
  appstreamcli search numerant >"$work/search.log" 2>&1 || true
  grep -qx "Identifier: $app_id \[desktop-application\]" "$work/search.log" ||
    { cat "$work/search.log"; record_failure "appstreamcli search numerant does not find $app_id"; return; }
  details=$(appstreamcli get --details "$app_id" 2>&1) || { echo "$details"; record_failure "appstreamcli get $app_id"; return; }
  if ! grep -qx "Summary: $(sed -n 's:.*<summary>\(.*\)</summary>.*:\1:p' resources/share/metainfo/$app_id.metainfo.xml.in)" <<<"$details" ||
    ! grep -qx "Package: numerant" <<<"$details"; then
    echo "$details"
    record_failure "the catalog's $app_id lacks its summary or package"
    return
  fi
  # appstreamcli compose writes the icon anew, so its size is what is compared.
  icon=$(find /var/lib/swcatalog/icons/numerant-"$codename"-main/64x64 -name "$(sed -n 's/^Icon: //p' <<<"$details")" 2>/dev/null) || true
  size=$([ -z "$icon" ] || python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "")' "$icon")
  if [ "$size" != 64x64 ]; then
    record_failure "no cached 64x64 PNG icon of $app_id under /var/lib/swcatalog/icons: '$icon' ${size:-}"
    return
  fi
  screenshot=$(sed -n 's/^Default Screenshot URL: //p' <<<"$details")
  if [ "$screenshot" != "${uri}media/$app_id/$upstream/screenshot.png" ]; then
    echo "$details"
    record_failure "the catalog's screenshot is '$screenshot', not the one the repository serves for $upstream"
  elif ! python3 -c 'import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1]).read())' \
      "$screenshot" >"$work/screenshot.png" || ! cmp -s "$work/screenshot.png" "$repo/media/$app_id/$upstream/screenshot.png"; then
    record_failure "$screenshot is not served as the repository has it"
  else
    echo "PASS: appstreamcli finds $app_id in the catalog with its summary, its cached icon $icon and $screenshot"
  fi
}
[ -z "$(installed_version)" ] || record_failure "numerant is installed before the catalog is read"
check_catalog "${version%-*}"

DEBIAN_FRONTEND=noninteractive apt-get install -y -q numerant >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; record_failure "apt-get install numerant"; }
[ "$(installed_version)" = "$version" ] || record_failure "apt installed numerant '$(installed_version)', not $version"
[ -x /usr/bin/numerant ] || record_failure "no /usr/bin/numerant after apt-get install numerant"
[ "$status" -eq 0 ] && echo "PASS: apt-get install numerant from $uri installed $version"

# unattended-upgrades as docs/school-it.md sets it up: which of this
# repository's packages its dry run would upgrade (the root may lag behind
# Debian's own updates, too).
unattended_pattern='origin=Numerant,label=Numerant,codename=${distro_codename}'
unattended_upgrades() {
  printf 'Unattended-Upgrade::Origins-Pattern {\n  "%s";\n};\n' "$1" >"$unattended_conf"
  unattended-upgrade --dry-run --debug >"$work/unattended.log" 2>&1 ||
    { cat "$work/unattended.log"; record_failure "unattended-upgrade --dry-run with $1"; }
  sed -n 's/^Packages that will be upgraded: *//p' "$work/unattended.log" | tr ' ' '\n' | { grep '^numerant' || true; } | sort | xargs
}
upgrade() {
  apt-get update --error-on=any >"$work/update.log" 2>&1 || { cat "$work/update.log"; record_failure "apt-get update"; }
  DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -q >"$work/upgrade.log" 2>&1 ||
    { cat "$work/upgrade.log"; record_failure "apt-get upgrade"; }
}

echo "=== the next key beside this one, in the keyring package"
(NUMERANT_APT_NEXT_KEY=$next_key make_repository "$repo" "$key") >"$work/repository.log" 2>&1 ||
  { cat "$work/repository.log"; record_failure "scripts/apt-repository.sh with NUMERANT_APT_NEXT_KEY"; }
apt-get update --error-on=any >"$work/update.log" 2>&1 || { cat "$work/update.log"; record_failure "apt-get update"; }
took=$(unattended_upgrades "$unattended_pattern")
[ "$took" = numerant-archive-keyring ] || record_failure "unattended-upgrades would upgrade '$took', not numerant-archive-keyring"
upgrade
both=$(printf '%s\n' "$key" "$next_key" | sort | xargs)
if [ "$(keys_trusted)" = "$both" ]; then
  echo "PASS: unattended-upgrades and apt-get upgrade take the keyring package with both keys"
else
  record_failure "after apt-get upgrade the machine trusts '$(keys_trusted)', not $both"
fi

echo "=== the next version, $next_version, signed by the next key alone"
make_repository "$repo" "$next_key" "${next[@]}" >"$work/repository.log" 2>&1 ||
  { cat "$work/repository.log"; record_failure "scripts/apt-repository.sh with $next_version and the next key"; }
# One version per package in a suite: the older one's files leave the pool.
left=$(find "$repo/pool" -type f -name "*_${version}[_.]*")
[ -z "$left" ] || record_failure "the pool keeps $version after $next_version: $left"
[ ! -e "$repo/media/$app_id/${version%-*}" ] || record_failure "the repository keeps the screenshot of ${version%-*}"
readable_by_apt
apt-get update --error-on=any >"$work/update.log" 2>&1 || { cat "$work/update.log"; record_failure "apt-get update"; }
grep -q "^numerant/$codename .*$next_version .*upgradable from: $version" <<<"$(apt list --upgradable 2>/dev/null)" ||
  record_failure "apt list --upgradable does not name numerant $next_version: $(apt list --upgradable 2>/dev/null)"
check_catalog "${next_version%-*}"
# The rest needs no software centre, and each apt update would rebuild
# appstream's cache of Debian's whole catalog.
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q appstream apt-config-icons >/dev/null

#   the Origins-Pattern | what unattended-upgrades upgrades
unattended_cases=(
  "$unattended_pattern|numerant numerant-archive-keyring"
  'origin=Someone-else,label=Someone-else,codename=${distro_codename}|'
)
for case in "${unattended_cases[@]}"; do
  IFS='|' read -r pattern expected <<<"$case"
  got=$(unattended_upgrades "$pattern")
  if [ "$got" != "$expected" ]; then
    grep -E 'Allowed origins|numerant|upgraded' "$work/unattended.log"
    record_failure "with the Origins-Pattern $pattern, unattended-upgrades upgrades '$got', not '$expected'"
  else
    echo "PASS: with the Origins-Pattern $pattern, unattended-upgrades upgrades '$got'"
  fi
done
# A version held, as docs/school-it.md shows: unattended-upgrades leaves it.
apt-mark hold numerant >/dev/null
got=$(unattended_upgrades "$unattended_pattern")
apt-mark unhold numerant >/dev/null
if [ "$got" = numerant-archive-keyring ]; then
  echo "PASS: with numerant held (apt-mark hold), unattended-upgrades upgrades '$got'"
else
  record_failure "with numerant held, unattended-upgrades upgrades '$got', not numerant-archive-keyring alone"
fi
rm -f "$unattended_conf"
upgrade
if [ "$(installed_version)" = "$next_version" ] && [ "$(keys_trusted)" = "$next_key" ]; then
  echo "PASS: apt-get update && apt-get upgrade took numerant to $next_version, and the keyring to the next key alone"
else
  record_failure "after apt-get upgrade numerant is '$(installed_version)', not $next_version, and the keys '$(keys_trusted)'"
fi
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null 2>&1 || true

# What the repository looks like to the script's next run: its files' bytes.
repository_state() { (cd "$1" && find dists pool conf media -type f -exec sha256sum {} + | sort); }

# scripts/apt-repository.sh on a copy of the repository:
#   what it is given | its exit code | what it must say | the key | the next key | the packages
echo "=== scripts/apt-repository.sh"
mkdir "$work/changed" "$work/deb11"
# The same name and version, other bytes: a rebuild that kept the version.
cp "$next_deb" "$work/changed/"
printf 'X' | dd of="$work/changed/${next_deb##*/}" bs=1 seek=$(($(stat -c %s "$next_deb") / 2)) conv=notrunc status=none
# A build for Debian 11, which the repository does not serve.
deb11_version=${next_version%~deb*}~deb11u1
dpkg-deb --raw-extract "$next_deb" "$work/deb11/tree"
sed -i "s/^Version: .*/Version: $deb11_version/" "$work/deb11/tree/DEBIAN/control"
dpkg-deb --root-owner-group --build "$work/deb11/tree" "$work/deb11/numerant_${deb11_version}_$arch.deb" >/dev/null
script_cases=(
  "the same packages again|0|Skipping inclusion|$next_key||${next[*]}"
  "a different file under the published version|1|differs from|$next_key||$work/changed/${next_deb##*/}"
  "a package of Debian 11|1|names no Debian release|$next_key||$work/deb11/numerant_${deb11_version}_$arch.deb"
  "the older version|1|newer than $version|$next_key||${this[*]}"
  "signed by another key than before|1|signed by $next_key|$other_key||${next[*]}"
  "the old key again, dropped from the keyring|1|signed by $next_key|$key||"
  "no key, after a key|1|signed by $next_key|||${next[*]}"
  "a key that expires within 90 days|1|expires on $expiring_date|$expiring_key||"
  "a next key that expires within 90 days|1|expires on $expiring_date|$next_key|$expiring_key|"
)
for case in "${script_cases[@]}"; do
  IFS='|' read -r what expected_status message signer next_signer files <<<"$case"
  rm -rf "$work/copy"
  cp -a "$repo" "$work/copy"
  before=$(repository_state "$work/copy")
  got=0
  # shellcheck disable=SC2086 # the case's files, one word each
  (NUMERANT_APT_NEXT_KEY=$next_signer make_repository "$work/copy" "$signer" $files) >"$work/case.log" 2>&1 || got=$?
  if [ "$(( got != 0 ))" != "$expected_status" ] || ! grep -q -- "$message" "$work/case.log"; then
    cat "$work/case.log"
    record_failure "$what: exit code $got and no '$message'"
  elif [ "$(repository_state "$work/copy")" != "$before" ]; then
    record_failure "$what: the repository's files changed"
  else
    echo "PASS: $what: exit code $got, '$(grep -m 1 -- "$message" "$work/case.log")'"
  fi
done

# Copies of the repository, each read through file: as a share or a USB
# stick is; every copy under its own path, so no index of another is used.
#   the copy | whether apt-get update accepts it | what apt must say
echo "=== copies through file:"
copy_unchanged() { cp -a "$repo" "$1"; }
copy_inrelease_changed() {
  cp -a "$repo" "$1"
  # A letter of the signed text's first line, Origin's value.
  sed -i '0,/^Origin: ./s/^\(Origin: \)\(.\)/\1~/' "$1/dists/$codename/InRelease"
  [ "$(cmp -l "$repo/dists/$codename/InRelease" "$1/dists/$codename/InRelease" | wc -l)" -eq 1 ]
}
copy_other_key() { make_repository "$1" "$other_key" "${next[@]}" >/dev/null 2>&1; }
copy_unsigned() { make_repository "$1" "" "${next[@]}" >/dev/null 2>&1; }
copy_package_changed() {
  cp -a "$repo" "$1"
  local package
  package=$(find "$1/pool" -name "numerant_${next_version}_$arch.deb")
  printf 'X' | dd of="$package" bs=1 seek=$(($(stat -c %s "$package") / 2)) conv=notrunc status=none
}
# What apt says: gpgv's words on Debian 12, sqv's on 13.
file_cases=(
  "unchanged|copy_unchanged|accepted|"
  "InRelease with one character changed|copy_inrelease_changed|refused|BADSIG|Message has been manipulated"
  "signed by another key|copy_other_key|refused|NO_PUBKEY|[Mm]issing key"
  "unsigned|copy_unsigned|refused|is not signed"
  "a package's bytes changed in the pool|copy_package_changed|accepted|Hash Sum mismatch|Size mismatch"
)
number=0
for case in "${file_cases[@]}"; do
  IFS='|' read -r what make expected message <<<"$case"
  number=$((number + 1))
  copy=$work/file-$number
  "$make" "$copy" || { record_failure "$what: could not make the copy"; continue; }
  add_repository "file:$copy/" "$repo"
  # Only this source: the Debian archive's indexes stay as they are.
  update_status=0
  apt-get update -o Dir::Etc::SourceParts=/nonexistent -o Dir::Etc::SourceList="$sources" \
    -o APT::Get::List-Cleanup=0 >"$work/update.log" 2>&1 || update_status=$?
  # Not from the packages that apt downloaded before, as a machine that never had them.
  apt-get clean
  install_status=0
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q numerant >"$work/install.log" 2>&1 || install_status=$?
  got=$(installed_version)
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null 2>&1 || true
  case "$expected" in
    accepted)
      if [ "$update_status" -ne 0 ]; then
        cat "$work/update.log"
        record_failure "$what: apt-get update refused it (exit code $update_status)"
        continue
      fi
      ;;
    refused)
      if [ "$update_status" -eq 0 ] || ! grep -Eq -- "$message" "$work/update.log"; then
        cat "$work/update.log"
        record_failure "$what: apt-get update ended with exit code $update_status, without '$message'"
        continue
      fi
      ;;
  esac
  if [ -z "$message" ]; then
    # The copy as it was made: what the other cases change is all that fails.
    if [ "$install_status" -ne 0 ] || [ "$got" != "$next_version" ]; then
      cat "$work/install.log"
      record_failure "$what: apt-get install numerant ended with exit code $install_status, installing '$got'"
    else
      echo "PASS: $what: apt-get update accepted it and apt-get install numerant installed $got"
    fi
  elif [ "$install_status" -eq 0 ] || [ -n "$got" ]; then
    cat "$work/install.log"
    record_failure "$what: apt-get install numerant ended with exit code $install_status, installing '$got'"
  elif [ "$expected" = accepted ] && ! grep -Eq -- "$message" "$work/install.log"; then
    cat "$work/install.log"
    record_failure "$what: apt-get install numerant failed without '$message'"
  else
    said=$(grep -Eh -m 1 -- "$message" "$work/update.log" "$work/install.log" | head -n 1)
    echo "PASS: $what: apt-get update $expected it, apt-get install numerant installed nothing: $said"
  fi
done

# An offline room's stick, mounted where the source says, then taken away:
# the machine's daily apt update and unattended-upgrades run without it.
echo "=== a USB stick, then none"
stick=$work/stick
cp -a "$repo" "$stick"
add_repository "file:$stick/" "$repo"
printf 'Unattended-Upgrade::Origins-Pattern {\n  "%s";\n};\n' "$unattended_pattern" >"$unattended_conf"
# Only this source; the Debian archive's lists are kept, as they would be.
only_this_source=(-o Dir::Etc::SourceParts=/nonexistent -o Dir::Etc::SourceList="$sources" -o APT::Get::List-Cleanup=0)
apt-get update "${only_this_source[@]}" >"$work/update.log" 2>&1 || { cat "$work/update.log"; record_failure "apt-get update from the stick"; }
DEBIAN_FRONTEND=noninteractive apt-get install -y -q numerant >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; record_failure "apt-get install numerant from the stick"; }
mv "$stick" "$stick.away"
update_status=0
apt-get update "${only_this_source[@]}" >"$work/update.log" 2>&1 || update_status=$?
said=$(grep -E '^(E|W):' "$work/update.log" | head -n 1)
unattended_status=0
unattended-upgrade --dry-run --debug >"$work/unattended.log" 2>&1 || unattended_status=$?
echo "With the stick away, apt offers: $(apt-cache policy numerant | tr -s ' \n' ' ')"
if [ "$update_status" -eq 0 ] || [ -z "$said" ]; then
  cat "$work/update.log"
  record_failure "with the stick away, apt-get update ended with exit code $update_status, saying nothing of it"
elif [ "$(installed_version)" != "$next_version" ] || [ "$unattended_status" -ne 0 ]; then
  cat "$work/unattended.log"
  record_failure "with the stick away, unattended-upgrade ended with exit code $unattended_status and numerant is '$(installed_version)'"
else
  echo "PASS: with the stick away, apt-get update ended with exit code $update_status ('$said'), unattended-upgrade with 0 and numerant stays $next_version"
fi
mv "$stick.away" "$stick"
apt-get update "${only_this_source[@]}" >"$work/update.log" 2>&1 || { cat "$work/update.log"; record_failure "apt-get update with the stick back"; }
grep -qF "file:$stick" <<<"$(apt-cache policy numerant)" || record_failure "with the stick back, apt does not offer numerant from it"
rm -f "$unattended_conf"

# Removed as docs/school-it.md says: the package, the source and the
# unattended-upgrades file, then the keyring; apt update has nothing left of it.
echo "=== removed"
printf 'Unattended-Upgrade::Origins-Pattern {\n  "%s";\n};\n' "$unattended_pattern" >"$unattended_conf"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null
rm -f "$sources" "$unattended_conf"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant-archive-keyring >/dev/null
apt-get update --error-on=any >"$work/update.log" 2>&1 || { cat "$work/update.log"; record_failure "apt-get update after the removal"; }
left=$(dpkg-query -W -f='${Package} ${Status}\n' 'numerant*' 2>/dev/null | grep ' installed$' || true)
if [ -n "$left" ] || [ -e "$keyring" ] || [ -n "$(apt-cache policy numerant)" ]; then
  record_failure "after the removal: installed '$left', $(ls "$keyring" 2>/dev/null) $(apt-cache policy numerant)"
else
  echo "PASS: removed: no numerant package, no keyring, and apt update knows of no numerant"
fi

if [ "$status" -eq 0 ]; then
  echo "PASS: the APT repository on $codename: found in the catalog, $version installed, the key changed and $next_version upgraded to, every fault refused"
else
  echo "FAIL: the APT repository on $codename"
fi
exit "$status"
