#!/usr/bin/env bash
# Installs the program silently with its installer into the Wine prefix,
# checks the files, the Start-menu shortcut and the entry in Apps & features,
# then uninstalls silently and checks that nothing is left behind.
#   installer_test.sh INSTALLER_EXE
# Needs WINEPREFIX (a prepared prefix).
set -euo pipefail

installer=${1:?usage: installer_test.sh INSTALLER_EXE}
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Numerant'
before=$(mktemp) after=$(mktemp)
trap 'rm -f "$before" "$after"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

# Every file and folder of the prefix's drive C, less the temporary folders
# where Wine and the uninstaller's copy of itself come and go.
drive_c_listing() {
  (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -path ./windows -prune -o -print) | sort
}

local_app_data=$(unix_path "$(windows_folder LOCALAPPDATA)")
start_menu=$(unix_path "$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
install_dir="$local_app_data/Programs/Numerant"
shortcut="$start_menu/Numerant.lnk"

drive_c_listing >"$before"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the prefix already has the uninstall entry"

echo "Installing silently: $installer /S"
wine "$installer" /S
# The installer's process ends when it is done; the server settles after it.
timeout 60 wineserver --wait

for file in numerant.exe README.md LICENSE.txt uninstall.exe; do
  [ -f "$install_dir/$file" ] || fail "$install_dir/$file was not installed"
done
echo "ok: numerant.exe, README.md, LICENSE.txt and uninstall.exe in $install_dir"

[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
# A shell link stores its target's path, in ANSI or UTF-16 (hence the NULs
# dropped); the icon is the target's own.
tr -d '\0' <"$shortcut" | grep -aqi 'Programs\\Numerant\\numerant\.exe' ||
  fail "the shortcut does not point to the installed numerant.exe"
echo "ok: Start-menu shortcut to numerant.exe"

entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r') || fail "no entry in Apps & features"
for value in DisplayName DisplayVersion DisplayIcon UninstallString QuietUninstallString; do
  grep -q "^ *$value" <<<"$entry" || fail "the uninstall entry lacks $value"
done
grep -q 'DisplayName.*Numerant' <<<"$entry" || fail "the uninstall entry is not named Numerant"
quiet=$(sed -n 's/^ *QuietUninstallString *REG_SZ *//p' <<<"$entry")
echo "ok: entry in Apps & features, silent uninstall: $quiet"

echo "Uninstalling silently: $quiet"
# The uninstaller copies itself to the temporary folder and runs from there
# so that it can delete itself; the server's end is the end of both.
wine "$install_dir/uninstall.exe" /S
timeout 120 wineserver --wait

[ ! -e "$install_dir" ] || fail "$install_dir is still there: $(ls -A "$install_dir")"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
drive_c_listing >"$after"
diff -u "$before" "$after" || fail "the uninstall left the changes above in drive C"
echo "ok: the uninstall left nothing behind"
