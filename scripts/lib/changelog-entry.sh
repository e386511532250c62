# Sourced: add_changelog_entry CHANGELOG VERSION DISTRIBUTION TEXT TIME puts
# an entry of VERSION for DISTRIBUTION on top of a Debian changelog, by its
# latest entry's maintainer, with one change TEXT, dated at TIME (seconds
# since the epoch).
add_changelog_entry() {
  local changelog=$1 version=$2 distribution=$3 text=$4 time=$5
  {
    printf 'numerant (%s) %s; urgency=medium\n\n' "$version" "$distribution"
    printf '  * %s\n\n' "$text"
    printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
      "$(LC_ALL=C date -u -R -d "@$time")"
    cat "$changelog"
  } >"$changelog.new"
  mv "$changelog.new" "$changelog"
}
