#!/usr/bin/env bash
# The users' text in the Windows zip: the zip holds the program, README.txt
# and LICENSE.txt and nothing else, and README.txt is the manual page as
# plain text that any Notepad shows: printable ASCII alone, no overstrike or
# terminal escapes, every line ending in CR LF, with every section heading
# of the manual page and its header's title.
#   user_text_test.sh ZIP MAN_PAGE
set -euo pipefail

usage="usage: user_text_test.sh ZIP MAN_PAGE"
zip=${1:?$usage}
man_page=${2:?$usage}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

folder=$(basename "$zip" .zip)
unzip -Z1 "$zip" >"$scratch/members"
printf '%s\n' "$folder/" "$folder/LICENSE.txt" "$folder/README.txt" "$folder/numerant.exe" >"$scratch/expected"
diff "$scratch/expected" "$scratch/members" || fail "the zip holds other files than these"
echo "ok: the zip holds numerant.exe, README.txt and LICENSE.txt"

text=$scratch/README.txt
unzip -p "$zip" "$folder/README.txt" >"$text"
[ -s "$text" ] || fail "README.txt is empty"
LC_ALL=C grep -naP '[^\x20-\x7e\r]' "$text" && fail "README.txt has the characters above, not plain printable ASCII"
LC_ALL=C grep -naP '\r.|[^\r]$|^$' "$text" | head -n 3 | grep . && fail "README.txt has lines that do not end in CR LF"
echo "ok: printable ASCII, every line ending in CR LF ($(wc -l <"$text") lines)"

tr -d '\r' <"$text" >"$scratch/lines"
# The manual page's header, .TH NAME SECTION DATE "SOURCE" ...: the name and
# the source (the version) stand in the text's header and footer.
title=$(sed -n 's/^\.TH \([^ ]*\) .*/\1/p' "$man_page")
source=$(sed -n 's/^\.TH [^"]*"\([^"]*\)".*/\1/p' "$man_page")
grep -q "^$title(" "$scratch/lines" || fail "README.txt does not begin with the manual page's title, $title"
grep -qF "$source" "$scratch/lines" || fail "README.txt does not name $source"
while IFS= read -r heading; do
  grep -qxF "$heading" "$scratch/lines" || fail "README.txt has no section $heading"
done < <(sed -n 's/^\.SH *//p' "$man_page" | tr -d '"')
echo "ok: the manual page's title, $source and its sections: $(sed -n 's/^\.SH *//p' "$man_page" | tr -d '"' | paste -sd, -)"
