# shellcheck shell=bash
# Sourced: as_root COMMAND... runs a command as root, directly when this is
# root and through sudo otherwise, and says so plainly where there is no sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "'$*' needs root: run this as root or install sudo." >&2
    return 1
  fi
}
