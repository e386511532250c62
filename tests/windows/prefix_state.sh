# shellcheck shell=bash
# What the installer tests read of the Wine prefix ($WINEPREFIX), sourced by
# them: drive C's files and folders and the registry as they stand, to
# compare before and after an install or an uninstall.
#   drive_c_listing               every file and folder of drive C, sorted
#   listed_path WINDOWS_PATH      that path as drive_c_listing names it
#   unix_path WINDOWS_PATH        that path on this machine
#   windows_folder NAME           a Windows environment folder (%NAME%)
#   export_registry FILE_PREFIX   HKLM\Software and HKCU\Software exported
#   registry_changes OLD NEW      the differences of two exports; fails if any
#   snapshot FILE_PREFIX          drive C's listing and both exports, into
#                                 FILE_PREFIX, FILE_PREFIX.HKLM.reg, ...HKCU.reg
#   unchanged_since OLD NEW WHAT  takes snapshot NEW and fails, saying WHAT
#                                 changed, unless it is the same as OLD
# The sourcing script defines fail MESSAGE, which must not return.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait-until.sh"

unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

drive_c=$(realpath "$WINEPREFIX/drive_c")
# A Windows path as a path in drive C's listing below (Wine names drive C's
# folders through its dosdevices link).
listed_path() { realpath -m "$(unix_path "$1")" | sed "s|^$drive_c|.|"; }

# Every file and folder of the prefix's drive C, less the temporary folders
# where Wine and an uninstaller's copy of itself come and go, and less the
# system's own folder.
drive_c_listing() {
  (cd "$drive_c" && find . -path '*/Temp' -prune -o -path ./windows -prune -o -print) | sort
}

# The changes between two exports of a registry tree (reg writes UTF-16),
# less Wine's volatile copy of the system parameters, which comes and goes
# with the Wine server, and less the empty keys of Windows Installer's own
# registry, which its first install makes in a new prefix and leaves, as
# Windows has them from the start.
registry_changes() {
  local exported
  for exported in "$1" "$2"; do
    iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' |
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
        /^\[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters/ { next }
        /^\[HKEY_LOCAL_MACHINE\\Software\\(Classes|Microsoft\\Windows\\CurrentVersion)\\Installer[]\\][^\n]*$/ { next }
        { print }' >"$exported.txt"
  done
  diff "$1.txt" "$2.txt"
}

# Both registry trees that an installer writes to, as reg exports them, into
# FILE_PREFIX.HKLM.reg and FILE_PREFIX.HKCU.reg. An export has been seen to
# fail once while the Wine server was busy; it is tried again for a while
# before the test gives up.
export_root() { # file root
  wine reg export "$2\\Software" "$(wine winepath -w "$1.$2.reg" 2>/dev/null | tr -d '\r')" /y \
    >/dev/null 2>&1
}
export_registry() {
  local root
  for root in HKLM HKCU; do
    wait_until 30 "reg to export $root\\Software" export_root "$1" "$root" ||
      fail "reg cannot export $root\\Software"
  done
}

snapshot() {
  drive_c_listing >"$1"
  export_registry "$1"
}
unchanged_since() { # old new what
  snapshot "$2"
  diff -u "$1" "$2" || fail "$3 changed drive C as above"
  local root
  for root in HKLM HKCU; do
    registry_changes "$1.$root.reg" "$2.$root.reg" || fail "$3 changed $root\\Software as above"
  done
}
