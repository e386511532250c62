#!/usr/bin/env bash
# Installs the program silently with its installer into the Wine prefix, once
# for the current user (the default) and once for all users (/AllUsers);
# each time checks the files, the Start-menu shortcut and the entry in Apps &
# features, and that nothing else changed in drive C or in the registry; then
# uninstalls silently with the entry's own command and checks that drive C and
# the registry are as they were before the install.
#   installer_test.sh INSTALLER_EXE
# Needs WINEPREFIX (a prepared prefix). Wine runs every program elevated,
# whatever its manifest asks, so the refusal of /AllUsers to a user who is not
# an administrator cannot be seen here.
set -euo pipefail

installer=${1:?usage: installer_test.sh INSTALLER_EXE}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Numerant'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
source "$(dirname "$0")/prefix_state.sh"

# install_round KIND SWITCH INSTALL_DIR PROGRAMS ROOT OTHER_ROOT
# KIND names the round; SWITCH is the installer's switch besides /S, or empty;
# INSTALL_DIR and PROGRAMS (the Start menu's programs folder) are Windows
# paths; ROOT is where the uninstall entry must be, OTHER_ROOT where not.
install_round() {
  local kind=$1 switch=$2 install_dir=$3 programs=$4 root=$5 other_root=$6
  local key="$root\\$uninstall_key" other_key="$other_root\\$uninstall_key"
  local listed_dir listed_shortcut shortcut
  listed_dir=$(listed_path "$install_dir")
  listed_shortcut=$(listed_path "$programs\\Numerant.lnk")
  shortcut=$drive_c/${listed_shortcut#./}

  echo "== Install for $kind"
  snapshot "$scratch/before"
  wine reg query "$key" >/dev/null 2>&1 && fail "the prefix already has the entry $key"

  echo "Installing silently: $installer /S $switch"
  # shellcheck disable=SC2086 # no switch at all for the default install
  wine "$installer" /S $switch || fail "the installer exited with $?"
  # The installer's process ends when it is done; the server settles after it.
  timeout 60 wineserver --wait

  for file in numerant.exe README.txt LICENSE.txt uninstall.exe; do
    [ -f "$drive_c/${listed_dir#./}/$file" ] || fail "$install_dir\\$file was not installed"
  done
  echo "ok: numerant.exe, README.txt, LICENSE.txt and uninstall.exe in $install_dir"

  [ -f "$shortcut" ] || fail "no Start-menu shortcut $programs\\Numerant.lnk"
  # A shell link stores its target's path, in ANSI or UTF-16 (hence the NULs
  # dropped); the icon is the target's own.
  tr -d '\0' <"$shortcut" | grep -aqiF "$install_dir\\numerant.exe" ||
    fail "the shortcut does not point to $install_dir\\numerant.exe"
  echo "ok: Start-menu shortcut $programs\\Numerant.lnk to numerant.exe"

  # Nothing but the program's folder, what is in it, the folders above it
  # that it needed and the shortcut.
  drive_c_listing >"$scratch/installed"
  comm -13 "$scratch/before" "$scratch/installed" >"$scratch/added"
  comm -23 "$scratch/before" "$scratch/installed" >"$scratch/removed"
  [ ! -s "$scratch/removed" ] || fail "the install removed: $(cat "$scratch/removed")"
  while IFS= read -r path; do
    case "$listed_dir/" in "$path"/*) continue ;; esac
    case "$path" in "$listed_dir" | "$listed_dir"/* | "$listed_shortcut") continue ;; esac
    fail "the install wrote $path, which is neither the program's nor its shortcut"
  done <"$scratch/added"
  echo "Installed in drive C:"
  sed 's/^/  /' "$scratch/added"

  local entry
  entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no entry $key in Apps & features"
  for value in DisplayName DisplayVersion DisplayIcon InstallLocation UninstallString QuietUninstallString; do
    grep -q "^ *$value" <<<"$entry" || fail "the uninstall entry lacks $value"
  done
  grep -q 'DisplayName.*Numerant' <<<"$entry" || fail "the uninstall entry is not named Numerant"
  grep -qiF "InstallLocation    REG_SZ    $install_dir" <<<"$entry" ||
    fail "the uninstall entry does not name $install_dir"
  wine reg query "$other_key" >/dev/null 2>&1 && fail "the install for $kind also wrote $other_key"
  export_registry "$scratch/installed"
  registry_changes "$scratch/before.$other_root.reg" "$scratch/installed.$other_root.reg" ||
    fail "the install for $kind changed $other_root as above"
  echo "ok: the entry in Apps & features, under $root only:"
  sed 's/^/  /' <<<"$entry"

  local quiet uninstaller arguments
  quiet=$(sed -n 's/^ *QuietUninstallString *REG_SZ *//p' <<<"$entry")
  # "<folder>\uninstall.exe" /S, run as a deployment tool runs it.
  uninstaller=${quiet#\"}
  uninstaller=${uninstaller%%\"*}
  arguments=${quiet##*\" }
  echo "Uninstalling silently: $quiet"
  # The uninstaller copies itself to the temporary folder and runs from there
  # so that it can delete itself; the server's end is the end of both.
  # shellcheck disable=SC2086 # the entry's arguments, one word each
  wine "$uninstaller" $arguments || fail "the uninstaller exited with $?"
  timeout 120 wineserver --wait

  [ ! -e "$drive_c/${listed_dir#./}" ] || fail "$install_dir is still there"
  [ ! -e "$shortcut" ] || fail "the shortcut is still there"
  wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
  unchanged_since "$scratch/before" "$scratch/after" "the uninstall for $kind"
  echo "ok: the uninstall for $kind left nothing behind in drive C, HKLM or HKCU"
}

local_app_data=$(windows_folder LOCALAPPDATA)
app_data=$(windows_folder APPDATA)
program_files=$(windows_folder ProgramFiles)
program_data=$(windows_folder ProgramData)
start_menu='Microsoft\Windows\Start Menu\Programs'

install_round "the current user" "" "$local_app_data\\Programs\\Numerant" \
  "$app_data\\$start_menu" HKCU HKLM
install_round "all users" /AllUsers "$program_files\\Numerant" \
  "$program_data\\$start_menu" HKLM HKCU
