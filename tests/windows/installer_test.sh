#!/usr/bin/env bash
# Installs the program silently with its installer into the Wine prefix, once
# for the current user (the default) and once for all users (/AllUsers);
# each time checks the files, the Start-menu shortcut and the entry in Apps &
# features, and that nothing else changed in drive C or in the registry. For
# all users it then runs setup.exe over that install as a school's next
# deployment does: the same one again, an older one (of another version, with
# other files, built here from the same script) and the newer one over that,
# each leaving one entry, its own version's files and nothing else. Then it
# uninstalls silently with the entry's own quiet command, which must have
# removed the program, its shortcut and its entry when it returns, leaving
# only the uninstaller and its folder, which the removal that
# docs/school-it.md gives takes away; after that drive C and the registry are
# as they were before the install.
#   installer_test.sh INSTALLER_EXE STAGE SCRIPT MAKENSIS...
# STAGE is the folder of the files that the installer ships; MAKENSIS with
# -DVERSION, -DSTAGE, -DOUTFILE and SCRIPT, the installer's source, builds an
# installer of another version. Needs WINEPREFIX (a prepared prefix). Wine
# runs every program elevated, whatever its manifest asks, so the refusal of
# /AllUsers to a user who is not an administrator cannot be seen here.
set -euo pipefail

usage="usage: installer_test.sh INSTALLER_EXE STAGE SCRIPT MAKENSIS..."
installer=${1:?$usage}
stage=${2:?$usage}
script=${3:?$usage}
shift 3
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
makensis=("$@")
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Numerant'
shipped=(numerant.exe README.txt LICENSE.txt)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
# shellcheck source=tests/windows/prefix_state.sh
source "$(dirname "$0")/prefix_state.sh"

# An older version whose every file differs from the newer one's, so that
# what an install over another leaves shows whose files they are.
older_version=0.1.0
older_stage=$scratch/older-stage
older=$scratch/numerant-$older_version-win64-setup.exe
mkdir "$older_stage"
for file in "${shipped[@]}"; do
  { cat "$stage/$file"; echo "version $older_version"; } >"$older_stage/$file"
done
echo "Building the installer of version $older_version from the same script"
"${makensis[@]}" -DVERSION=$older_version -DSTAGE="$older_stage" -DOUTFILE="$older" "$script" \
  >"$scratch/makensis.log" || fail "the older installer did not build: $(tail "$scratch/makensis.log")"

# The entries of Apps & features named Numerant, under both roots, in the
# registry exports of a snapshot: key and version, one line each.
entries() { # snapshot
  local root
  for root in HKLM HKCU; do
    iconv -f UTF-16 -t UTF-8 "$1.$root.reg" | tr -d '\r' |
      awk 'BEGIN { RS = ""; FS = "\n" }
        ($0 "\n") ~ /\n"DisplayName"="Numerant"\n/ && $1 ~ /\\CurrentVersion\\Uninstall\\/ {
          line = $1
          for (i = 2; i <= NF; i++) if ($i ~ /^"DisplayVersion"=/) line = line " " $i
          print line
        }'
  done
}

# install_over INSTALLER SWITCH INSTALL_DIR FILES WHAT: runs INSTALLER
# silently over the install in INSTALL_DIR (a Windows path) and checks that
# it holds FILES' files (a folder), with one entry in Apps & features.
install_over() {
  local over=$1 switch=$2 install_dir=$3 files=$4 what=$5 dir
  dir=$drive_c/$(listed_path "$install_dir" | sed 's|^\./||')
  echo "Installing $what over it: $(basename "$over") /S $switch"
  wine "$over" /S "$switch" || fail "installing $what over the install exited with $?"
  timeout 60 wineserver --wait
  for file in "${shipped[@]}"; do
    cmp -s "$dir/$file" "$files/$file" || fail "after installing $what, $install_dir\\$file is not $what's"
  done
  [ -f "$dir/uninstall.exe" ] || fail "installing $what removed the uninstaller"
  snapshot "$scratch/over"
  [ "$(entries "$scratch/over" | wc -l)" = 1 ] ||
    fail "after installing $what, Apps & features has: $(entries "$scratch/over")"
}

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

  for file in "${shipped[@]}" uninstall.exe; do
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

  # For all users, as a room has it, the next deployments over this one.
  if [ -n "$switch" ]; then
    # Each compared with the snapshot of the first install, "$scratch/installed".
    echo "== Installing over the install for $kind"
    cp "$drive_c/${listed_dir#./}/uninstall.exe" "$scratch/uninstall.exe"
    install_over "$installer" "$switch" "$install_dir" "$stage" "the same setup.exe"
    unchanged_since "$scratch/installed" "$scratch/again" "installing the same setup.exe again"
    echo "ok: the same setup.exe again left the same files, entry and registry as the first install"
    install_over "$older" "$switch" "$install_dir" "$older_stage" "version $older_version"
    grep -qF "\"DisplayVersion\"=\"$older_version\"" <(entries "$scratch/over") ||
      fail "after installing $older_version, the entry says: $(entries "$scratch/over")"
    diff -u "$scratch/installed" "$scratch/over" || fail "installing $older_version changed drive C as above"
    cmp -s "$drive_c/${listed_dir#./}/uninstall.exe" "$scratch/uninstall.exe" &&
      fail "installing $older_version kept the newer uninstaller"
    echo "ok: version $older_version over it: its own files and uninstaller, one entry, of $older_version, nothing else in drive C"
    install_over "$installer" "$switch" "$install_dir" "$stage" "the newer setup.exe"
    unchanged_since "$scratch/installed" "$scratch/upgraded" "installing the newer setup.exe over $older_version"
    cmp -s "$drive_c/${listed_dir#./}/uninstall.exe" "$scratch/uninstall.exe" ||
      fail "installing the newer setup.exe over $older_version kept the older uninstaller"
    echo "ok: the newer setup.exe over $older_version left what its own first install left, its uninstaller too"
  fi

  local quiet uninstaller arguments dir=$drive_c/${listed_dir#./}
  quiet=$(sed -n 's/^ *QuietUninstallString *REG_SZ *//p' <<<"$entry")
  # "<folder>\uninstall.exe" /S _?=<folder>, run as a deployment tool runs
  # it: Wine joins the words again with one space, into the same command
  # line, and returns when the program does.
  uninstaller=${quiet#\"}
  uninstaller=${uninstaller%%\"*}
  arguments=${quiet##*\" }
  echo "== Uninstalling silently: $quiet"
  # shellcheck disable=SC2086 # the entry's arguments, one word each
  wine "$uninstaller" $arguments || fail "the uninstaller exited with $?"
  # What a script that goes on at once meets, before anything may settle.
  for file in "${shipped[@]}"; do
    [ ! -e "$dir/$file" ] || fail "$install_dir\\$file is still there when the uninstaller has returned"
  done
  [ ! -e "$shortcut" ] || fail "the shortcut is still there when the uninstaller has returned"
  wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there when the uninstaller has returned"
  [ "$(ls -A "$dir")" = uninstall.exe ] ||
    fail "the uninstaller run in place left other than itself in $install_dir: $(ls -A "$dir")"
  echo "ok: when it returns, the program, its shortcut and its entry are gone; the uninstaller and its folder stay"

  # The lines of a script that removes them, and for one user the folder of
  # that user's programs, which the uninstaller run as it is takes too when
  # it is empty.
  {
    echo "del \"$install_dir\\uninstall.exe\" && rmdir \"$install_dir\""
    [ -n "$switch" ] || echo "rmdir \"$local_app_data\\Programs\""
  } | sed 's/$/\r/' >"$scratch/removal.cmd"
  echo "Removing them with a script:"
  sed 's/^/  /' "$scratch/removal.cmd" | tr -d '\r'
  wine cmd /q /c "$(wine winepath -w "$scratch/removal.cmd" 2>/dev/null | tr -d '\r')" ||
    fail "the script that removes the uninstaller and its folder exited with $?"
  timeout 120 wineserver --wait
  [ ! -e "$dir" ] || fail "$install_dir is still there"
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
