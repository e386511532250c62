#!/usr/bin/env bash
# Starts a display server of its own (Xvfb, or mutter or weston headless on
# Wayland) inside a session bus of its own with the accessibility bus, opens
# the program there with the given desktop font, and runs a checker that
# watches the program from outside through AT-SPI. The program's standard
# error is kept in OUTDIR/program.err. Exits with the checker's status.
# x11-mutter is Xvfb with GNOME's compositor as its window manager. With
# NUMERANT_SCREEN_READER=1, Debian's Orca runs in the session from before the
# program starts, its speech written to OUTDIR/speech.log (silent_orca.py).
# mutter-xwayland is headless mutter with Xwayland, as GNOME's Wayland session.
# Usage: desktop_session.sh x11|x11-mutter|mutter|mutter-xwayland|weston PROGRAM FONT OUTDIR CHECKER [ARG...]
# The checker gets the program's process id in NUMERANT_PID. With
# NUMERANT_CHECKER_FIRST=1 the checker starts first: the program is started
# once the checker has made the file NUMERANT_READY_FILE, and its process id
# is then written to the file NUMERANT_PID_FILE.
set -euo pipefail

if [ -z "${NUMERANT_IN_SESSION:-}" ]; then
  NUMERANT_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

server=$1 program=$2 font=$3 outdir=$4
shift 4
mkdir -p "$outdir"

pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_all EXIT

# shellcheck source=scripts/lib/wait-until.sh
source "$(dirname "$0")/../../scripts/lib/wait-until.sh"
# shellcheck source=scripts/lib/wayland-compositor.sh
source "$(dirname "$0")/../../scripts/lib/wayland-compositor.sh"
# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"

export XDG_RUNTIME_DIR="$outdir/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# GTK reads the desktop font from settings.ini on X11 and from GSettings on
# Wayland; both get the same one.
export XDG_CONFIG_HOME="$outdir/config"
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0" "$XDG_CONFIG_HOME/glib-2.0/settings"
printf '[Settings]\ngtk-font-name=%s\n' "$font" >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
printf "[org/gnome/desktop/interface]\nfont-name='%s'\n" "$font" \
  >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
export GSETTINGS_BACKEND=keyfile

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$outdir/at-spi.log" 2>&1 &
pids+=($!)

unset DISPLAY WAYLAND_DISPLAY NO_AT_BRIDGE GDK_BACKEND
socket=numerant-test
case "$server" in
  x11 | x11-mutter)
    start_xvfb "$outdir/server.log"
    pids+=("$xvfb_pid")
    export GDK_BACKEND=x11
    ;;
  mutter | weston)
    start_wayland_compositor "$server" "$socket" "$outdir/server.log"
    pids+=("$compositor_pid")
    export WAYLAND_DISPLAY="$socket" GDK_BACKEND=wayland
    ;;
  mutter-xwayland)
    # As GNOME's own Wayland session: X11 programs have Xwayland, and every
    # program is told of both displays.
    start_wayland_compositor "$server" "$socket" "$outdir/server.log"
    pids+=("$compositor_pid")
    export WAYLAND_DISPLAY="$socket" DISPLAY="$compositor_x_display" \
      XAUTHORITY="$compositor_x_authority" GDK_BACKEND=wayland
    ;;
  *)
    echo "Unknown display server: $server" >&2
    exit 2
    ;;
esac
if [ "$server" = x11-mutter ]; then
  # The window then gets a title bar, and the manager, not the program,
  # moves the input focus. It is ready once it names itself on the root.
  mutter --x11 --replace --sm-disable >"$outdir/window-manager.log" 2>&1 &
  pids+=($!)
  wait_until 15 "mutter to manage the display" \
    sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
fi

if [ -n "${NUMERANT_SCREEN_READER:-}" ]; then
  # Debian's Orca, started before the window opens, as on a desktop where it
  # runs from the login on; what it says goes to OUTDIR/speech.log. It is
  # ready once it has said that it is on.
  touch "$outdir/speech.log"
  /usr/bin/python3 "$(dirname "$0")/silent_orca.py" "$outdir/speech.log" \
    -u "$outdir/orca-settings" --debug-file "$outdir/orca-debug.log" >"$outdir/orca.log" 2>&1 &
  pids+=($!)
  wait_until 60 "Orca to start speaking" test -s "$outdir/speech.log"
fi

if [ -z "${NUMERANT_CHECKER_FIRST:-}" ]; then
  "$program" 2>"$outdir/program.err" &
  program_pid=$!
  pids=("$program_pid" "${pids[@]}")
  NUMERANT_PID=$program_pid "$@"
  exit
fi
NUMERANT_PID_FILE="$outdir/program.pid" NUMERANT_READY_FILE="$outdir/checker.ready" "$@" &
checker_pid=$!
pids+=("$checker_pid")
checker_waits() { [ -e "$outdir/checker.ready" ] || ! kill -0 "$checker_pid" 2>/dev/null; }
wait_until 60 "the checker to be ready for the program" checker_waits
if [ -e "$outdir/checker.ready" ]; then
  "$program" 2>"$outdir/program.err" &
  program_pid=$!
  pids=("$program_pid" "${pids[@]}")
  echo "$program_pid" >"$outdir/program.pid.new"
  mv "$outdir/program.pid.new" "$outdir/program.pid"
fi
wait "$checker_pid"
