#!/usr/bin/env bash
# The users' text in the Windows zip: the zip holds the program, README.txt
# and LICENSE.txt and nothing else, LICENSE.txt is the project's LICENSE,
# and README.txt is the manual page as plain text that any Notepad shows:
# printable ASCII alone, no overstrike or terminal escapes, every line ending
# in CR LF, with every section heading of the manual page and its header's
# title, and the licence that LICENSE names with its copyright line.
#   user_text_test.sh ZIP MAN_PAGE LICENSE
set -euo pipefail

usage="usage: user_text_test.sh ZIP MAN_PAGE LICENSE"
zip=${1:?$usage}
man_page=${2:?$usage}
licence=${3:?$usage}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/fail.sh
source "$(dirname "$0")/../support/fail.sh"

folder=$(basename "$zip" .zip)
unzip -Z1 "$zip" >"$scratch/members"
printf '%s\n' "$folder/" "$folder/LICENSE.txt" "$folder/README.txt" "$folder/numerant.exe" >"$scratch/expected"
diff "$scratch/expected" "$scratch/members" || fail "the zip holds other files than these"
echo "ok: the zip holds numerant.exe, README.txt and LICENSE.txt"
unzip -p "$zip" "$folder/LICENSE.txt" | cmp - "$licence" || fail "LICENSE.txt is not $licence"
echo "ok: LICENSE.txt is $licence"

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

# LICENSE's first line is the licence's name and a line "Copyright (c) YEAR
# HOLDERS" follows. The page writes the noun as British English does and may
# leave out "(c)"; its text is filled and justified, so words are matched
# across line ends and runs of spaces.
name=$(head -n 1 "$licence")
holders=$(sed -n 's/^Copyright (c) //p' "$licence")
[[ $name == *" License" ]] || fail "the first line of $licence, $name, names no licence"
[ -n "$holders" ] || fail "$licence has no line \"Copyright (c) YEAR HOLDERS\""
as_pattern() {
  sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$1"
}
words=$(tr -s '[:space:]' ' ' <"$scratch/lines")
grep -qE "$(as_pattern "${name% License}") [Ll]icen[cs]e" <<<"$words" || fail "README.txt does not name the $name"
grep -qE "Copyright (\(c\) )?$(as_pattern "$holders")" <<<"$words" ||
  fail "README.txt does not hold LICENSE's copyright line, Copyright (c) $holders"
echo "ok: the $name and the copyright of $holders"
