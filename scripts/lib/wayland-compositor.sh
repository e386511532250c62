# shellcheck shell=bash
# Starts a headless Wayland compositor, sourced by the desktop tests and the
# start-up bench:
#   start_wayland_compositor mutter|mutter-xwayland|weston SOCKET LOG
# starts it in the background on SOCKET under $XDG_RUNTIME_DIR, with one
# 1280 x 800 output, its messages in LOG, and sets compositor_pid; returns
# once the socket is there, or stops it and returns 1 if the socket did not
# come. mutter needs a session bus. mutter-xwayland is mutter with the X
# server for X11 programs that GNOME's session has (Xwayland); it also sets
# compositor_x_display to that server's display and compositor_x_authority
# to the file of its key. Needs wait-until.sh.
start_wayland_compositor() {
  local name=$1 socket=$2 log=$3
  case "$name" in
    mutter)
      mutter --headless --wayland --no-x11 --wayland-display="$socket" \
        --virtual-monitor 1280x800 >"$log" 2>&1 &
      ;;
    mutter-xwayland)
      mutter --headless --wayland --wayland-display="$socket" \
        --virtual-monitor 1280x800 >"$log" 2>&1 &
      ;;
    weston)
      weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=800 \
        --idle-time=0 >"$log" 2>&1 &
      ;;
    *)
      echo "Unknown Wayland compositor: $name" >&2
      return 2
      ;;
  esac
  compositor_pid=$!
  if ! wait_until 15 "$name to open its socket" test -S "$XDG_RUNTIME_DIR/$socket"; then
    kill "$compositor_pid" 2>/dev/null || true
    return 1
  fi
  if [ "$name" = mutter-xwayland ]; then
    # mutter chooses a free display and says which: "Using public X11 display :1, ..."
    if ! wait_until 15 "mutter to name its X display" \
        grep -q "Using public X11 display :[0-9]*," "$log"; then
      kill "$compositor_pid" 2>/dev/null || true
      return 1
    fi
    compositor_x_display=$(grep -o "Using public X11 display :[0-9]*" "$log" | head -n 1)
    compositor_x_display=${compositor_x_display##* }
    # Xwayland admits only the holders of the key that mutter writes there.
    compositor_x_authority=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
    if [ -z "$compositor_x_authority" ]; then
      echo "mutter wrote no key for its X display in $XDG_RUNTIME_DIR" >&2
      kill "$compositor_pid" 2>/dev/null || true
      return 1
    fi
  fi
}
