# shellcheck shell=bash
# Sourced: the cache folder, which lives outside the clone so that a fresh
# clone reuses what a slow step made, and the names of its entries.
#   $numerant_cache     NUMERANT_CACHE, or ~/.cache/numerant
#   cache_key TEXT      12 hex digits of TEXT's SHA-256: an entry made from
#                       everything that TEXT lists is named by it, so that a
#                       change to any of them makes a new entry
# shellcheck disable=SC2034 # for the scripts that source this
numerant_cache=${NUMERANT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/numerant}
cache_key() {
  printf '%s' "$1" | sha256sum | cut -c1-12
}
