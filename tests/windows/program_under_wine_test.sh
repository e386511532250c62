#!/usr/bin/env bash
# The shipped numerant.exe under Wine, as only a reader outside the program
# sees it; what the window does with keys and answers, the in-process suites
# (window_tests, keyboard_flow_tests, random_run_tests) check on this port.
# Here: the program starts with arguments it has no use for; at each focus a
# screen reader reads, through MSAA from another process, the answer field by
# the question (at the focus event itself too, where a screen reader speaks
# it: the question on screen, never the one asked before Next), the category
# list by the name the program gives it (with its role, its focused state and
# its entries as the system's own object for a list box reads them), and the
# control that takes the focus after a verdict with that verdict, as the
# window shows it, for its description, which no control keeps once a new
# question is asked; Alt+F4 ends the program with exit code 0; and the
# loader bound the common controls that the manifest asks for. Keys are real
# X input (xdotool). What the window shows is read through the system's
# window calls by window_texts.exe, what a screen reader reads by
# focused_accessible.exe, which also listens for the focus events all along,
# both in the same Wine.
#   program_under_wine_test.sh NUMERANT_EXE WINDOW_TEXTS_EXE FOCUSED_ACCESSIBLE_EXE SCREENSHOT_DIR
# Needs WINEPREFIX (a prepared prefix) and DISPLAY (Xvfb, no window manager).
set -euo pipefail

usage="usage: program_under_wine_test.sh NUMERANT_EXE WINDOW_TEXTS_EXE FOCUSED_ACCESSIBLE_EXE SCREENSHOT_DIR"
exe=${1:?$usage}
window_texts=${2:?$usage}
focused_accessible=${3:?$usage}
screenshots=${4:?$usage}
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/lib/wait-until.sh
source "$here/../../scripts/lib/wait-until.sh"
fact() { awk -F '\t' -v name="$1" '$1 == name { print $2 }' "$here/../support/window_facts.tsv"; }
title=$(fact title)
question_pattern=$(grep -v '^#' "$here/../support/question_pattern.txt" | head -n 1)
# MSAA roles: an editable text is 42; a push button is 43 and a list 33 on
# Windows, and Wine's standard proxy reports both as 10, a client area.
role_text='^42$'
role_button='^(43|10)$'
role_list='^(33|10)$'
list_name=$(fact list_name)
# The MSAA state of the focused control.
state_focused=4
window=$(mktemp)
focus=$(mktemp)
focus_events=$(mktemp)
program=
watcher=
clean_up() {
  rm -f "$window" "$focus" "$focus_events"
  local pid
  for pid in $program $watcher; do kill "$pid" 2>/dev/null || true; done
}
trap clean_up EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "The window showed (class, enabled, focused, left, top, width, height, text):" >&2
  cat "$window" >&2
  echo "A screen reader read of the focused control (name, role, description, state; entries):" >&2
  cat "$focus" >&2
  echo "A screen reader read at each focus event (class, name, role, description, state):" >&2
  heard_events >&2
  import -window root "$screenshots/program-under-wine-failure.png" 2>/dev/null || true
  exit 1
}

# The window's controls, one a line, and the focused control as a screen
# reader reads it; fails while the window is not shown or nothing has the focus.
read_window() {
  wine "$window_texts" "$title" 2>/dev/null | tr -d '\r' >"$window" &&
    wine "$focused_accessible" "$title" 2>/dev/null | tr -d '\r' >"$focus"
}
# The same, with the focused list's entries, one a line after it: each
# entry's name, role and state as the program answers them, then as the
# system's own object for a list box answers them.
read_window_and_entries() {
  wine "$window_texts" "$title" 2>/dev/null | tr -d '\r' >"$window" &&
    wine "$focused_accessible" "$title" entries 2>/dev/null | tr -d '\r' >"$focus"
}

# A field of the first control of a class whose text matches a pattern.
control_field() { # class text-pattern column
  awk -F'\t' -v class="$1" -v pattern="$2" -v column="$3" \
    '$1 == class && $8 ~ pattern { print $column; exit }' "$window"
}
question() { control_field Static '\\(base ' 8; }
# The verdict: the one static text that is not the question.
result() { awk -F'\t' '$1 == "Static" && $8 !~ /\(base / { print $8; exit }' "$window"; }
answer_focused() { [ "$(control_field Edit '' 3)" = 1 ]; }
button_focused() { [ "$(control_field Button "^$1\$" 3)" = 1 ]; }
button_enabled() { [ "$(control_field Button "^$1\$" 2)" = 1 ]; }
list_focused() { [ "$(control_field ListBox '' 3)" = 1 ]; }

# A field of a control as a screen reader reads it (name, role, description,
# state), by default the focused one. Read with cut, as read would merge
# empty tab-separated fields.
focus_field() { # column [read]
  cut -f"$1" <<<"${2-$(head -n 1 "$focus")}"
}
say_read() {
  echo "   a screen reader reads: name \"$(focus_field 1)\", role $(focus_field 2), description \"$(focus_field 3)\", state $(focus_field 4)"
}
# A control as a screen reader reads it, by default the focused one: exactly
# this name and description, a role matching the pattern, and the focused state.
reads() { # name role-pattern description [read]
  local read=${4-$(head -n 1 "$focus")}
  [ -n "$read" ] && [ "$(focus_field 1 "$read")" = "$1" ] &&
    [[ "$(focus_field 2 "$read")" =~ $2 ]] && [ "$(focus_field 3 "$read")" = "$3" ] &&
    [[ "$(focus_field 4 "$read")" =~ ^[0-9]+$ ]] && (($(focus_field 4 "$read") & state_focused))
}

# The focus events heard so far, after the line that says the reader listens.
heard_events() { tr -d '\r' <"$focus_events" | tail -n +2; }
listening() { [ "$(head -n 1 "$focus_events" | tr -d '\r')" = watching ]; }
# The answer field's focus events after the first N heard, without the class.
field_events_after() { heard_events | awk -F'\t' -v n="$1" 'NR > n && $1 == "Edit"' | cut -f2-; }
field_event_after() { [ -n "$(field_events_after "$1")" ]; }
# At each focus event on the field after the first N heard, a screen reader
# heard the question on screen (the window as last read), and never the one
# asked before: a program that names the field by the new question only a
# moment after its focus passes a poll, and is heard asking the old one.
heard_at_focus() { # events-before question-before
  local asked read events=0
  asked=$(question)
  wait_until 20 "a focus event on the field" field_event_after "$1" ||
    fail "no focus event on the field reached a screen reader (waited 20 s)"
  while IFS= read -r read; do
    if [ -n "$2" ] && [ "$(focus_field 1 "$read")" = "$2" ] && [ "$2" != "$asked" ]; then
      fail "at its focus the field was read by the previous question \"$2\", not \"$asked\""
    fi
    reads "$asked" "$role_text" "" "$read" ||
      fail "at its focus the field was read as \"$(focus_field 1 "$read")\", role $(focus_field 2 "$read"), state $(focus_field 4 "$read"), where the window asks \"$asked\""
    events=$((events + 1))
  done < <(field_events_after "$1")
  echo "ok: at each of the field's focus events ($events) a screen reader heard the question on screen${2:+, not the one before}"
  if [ "$2" = "$asked" ]; then
    echo "   (the draw asked the same question again: nothing to tell apart)"
  fi
}
# Every entry read, and each read from the program as from the system's own
# object: a name given to the list alone leaves the entries to the list box.
entries_native() {
  awk -F'\t' 'NR > 1 { entries++; if ($1 != $4 || $2 != $5 || $3 != $6) differs++ }
    END { exit !(entries > 0 && !differs) }' "$focus"
}

# What a screen reader reads at each focus; each reads the window first.
field_reads_question() {
  read_window && answer_focused && [[ "$(question)" =~ $question_pattern ]] &&
    [ -z "$(result)" ] && reads "$(question)" "$role_text" ""
}
list_reads_name_and_entries() {
  read_window_and_entries && list_focused && [ -z "$(result)" ] &&
    reads "$list_name" "$role_list" "" && entries_native
}
next_reads_verdict() {
  read_window && button_focused Next && [ -n "$(result)" ] &&
    reads Next "$role_button" "$(result)"
}
next_reads_no_verdict() {
  read_window && button_focused Next && [ -z "$(result)" ] && reads Next "$role_button" ""
}
list_reads_verdict() {
  read_window && list_focused && [ -n "$(result)" ] && reads "$list_name" "$role_list" "$(result)"
}
# Every control's description, as a screen reader would read each when it
# takes the focus: the verdict on the control that carries it while it is
# shown, and on none once a new question is asked.
read_every_control() {
  wine "$focused_accessible" "$title" every 2>/dev/null | tr -d '\r' >"$focus"
}
list_described_by_verdict() {
  read_window && [ -n "$(result)" ] && read_every_control &&
    awk -F'\t' -v verdict="$(result)" '$1 == "ListBox" && $3 == verdict { found = 1 }
      END { exit !found }' "$focus"
}
no_control_described() {
  read_window && answer_focused && [ -z "$(result)" ] && read_every_control &&
    awk -F'\t' '$3 != "" { described++ } END { exit !(NR > 0 && !described) }' "$focus"
}
none_focused() { read_window && button_focused None; }
next_focused() { read_window && button_focused Next; }
next_enabled() { read_window && button_enabled Next; }
next_disabled() { read_window && ! button_enabled Next; }
field_focused() { read_window && answer_focused; }

expect() { # seconds description condition
  wait_until "$1" "$2" "$3" || fail "$2 (waited $1 s)"
  echo "ok: $2"
}

# Listening before the program starts, as a screen reader already runs.
wine "$focused_accessible" "$title" events >"$focus_events" 2>/dev/null &
watcher=$!
expect 30 "a screen reader listening for focus events" listening

echo "Starting $exe under Wine ($(wine --version)), with arguments it has no use for"
# Wine's loader reports there a manifest dependency that it cannot bind.
loader_log="$screenshots/program-under-wine-loader.log"
WINEDEBUG=fixme+actctx wine "$exe" --no-such-option "two words" "/?" -- 2>"$loader_log" &
program=$!

expect 60 "the window opens on a question, the focused field read by it" field_reads_question
say_read
heard_at_focus 0 ""

# Without a window manager the X keyboard focus follows the pointer; a click
# on the question, which takes no focus itself, brings it to the window.
x=$(control_field Static '\\(base ' 4) y=$(control_field Static '\\(base ' 5)
w=$(control_field Static '\\(base ' 6) h=$(control_field Static '\\(base ' 7)
[ -n "$x" ] || fail "no question to click"
# xdotool's --sync waits for the pointer to move, 15 s in vain when an earlier
# test left it on that spot: a step beside it first makes sure it moves.
xdotool mousemove $((x + w / 2 + 1)) $((y + h / 2)) mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1

# The list comes first in the Tab order, before None, All and Defaults.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
expect 20 "the list read as \"$list_name\", a focused list, its entries as the list box's own" \
  list_reads_name_and_entries
say_read
echo "   its $(($(wc -l <"$focus") - 1)) entries; the first: $(sed -n 2p "$focus" | cut -f1-3 | tr '\t' ' ')"
xdotool key Tab Tab Tab Tab
expect 20 "back on the field, read by the question" field_reads_question

# 0 is a digit of every base and no question's answer (the numbers start
# at 1): a wrong answer, whose verdict the focus carries to Next.
xdotool type 0
xdotool key Return
expect 20 "after a verdict, Next read with the verdict shown as its description" next_reads_verdict
say_read
asked=$(question) heard=$(heard_events | wc -l)
xdotool key Return
expect 20 "Next asks again: the field read by the new question" field_reads_question
say_read
heard_at_focus "$heard" "$asked"
xdotool key Tab
expect 20 "Next read without the last verdict" next_reads_no_verdict
say_read
xdotool key shift+Tab
expect 20 "back on the field" field_focused

# With no category checked the verdict goes to the list, to be read there.
xdotool key shift+Tab
expect 20 "None focused" none_focused
xdotool key space
expect 20 "None leaves Next disabled" next_disabled
xdotool key Tab
expect 20 "back on the field" field_focused
xdotool type 0
xdotool key Return
expect 20 "with no category checked, the list read with the verdict shown as its description" \
  list_reads_verdict
say_read
import -window root "$screenshots/program-under-wine-judged.png"
expect 20 "every control read: the list alone described, by the verdict" list_described_by_verdict

# A category checked on the list (Down brings its cursor to an entry), then
# Next, past the three buttons, the disabled field and Enter: a new question,
# and no control keeps the old verdict to be read.
xdotool key Down space
expect 20 "a category checked, Next enabled" next_enabled
xdotool key Tab Tab Tab Tab
expect 20 "Next focused" next_focused
asked=$(question) heard=$(heard_events | wc -l)
xdotool key Return
expect 20 "a new question, the field read by it" field_reads_question
heard_at_focus "$heard" "$asked"
expect 20 "every control read: none described by the last verdict" no_control_described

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
