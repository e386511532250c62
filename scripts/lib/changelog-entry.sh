# shellcheck shell=bash
# Sourced: add_changelog_entry CHANGELOG VERSION DISTRIBUTION CHANGES TIME
# puts an entry of VERSION for DISTRIBUTION on top of a Debian changelog, of
# its source package, by its latest entry's maintainer, dated at TIME
# (seconds since the epoch).
# CHANGES are its lines as a changelog has them ("  * " items).
add_changelog_entry() {
  local changelog=$1 version=$2 distribution=$3 changes=$4 time=$5
  {
    printf '%s (%s) %s; urgency=medium\n\n' "$(dpkg-parsechangelog -l "$changelog" -S Source)" \
      "$version" "$distribution"
    printf '%s\n\n' "$changes"
    printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
      "$(LC_ALL=C date -u -R -d "@$time")"
    cat "$changelog"
  } >"$changelog.new"
  mv "$changelog.new" "$changelog"
}
