# shellcheck shell=bash
# Sourced: the cache folder, which lives outside the clone so that a fresh
# clone reuses what a slow step made, and the names of its entries.
#   $numerant_cache     NUMERANT_CACHE, or ~/.cache/numerant
#   cache_key TEXT      12 hex digits of TEXT's SHA-256: an entry made from
#                       everything that TEXT lists is named by it, so that a
#                       change to any of them makes a new entry
#   cache_made ENTRY    whether the entry at that path was made to its end
#   cache_mark_made ENTRY [TEXT]   the last step of making an entry: keeps
#                       TEXT, what it was made from, beside it in ENTRY.key
#                       and marks it made; a step stopped before this leaves
#                       an entry that the next run makes again
# shellcheck disable=SC2034 # for the scripts that source this
numerant_cache=${NUMERANT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/numerant}
cache_key() {
  printf '%s' "$1" | sha256sum | cut -c1-12
}
cache_made() {
  [ -f "$1.complete" ]
}
cache_mark_made() {
  [ "$#" -lt 2 ] || printf '%s\n' "$2" >"$1.key"
  touch "$1.complete"
}
