# shellcheck shell=bash
# Sourced, after wait-until.sh, for scripts that run a virtual X display
# beside other servers of their own, where xvfb-run's one command
# (scripts/lib/with-xvfb.sh) does not fit:
#   $xvfb_screen   the screen of every virtual display: larger than the window
#   start_xvfb LOG starts Xvfb on a display that it picks itself
#                  (-displayfd), waits until it names the display, and sets
#                  xvfb_pid and DISPLAY (exported). Its messages go to LOG;
#                  fails, showing them, if it does not start.
xvfb_screen=1280x1024x24
start_xvfb() {
  local log=$1 named
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -noreset -nolisten tcp 3>"$named" >"$log" 2>&1 &
  # shellcheck disable=SC2034 # for the scripts that source this
  xvfb_pid=$!
  if ! wait_until 15 "Xvfb to name its display" test -s "$named"; then
    echo "Xvfb did not start:" >&2
    cat "$log" >&2
    rm -f "$named"
    return 1
  fi
  DISPLAY=":$(head -n 1 "$named")"
  export DISPLAY
  rm -f "$named"
}
