#!/usr/bin/env bash
# Checks the project's APT repository as a room of machines meets it: it
# makes the repository with scripts/apt-repository.sh from this Debian
# release's packages, signed with a throw-away key, adds it to this machine
# as docs/school-it.md tells an administrator to (the keyring, the .sources, apt
# update, apt install numerant), served over HTTP on 127.0.0.1, and checks
# that apt installs this release's build. Then it raises the version in a
# clone (project() in CMakeLists.txt and a release at the top of NEWS),
# builds that with scripts/package.sh and adds it to the same repository:
# unattended-upgrades, with docs/school-it.md's Origins-Pattern and not with another
# origin's, and apt-get upgrade take it; apt's _apt user and a web server's
# can read every file, though the repository was made under umask 077. On
# copies, scripts/apt-repository.sh itself: adding the same packages again
# changes nothing, and a different file under a published version, a
# package of no served release, the older version and a change of key are
# refused and change nothing either. Then, from copies read through file:
# as an offline room reads a share: apt installs from an unchanged one, and
# refuses an InRelease with one character changed, one signed by another
# key, an unsigned one, and a package whose bytes differ from its index,
# installing nothing from them.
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
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck}

if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: run this as root, in a throw-away root (scripts/check-apt-repository.sh)" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}\n' numerant 2>/dev/null | grep -q "ok installed"; then
  echo "FAIL: numerant is installed on this machine already; remove it first" >&2
  exit 1
fi
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
keyring=/etc/apt/keyrings/numerant-archive-keyring.gpg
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
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null 2>&1 || true
  rm -f "$keyring" "$sources" "$unattended_conf"
  rm -rf "$work"
}
trap cleanup EXIT

scripts/lib/install-packages.sh gnupg unattended-upgrades python3 git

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
  *~deb"$(. /etc/os-release && echo "${VERSION_ID%%.*}")"u*) ;;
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
next_version=$(dpkg-deb --field "$work/next/numerant_"*"_$arch.deb" Version)
dpkg --compare-versions "$next_version" gt "$version" ||
  { echo "FAIL: the next build's version $next_version is not above $version" >&2; exit 1; }
echo "This release's build: $version; the next one: $next_version"

# Throw-away keys: the repository's, and another's.
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
for name in "Numerant test archive" "Someone else"; do
  gpg --batch --quiet --passphrase '' --quick-gen-key "$name <test@numerant.invalid>" ed25519 sign never
done
key_of() { gpg --batch --with-colons --list-secret-keys "$1" 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }'; }
key=$(key_of "Numerant test archive")
other_key=$(key_of "Someone else")

# The repository, made under a umask that would keep it from apt's _apt user.
served=$work/served
repo=$served/apt
make_repository() {
  local into=$1 signer=$2
  shift 2
  (umask 077 && NUMERANT_GPG_KEY=$signer scripts/apt-repository.sh "$into" "$@")
}
make_repository "$repo" "$key" "${this[@]}" >"$work/repository.log" 2>&1 ||
  { cat "$work/repository.log"; echo "FAIL: scripts/apt-repository.sh"; exit 1; }
for made in numerant-archive-keyring.gpg numerant.sources; do
  [ -f "$repo/$made" ] || fail "scripts/apt-repository.sh wrote no $made beside the repository"
done
# apt reads a file: source, and a web server its files, as users of their own.
readable_by_apt() {
  local unreadable
  unreadable=$(setpriv --reuid=_apt --regid=nogroup --clear-groups \
    find "$repo" -path "$repo/db" -prune -o ! -readable -print 2>&1) || true
  [ -z "$unreadable" ] || fail "apt's _apt user cannot read the repository: $unreadable"
}
readable_by_apt

# As docs/school-it.md tells an administrator: the keyring, the .sources with the
# repository's URI and this machine's codename, apt update.
add_repository() {
  local uri=$1 from=$2
  install -D -m 644 "$from/numerant-archive-keyring.gpg" "$keyring"
  sed -e "s|^URIs: .*|URIs: $uri|" -e "s|^Suites: .*|Suites: $codename|" "$from/numerant.sources" >"$sources"
}
installed_version() {
  { dpkg-query -W -f='${Status} ${Version}\n' numerant 2>/dev/null || true; } | sed -n 's/^install ok installed //p'
}

(cd "$served" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
  python3 -u -m http.server --bind 127.0.0.1 0) >"$work/http.log" 2>&1 &
server_pid=$!
wait_until 30 "the web server's port" grep -q '^Serving HTTP on 127.0.0.1 port ' "$work/http.log"
port=$(sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\) .*/\1/p' "$work/http.log")
uri=http://127.0.0.1:$port/apt/
echo "=== $uri, with $version"
add_repository "$uri" "$repo"
apt-get update >"$work/update.log" 2>&1 || { cat "$work/update.log"; fail "apt-get update"; }
# apt's warnings and notices about this repository, such as one it reads unsigned.
if grep -E '^(W|E|N):' "$work/update.log" | grep -F "127.0.0.1:$port"; then
  fail "apt-get update warns about the repository"
fi
policy=$(apt-cache policy)
grep -A 1 -F "127.0.0.1:$port/apt $codename/main $arch Packages" <<<"$policy" |
  grep -qF "release o=Numerant,a=$codename,n=$codename,l=Numerant,c=main,b=$arch" ||
  fail "apt does not see the Origin, Suite, Codename and Label that unattended-upgrades matches: $policy"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q numerant >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "apt-get install numerant"; }
[ "$(installed_version)" = "$version" ] || fail "apt installed numerant '$(installed_version)', not $version"
[ -x /usr/bin/numerant ] || fail "no /usr/bin/numerant after apt-get install numerant"
[ "$status" -eq 0 ] && echo "PASS: apt-get install numerant from $uri installed $version"

echo "=== the next version, $next_version, added to the same repository"
make_repository "$repo" "$key" "${next[@]}" >"$work/repository.log" 2>&1 ||
  { cat "$work/repository.log"; fail "scripts/apt-repository.sh with $next_version"; }
# One version per package in a suite: the older one's files leave the pool.
left=$(find "$repo/pool" -type f -name "*_${version}[_.]*")
[ -z "$left" ] || fail "the pool keeps $version after $next_version: $left"
readable_by_apt
# What the repository looks like to the script's next run: its files' bytes.
repository_state() { (cd "$1" && find dists pool conf -type f -exec sha256sum {} + | sort); }

# scripts/apt-repository.sh on a copy of the repository:
#   what it is given | its exit code | what it must say
echo "=== scripts/apt-repository.sh"
mkdir "$work/changed" "$work/deb11"
# The same name and version, other bytes: a rebuild that kept the version.
next_deb=$(ls "$work/next/numerant_${next_version}_$arch.deb")
cp "$next_deb" "$work/changed/"
printf 'X' | dd of="$work/changed/${next_deb##*/}" bs=1 seek=$(($(stat -c %s "$next_deb") / 2)) conv=notrunc status=none
# A build for Debian 11, which the repository does not serve.
deb11_version=${next_version%~deb*}~deb11u1
dpkg-deb --raw-extract "$next_deb" "$work/deb11/tree"
sed -i "s/^Version: .*/Version: $deb11_version/" "$work/deb11/tree/DEBIAN/control"
dpkg-deb --root-owner-group --build "$work/deb11/tree" "$work/deb11/numerant_${deb11_version}_$arch.deb" >/dev/null
script_cases=(
  "the same packages again|0|Skipping inclusion|$key|${next[*]}"
  "a different file under the published version|1|differs from|$key|$work/changed/${next_deb##*/}"
  "a package of Debian 11|1|names no Debian release|$key|$work/deb11/numerant_${deb11_version}_$arch.deb"
  "the older version|1|newer than $version|$key|${this[*]}"
  "signed by another key than before|1|signed by $key|$other_key|${next[*]}"
  "no key, after a key|1|signed by $key||${next[*]}"
)
for case in "${script_cases[@]}"; do
  IFS='|' read -r what expected_status message signer files <<<"$case"
  rm -rf "$work/copy"
  cp -a "$repo" "$work/copy"
  before=$(repository_state "$work/copy")
  got=0
  # shellcheck disable=SC2086 # the case's files, one word each
  make_repository "$work/copy" "$signer" $files >"$work/case.log" 2>&1 || got=$?
  if [ "$(( got != 0 ))" != "$expected_status" ] || ! grep -q -- "$message" "$work/case.log"; then
    cat "$work/case.log"
    fail "$what: exit code $got and no '$message'"
  elif [ "$(repository_state "$work/copy")" != "$before" ]; then
    fail "$what: the repository's files changed"
  else
    echo "PASS: $what: exit code $got, '$(grep -m 1 -- "$message" "$work/case.log")'"
  fi
done

apt-get update >"$work/update.log" 2>&1 || { cat "$work/update.log"; fail "apt-get update"; }

#   the Origins-Pattern | whether unattended-upgrades upgrades numerant
unattended_cases=(
  'origin=Numerant,label=Numerant,codename=${distro_codename}|yes'
  'origin=Someone-else,label=Someone-else,codename=${distro_codename}|no'
)
for case in "${unattended_cases[@]}"; do
  IFS='|' read -r pattern expected <<<"$case"
  printf 'Unattended-Upgrade::Origins-Pattern {\n  "%s";\n};\n' "$pattern" >"$unattended_conf"
  unattended-upgrade --dry-run --debug >"$work/unattended.log" 2>&1 ||
    { cat "$work/unattended.log"; fail "unattended-upgrade --dry-run with $pattern"; continue; }
  got=no
  grep -Eq '^Packages that will be upgraded:(.* )?numerant( |$)' "$work/unattended.log" && got=yes
  if [ "$got" != "$expected" ]; then
    grep -E 'Allowed origins|numerant|upgraded' "$work/unattended.log"
    fail "with the Origins-Pattern $pattern, unattended-upgrades upgrades numerant: $got, not $expected"
  else
    echo "PASS: with the Origins-Pattern $pattern, unattended-upgrades upgrades numerant: $got"
  fi
done
rm -f "$unattended_conf"
DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -q >"$work/upgrade.log" 2>&1 ||
  { cat "$work/upgrade.log"; fail "apt-get upgrade"; }
if [ "$(installed_version)" = "$next_version" ]; then
  echo "PASS: apt-get upgrade took numerant to $next_version"
else
  fail "after apt-get upgrade numerant is '$(installed_version)', not $next_version"
fi
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q numerant >/dev/null 2>&1 || true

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
  "$make" "$copy" || { fail "$what: could not make the copy"; continue; }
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
        fail "$what: apt-get update refused it (exit code $update_status)"
        continue
      fi
      ;;
    refused)
      if [ "$update_status" -eq 0 ] || ! grep -Eq -- "$message" "$work/update.log"; then
        cat "$work/update.log"
        fail "$what: apt-get update ended with exit code $update_status, without '$message'"
        continue
      fi
      ;;
  esac
  if [ -z "$message" ]; then
    # The copy as it was made: what the other cases change is all that fails.
    if [ "$install_status" -ne 0 ] || [ "$got" != "$next_version" ]; then
      cat "$work/install.log"
      fail "$what: apt-get install numerant ended with exit code $install_status, installing '$got'"
    else
      echo "PASS: $what: apt-get update accepted it and apt-get install numerant installed $got"
    fi
  elif [ "$install_status" -eq 0 ] || [ -n "$got" ]; then
    cat "$work/install.log"
    fail "$what: apt-get install numerant ended with exit code $install_status, installing '$got'"
  elif [ "$expected" = accepted ] && ! grep -Eq -- "$message" "$work/install.log"; then
    cat "$work/install.log"
    fail "$what: apt-get install numerant failed without '$message'"
  else
    said=$(grep -Eh -m 1 -- "$message" "$work/update.log" "$work/install.log" | head -n 1)
    echo "PASS: $what: apt-get update $expected it, apt-get install numerant installed nothing: $said"
  fi
done

if [ "$status" -eq 0 ]; then
  echo "PASS: the APT repository on $codename: $version installed, $next_version upgraded to, every fault refused"
else
  echo "FAIL: the APT repository on $codename"
fi
exit "$status"
