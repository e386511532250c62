# Starts a headless Wayland compositor, sourced by the desktop tests and the
# start-up bench:
#   start_wayland_compositor mutter|weston SOCKET LOG
# starts it in the background on SOCKET under $XDG_RUNTIME_DIR, with one
# 1280 x 800 output, its messages in LOG, and sets compositor_pid; returns
# once the socket is there, or stops it and returns 1 if the socket did not
# come. mutter needs a session bus. Needs wait_until.sh.
start_wayland_compositor() {
  local name=$1 socket=$2 log=$3
  case "$name" in
    mutter)
      mutter --headless --wayland --no-x11 --wayland-display="$socket" \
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
}
