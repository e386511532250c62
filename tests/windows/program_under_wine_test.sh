#!/usr/bin/env bash
# Starts the shipped numerant.exe under Wine and plays a round with real X
# input (xdotool): the first question is a default one, the answer field
# takes only the target base's digits, Return judges (small letters like
# capitals), a wrong answer is told the right one, Next asks again, Alt+F4
# ends the program with exit code 0, and the loader found the common controls
# that the manifest asks for. What the window shows is read through
# the system's window calls by window_texts.exe, running in the same Wine.
#   program_under_wine_test.sh NUMERANT_EXE WINDOW_TEXTS_EXE SCREENSHOT_DIR
# Needs WINEPREFIX (a prepared prefix) and DISPLAY (Xvfb, no window manager).
set -euo pipefail

exe=${1:?usage: program_under_wine_test.sh NUMERANT_EXE WINDOW_TEXTS_EXE SCREENSHOT_DIR}
window_texts=${2:?}
screenshots=${3:?}
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/wait_until.sh"
title=Numerant
question_pattern=$(grep -v '^#' "$here/../support/question_pattern.txt" | head -n 1)
window=$(mktemp)
program=
trap 'rm -f "$window"; [ -z "$program" ] || kill "$program" 2>/dev/null || true' EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "The window showed (class, enabled, focused, left, top, width, height, text):" >&2
  cat "$window" >&2
  import -window root "$screenshots/program-under-wine-failure.png" 2>/dev/null || true
  exit 1
}

# The window's controls, one a line; fails while the window is not shown.
read_window() {
  wine "$window_texts" "$title" 2>/dev/null | tr -d '\r' >"$window"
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

window_shows() { read_window && "$@"; }
# Reads the window until the condition holds, for at most the given seconds.
wait_window() { # seconds description command...
  wait_until "$1" "$2" window_shows "${@:3}" || fail "$2 (waited $1 s)"
  echo "ok: $2"
}

# The verdict that the keyboard round's table gives a right or a wrong answer.
verdict_for() { # right|wrong answer
  awk -F'\t' -v answer="$1" '!/^#/ && $2 == answer { print $3; exit }' \
    "$here/../support/keyboard_round.tsv" | sed "s/{answer}/$2/"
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

echo "Starting $exe under Wine ($(wine --version))"
# Wine's loader reports there a manifest dependency that it cannot bind.
loader_log="$screenshots/program-under-wine-loader.log"
WINEDEBUG=fixme+actctx wine "$exe" 2>"$loader_log" &
program=$!

wait_window 60 "the window shows a question with the answer field focused" \
  eval '[[ "$(question)" =~ $question_pattern ]] && answer_focused && answer_enabled'
[[ "$(question)" =~ $question_pattern ]]
shown=${BASH_REMATCH[1]} from=${BASH_REMATCH[2]} to=${BASH_REMATCH[3]}
echo "first question: $(question)"
case "$from->$to" in
  "10->16" | "16->10") ;;
  *) fail "the first question \"$(question)\" is not of the default categories 10->16, 16->10" ;;
esac
if [ "$from" = 16 ]; then number=$((16#$shown)); else number=$((10#$shown)); fi
[ "$number" -ge 1 ] && [ "$number" -le 255 ] || fail "the number $shown is outside 1..255"
button_enabled Enter && fail "Enter is enabled before anything was typed"
[ -z "$(result)" ] || fail "a verdict \"$(result)\" before any answer"

# Without a window manager the X keyboard focus follows the pointer; a click
# on the question, which takes no focus itself, brings it to the window. The
# answer field must already hold the window's own focus.
click Static '\\(base '
expected=$(to_base "$number" "$to")
typed=$(typed_with_strangers "$expected" "$to")
filtered=$(printf '%s' "$expected" | tr 'A-Z' 'a-z')
xdotool type --delay 80 "$typed"
wait_window 20 "typing \"$typed\" leaves only the base-$to digits \"$filtered\"" \
  eval '[ "$(answer)" = "$filtered" ] && button_enabled Enter'
import -window root "$screenshots/program-under-wine-typed.png"

xdotool key Return
wait_window 20 "Return judges \"$filtered\" for $expected correct and closes the answer" \
  eval '[ "$(result)" = "$(verdict_for right "$expected")" ] && ! answer_enabled && ! button_enabled Enter'
import -window root "$screenshots/program-under-wine-judged.png"

click Button '^Next$'
wait_window 20 "Next asks again with an empty, focused answer field and no verdict" \
  eval '[[ "$(question)" =~ $question_pattern ]] && [ -z "$(answer)" ] && answer_enabled && answer_focused && [ -z "$(result)" ]'
[[ "$(question)" =~ $question_pattern ]]
shown=${BASH_REMATCH[1]} from=${BASH_REMATCH[2]} to=${BASH_REMATCH[3]}
if [ "$from" = 16 ]; then number=$((16#$shown)); else number=$((10#$shown)); fi
expected=$(to_base "$number" "$to")
# One more than the answer is a wrong answer of the same base.
wrong=$(to_base $((number + 1)) "$to")
xdotool type --delay 80 "$wrong"
wait_window 20 "typed the wrong answer $wrong" eval '[ "$(answer)" = "$wrong" ]'
xdotool key Return
wait_window 20 "a wrong answer is told the right one, $expected" \
  eval '[ "$(result)" = "$(verdict_for wrong "$expected")" ]'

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
