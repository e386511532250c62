# shellcheck shell=bash
# Sourced: the Debian releases that the packages are built for and the APT
# repository serves, and the architectures built beside a machine's own. A
# release more is one line of debian_releases; everything else is read from
# here.
#   debian_releases        one "NUMBER CODENAME" a release, oldest first
#   other_architectures    the architectures cross-built on any machine (the
#                          Raspberry Pis'), served with amd64
#   debian_suites          the releases' codenames, oldest first
#   is_other_architecture ARCH   whether ARCH is one of other_architectures
#   codename_of RELEASE    a release's codename, given its number or codename;
#                          fails for one not served
#   number_of RELEASE      its number, likewise
#   this_debian_suffix     ~debNNu1 for the Debian release this machine runs,
#                          which a package built here carries, or nothing on
#                          a machine of no numbered release (unstable)
#   suite_of VERSION       the suite that a version's ~debNNu1 names; fails
#                          for any other
#   dsc_files DSC          the files that a source package's .dsc lists, by name
debian_releases=("12 bookworm" "13 trixie")
# shellcheck disable=SC2034 # read by the scripts that source this
other_architectures=(arm64 armhf)

debian_suites=()
for release in "${debian_releases[@]}"; do
  debian_suites+=("${release#* }")
done
unset release

is_other_architecture() {
  local arch
  for arch in "${other_architectures[@]}"; do
    [ "$1" != "$arch" ] || return 0
  done
  return 1
}
# Field 1 (the number) or 2 (the codename) of the release that $1 names.
release_field() {
  local release
  for release in "${debian_releases[@]}"; do
    case "$1" in "${release% *}" | "${release#* }") cut -d' ' -f"$2" <<<"$release" && return 0 ;; esac
  done
  return 1
}
codename_of() { release_field "$1" 2; }
number_of() { release_field "$1" 1; }
this_debian_suffix() {
  local number
  number=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
  [ -z "$number" ] || echo "~deb${number}u1"
}
suite_of() {
  local release
  for release in "${debian_releases[@]}"; do
    case "$1" in *"~deb${release% *}u"[0-9]*) echo "${release#* }" && return 0 ;; esac
  done
  return 1
}
dsc_files() { sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$1" | awk '{ print $3 }'; }
