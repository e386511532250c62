# Sourced: as_root COMMAND... runs a command as root, directly when this is
# root and through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}
