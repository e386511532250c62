#!/usr/bin/env bash
# Starts the shipped numerant.exe under Wine and plays the keyboard tests'
# rounds (tests/support/keyboard_round.tsv) with real X input (xdotool): the
# first question is a default one, the answer field takes only the target
# base's digits, Return judges (small letters like capitals), the focus goes
# on to Next, where Return or Space asks again, a wrong answer is told the
# right one, and with no category checked the focus goes to the list, each
# control carrying the verdict for a screen reader; the list, reached with
# Shift+Tab, is read by the name the program gives it, and each of its entries
# as the system's own object for a list box reads it; Alt+F4 ends the program with
# exit code 0, and the loader found the common controls that the manifest
# asks for. What the window shows is read through the system's window calls
# by window_texts.exe, and at every step what a screen reader reads of the
# focused control (MSAA name, role, description and state, and a list's
# entries) by focused_accessible.exe,
# both running in the same Wine as other processes.
#   program_under_wine_test.sh NUMERANT_EXE WINDOW_TEXTS_EXE FOCUSED_ACCESSIBLE_EXE SCREENSHOT_DIR
# Needs WINEPREFIX (a prepared prefix) and DISPLAY (Xvfb, no window manager).
set -euo pipefail

usage="usage: program_under_wine_test.sh NUMERANT_EXE WINDOW_TEXTS_EXE FOCUSED_ACCESSIBLE_EXE SCREENSHOT_DIR"
exe=${1:?$usage}
window_texts=${2:?$usage}
focused_accessible=${3:?$usage}
screenshots=${4:?$usage}
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/wait_until.sh"
title=Numerant
question_pattern=$(grep -v '^#' "$here/../support/question_pattern.txt" | head -n 1)
# MSAA roles: an editable text is 42; a push button is 43 and a list 33 on
# Windows, and Wine's standard proxy reports both as 10, a client area.
role_text=42
role_button='^(43|10)$'
role_list='^(33|10)$'
# What the list is called, as no text on screen names it.
list_name=Categories
# The MSAA state of the focused control.
state_focused=4
window=$(mktemp)
focus=$(mktemp)
program=
trap 'rm -f "$window" "$focus"; [ -z "$program" ] || kill "$program" 2>/dev/null || true' EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "The window showed (class, enabled, focused, left, top, width, height, text):" >&2
  cat "$window" >&2
  echo "A screen reader read of the focused control (name, role, description, state; entries):" >&2
  cat "$focus" >&2
  import -window root "$screenshots/program-under-wine-failure.png" 2>/dev/null || true
  exit 1
}

# The window's controls, one a line, and the focused control as a screen
# reader reads it; fails while the window is not shown or nothing has the focus.
read_window() {
  wine "$window_texts" "$title" 2>/dev/null | tr -d '\r' >"$window" &&
    wine "$focused_accessible" "$title" 2>/dev/null | tr -d '\r' >"$focus"
}

# A field of the first control of a class whose text matches a pattern.
control_field() { # class text-pattern column
  awk -F'\t' -v class="$1" -v pattern="$2" -v column="$3" \
    '$1 == class && $8 ~ pattern { print $column; exit }' "$window"
}
question() { control_field Static '\\(base ' 8; }
result() { awk -F'\t' '$1 == "Static" && $8 !~ /\(base / { print $8; exit }' "$window"; }
answer() { control_field Edit '' 8; }
answer_enabled() { [ "$(control_field Edit '' 2)" = 1 ]; }
answer_focused() { [ "$(control_field Edit '' 3)" = 1 ]; }
button_enabled() { [ "$(control_field Button "^$1\$" 2)" = 1 ]; }
button_focused() { [ "$(control_field Button "^$1\$" 3)" = 1 ]; }
list_focused() { [ "$(control_field ListBox '' 3)" = 1 ]; }

# A field of the focused control as a screen reader reads it, from the first
# line. Read with cut, as read would merge empty tab-separated fields.
focus_field() { head -n 1 "$focus" | cut -f"$1"; }

# The focused control as a screen reader reads it: exactly this name and
# description, and a role matching the pattern.
reads() { # name role-pattern description
  [ -s "$focus" ] && [ "$(focus_field 1)" = "$1" ] &&
    [[ "$(focus_field 2)" =~ $2 ]] && [ "$(focus_field 3)" = "$3" ]
}
say_read() {
  echo "   a screen reader reads: name \"$(focus_field 1)\", role $(focus_field 2), description \"$(focus_field 3)\", state $(focus_field 4)"
}

# Whether an MSAA state, as read, has the given bit.
state_has() { # state bit
  [[ "$1" =~ ^[0-9]+$ ]] && (($1 & $2))
}

# The focused list and its entries, one a line after it: each entry's name,
# role and state as the program answers them, then as the system's own object
# for a list box answers them.
read_entries() {
  wine "$focused_accessible" "$title" entries 2>/dev/null | tr -d '\r' >"$focus"
}
# Every entry read, and each read from the program as from the system's own
# object: a name given to the list alone leaves the entries to the list box.
entries_native() {
  awk -F'\t' 'NR > 1 { entries++; if ($1 != $4 || $2 != $5 || $3 != $6) differs++ }
    END { exit !(entries > 0 && !differs) }' "$focus"
}

window_shows() { read_window && "$@"; }

# Reads the window until the condition holds, for at most the given seconds.
wait_until_shown() { # seconds description command...
  wait_until "$1" "$2" window_shows "${@:3}" || fail "$2 (waited $1 s)"
  echo "ok: $2"
}

click() { # control class, text pattern
  local x y w h
  x=$(control_field "$1" "$2" 4) y=$(control_field "$1" "$2" 5)
  w=$(control_field "$1" "$2" 6) h=$(control_field "$1" "$2" 7)
  [ -n "$x" ] || fail "no $1 control matching $2 to click"
  xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}

to_base() { # number base: the number written in 10 or 16
  if [ "$2" = 16 ]; then printf '%X' "$1"; else printf '%d' "$1"; fi
}

# Digits of the target base typed in small letters where it has letters,
# with characters that are no digit of it before, among and after them.
typed_with_strangers() { # answer base
  local small
  small=$(printf '%s' "$1" | tr 'A-Z' 'a-z')
  if [ "$2" = 16 ]; then
    printf 'xg%s.z' "$(printf '%s' "$small" | sed 's/./&-/')"
  else
    printf 'a%s.f' "$(printf '%s' "$small" | sed 's/./&-/')"
  fi
}

# The question on screen as number, from and to; the answer it expects.
take_question() {
  [[ "$(question)" =~ $question_pattern ]] || fail "no question on screen"
  shown=${BASH_REMATCH[1]} from=${BASH_REMATCH[2]} to=${BASH_REMATCH[3]}
  if [ "$from" = 16 ]; then number=$((16#$shown)); else number=$((10#$shown)); fi
  expected=$(to_base "$number" "$to")
}

# A new question: the field enabled, empty and focused, named by the
# question for a screen reader, no verdict anywhere.
asking() { # what brought it
  wait_until_shown 20 "$1 asks a question, with an empty, focused answer field and no verdict" \
    eval '[[ "$(question)" =~ $question_pattern ]] && [ -z "$(answer)" ] && answer_enabled && answer_focused && [ -z "$(result)" ] && reads "$(question)" "^$role_text\$" ""'
  say_read
}

# The verdict shown, the field and Enter disabled, and the focus on the
# control that carries the verdict to a screen reader under its own name.
judged() { # verdict focused-test name role-pattern what
  verdict=$1 focused_test=$2 focused_name=$3 focused_role=$4
  wait_until_shown 20 "the verdict \"$verdict\", carried by the focused $5" \
    eval '[ "$(result)" = "$verdict" ] && ! answer_enabled && ! button_enabled Enter && $focused_test && reads "$focused_name" "$focused_role" "$verdict"'
  say_read
}

echo "Starting $exe under Wine ($(wine --version))"
# Wine's loader reports there a manifest dependency that it cannot bind.
loader_log="$screenshots/program-under-wine-loader.log"
WINEDEBUG=fixme+actctx wine "$exe" 2>"$loader_log" &
program=$!

wait_until_shown 60 "the window shows a question with the answer field focused" \
  eval '[[ "$(question)" =~ $question_pattern ]] && answer_focused && answer_enabled'
asking "the opened window"
take_question
echo "first question: $(question)"
case "$from->$to" in
  "10->16" | "16->10") ;;
  *) fail "the first question \"$(question)\" is not of the default categories 10->16, 16->10" ;;
esac
[ "$number" -ge 1 ] && [ "$number" -le 255 ] || fail "the number $shown is outside 1..255"
button_enabled Enter && fail "Enter is enabled before anything was typed"

# Without a window manager the X keyboard focus follows the pointer; a click
# on the question, which takes no focus itself, brings it to the window. The
# answer field must already hold the window's own focus. Keys then play the
# rounds of the keyboard tests' shared table.
click Static '\\(base '

# The list, which the program names, read on its own and by its entries: the
# name must leave them as the list box gives them.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
wait_until_shown 20 "Shift+Tab from the field goes to the list, read as \"$list_name\", focused" \
  eval 'list_focused && reads "$list_name" "$role_list" "" && state_has "$(focus_field 4)" $state_focused'
say_read
lists_entries() {
  read_entries && list_focused && reads "$list_name" "$role_list" "" && entries_native
}
wait_until 20 "the list's entries read" lists_entries ||
  fail "the list's entries are not read as the system's own object for a list box reads them"
echo "ok: the list's $(($(wc -l <"$focus") - 1)) entries read as the list box's own (name, role, state; first: $(sed -n 2p "$focus" | cut -f1-3 | tr '\t' ' '))"
xdotool key Tab Tab Tab Tab
wait_until_shown 20 "Tab from the list goes back to the answer field" eval 'answer_focused'
while IFS=$'\t' read -r -u 3 checked kind verdict goes_to then; do
  take_question
  if [ "$checked" = none ]; then
    xdotool key shift+Tab
    wait_until_shown 20 "Shift+Tab from the field goes to None" eval 'button_focused None'
    xdotool key space
    wait_until_shown 20 "None leaves Next disabled" eval '! button_enabled Next'
    xdotool key Tab
    wait_until_shown 20 "Tab goes back to the answer field" eval 'answer_focused'
  fi
  if [ "$kind" = right ]; then
    typed=$(typed_with_strangers "$expected" "$to")
    filtered=$(printf '%s' "$expected" | tr 'A-Z' 'a-z')
  else
    # One more than the answer is a wrong answer of the same base.
    typed=$(to_base $((number + 1)) "$to")
    filtered=$typed
  fi
  xdotool type --delay 80 "$typed"
  wait_until_shown 20 "typing \"$typed\" leaves only the base-$to digits \"$filtered\"" \
    eval '[ "$(answer)" = "$filtered" ] && button_enabled Enter'
  xdotool key Return
  if [ "$goes_to" = next ]; then
    judged "${verdict//\{answer\}/$expected}" "button_focused Next" Next "$role_button" "Next button"
  else
    judged "${verdict//\{answer\}/$expected}" list_focused "$list_name" "$role_list" "category list"
  fi
  [ "$(answer)" = "$filtered" ] || fail "the judged answer \"$filtered\" was not kept"
  if [ "$then" != - ]; then
    xdotool key "$then"
    asking "$then on Next"
    # Tab passes the disabled Enter: Next has left the last verdict behind.
    xdotool key Tab
    wait_until_shown 20 "Tab from the field goes to Next, which carries no verdict any more" \
      eval 'button_focused Next && reads Next "$role_button" ""'
    say_read
    xdotool key shift+Tab
    asking "Shift+Tab back to the field"
  fi
done 3< <(grep -v '^#' "$here/../support/keyboard_round.tsv")
import -window root "$screenshots/program-under-wine-judged.png"

xdotool key alt+F4
program_ended() { ! kill -0 "$program" 2>/dev/null; }
wait_until 30 "the program to end after Alt+F4" program_ended ||
  fail "the program still runs 30 s after Alt+F4"
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "ok: Alt+F4 ended the program with exit code 0"

if grep -i 'could not find dependent assembly' "$loader_log"; then
  fail "the loader could not bind an assembly that the manifest depends on"
fi
echo "ok: the loader bound the manifest's dependencies (common controls 6)"
