#!/usr/bin/env bash
# The Windows tests' Wine: the one place that says how Wine runs for them.
#   wine-prefix.sh create FOLDER          a fresh prefix in FOLDER
#   wine-prefix.sh remove FOLDER          stops its Wine server and removes it
#   wine-prefix.sh run FOLDER EXE ARG...  EXE under Wine in that prefix (the
#                                         tests' emulator; makes the prefix
#                                         first if there is none, as ctest
#                                         lists the cases before any test runs)
#   wine-prefix.sh with FOLDER COMMAND... COMMAND with that Wine environment
set -euo pipefail

usage="usage: wine-prefix.sh create|remove FOLDER, or run|with FOLDER COMMAND..."
action=${1:?$usage}
export WINEPREFIX=${2:?$usage}
shift 2
# Quiet; no menu entries written into the host's own desktop; no Mono or
# Gecko: nothing here needs .NET or a web engine, and asking for them would
# open a dialog that nobody answers; no crash debugger, which would wait for
# someone too: a crashed program ends at once.
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;winedbg.exe=d;mscoree,mshtml="

make_prefix() {
  echo "Making the Wine prefix $WINEPREFIX"
  wineboot --init
  # wineboot returns before the prefix settles; the server ends with it.
  wineserver --wait
  test -f "$WINEPREFIX/system.reg"
  echo "Wine $(wine --version) prefix ready"
}

case "$action" in
  create)
    if [ -d "$WINEPREFIX" ]; then
      wineserver -k 2>/dev/null || true
      rm -rf "$WINEPREFIX"
    fi
    make_prefix
    ;;
  remove)
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    echo "Removed $WINEPREFIX"
    ;;
  run)
    [ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      make_prefix >&2
    fi
    # The C runtime writes a line's end as CR LF; ctest reads the case names
    # from this output, and the host's tools read lines that end in LF.
    wine "$@" | tr -d '\r'
    ;;
  with)
    [ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
    exec "$@"
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
