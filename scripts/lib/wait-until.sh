# shellcheck shell=bash
# The tests' one bounded wait in shell, sourced by the desktop and Wine scripts:
#   wait_until SECONDS WHAT COMMAND [ARG...]
# runs COMMAND every 0.1 s until it succeeds; after SECONDS it says what it
# gave up on, on standard error, and returns 1. Display servers, Wine and a
# loaded machine decide how long things take, so nothing waits a fixed time.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "gave up after ${seconds} s waiting for: $what" >&2
      return 1
    fi
    sleep 0.1
  done
}
