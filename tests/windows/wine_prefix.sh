#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows tests, or stops its Wine server
# and removes it:  wine_prefix.sh create|remove FOLDER
set -euo pipefail

action=${1:?usage: wine_prefix.sh create|remove FOLDER}
export WINEPREFIX=${2:?usage: wine_prefix.sh create|remove FOLDER}
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

case "$action" in
  create)
    if [ -d "$WINEPREFIX" ]; then
      wineserver -k 2>/dev/null || true
      rm -rf "$WINEPREFIX"
    fi
    echo "Making the Wine prefix $WINEPREFIX"
    # No Mono or Gecko: nothing here needs .NET or a web engine, and asking
    # for them would open a dialog that nobody answers.
    wineboot --init
    # wineboot returns before the prefix settles; the server ends with it.
    wineserver --wait
    test -f "$WINEPREFIX/system.reg"
    echo "Wine $(wine --version) prefix ready"
    ;;
  remove)
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    echo "Removed $WINEPREFIX"
    ;;
  *)
    echo "usage: wine_prefix.sh create|remove FOLDER" >&2
    exit 2
    ;;
esac
