# Sourced: what the APT repository and its test read from the packages that
# scripts/package.sh makes.
#   suite_of VERSION    the Debian suite that a version's ~debNNu1 names
#                       (bookworm, trixie); fails for any other
#   dsc_files DSC       the files that a source package's .dsc lists, by name
suite_of() {
  case "$1" in
    *~deb12u[0-9]*) echo bookworm ;;
    *~deb13u[0-9]*) echo trixie ;;
    *) return 1 ;;
  esac
}
dsc_files() { sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$1" | awk '{ print $3 }'; }
