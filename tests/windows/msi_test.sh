#!/usr/bin/env bash
# The Windows Installer package under Wine's msiexec, as an administrator's
# deployment runs it (/qn, no questions): the package itself is per-machine,
# 64-bit and offers removal only (neither change nor repair); installed, its
# program starts and shows its window, its Start menu shortcut and its one
# entry in Apps & features (which says no change, no repair) point at the
# installed program; a package of a lower version, built by this test from
# the same sources, is replaced in one step and leaves one entry and the
# newer program; installing that lower version over the newer one is refused and
# changes nothing; the uninstall leaves drive C and the registry as they
# were; a truncated package is refused and installs nothing.
#   msi_test.sh MSI SHIPPED_EXE WINDOW_TEXTS_EXE BUILD_SCRIPT BUILD_COMMAND...
# BUILD_COMMAND with -DVERSION, -DWORK_DIR, -DOUTPUT and -P BUILD_SCRIPT
# builds the package of another version (cmake/BuildMsi.cmake). Needs
# WINEPREFIX (a prepared prefix) and DISPLAY (Xvfb). Windows exit codes above
# 255 reach the shell cut to their low byte.
set -euo pipefail

usage="usage: msi_test.sh MSI SHIPPED_EXE WINDOW_TEXTS_EXE BUILD_SCRIPT BUILD_COMMAND..."
msi=${1:?$usage}
shipped_exe=${2:?$usage}
window_texts=${3:?$usage}
build_script=${4:?$usage}
shift 4
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
build_command=("$@")
scratch=$(mktemp -d)
program=
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
# shellcheck source=tests/windows/prefix_state.sh
source "$(dirname "$0")/prefix_state.sh"

windows_path() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# A property of a package's Property table.
property() { # msi name
  msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}

version=$(property "$msi" ProductVersion)
older_version=0.1.0
echo "Building the package of version $older_version from the same sources"
older=$scratch/numerant-$older_version-win64.msi
"${build_command[@]}" -DVERSION=$older_version -DWORK_DIR="$scratch/build" \
  -DOUTPUT="$older" -P "$build_script" >/dev/null || fail "the older package did not build"

# The package as a deployment tool reads it: for all users, 64-bit, one
# product whatever the version, another product code for each.
[ "$(property "$msi" ALLUSERS)" = 1 ] || fail "the package does not install for all users"
msiinfo suminfo "$msi" | grep -qx 'Template: x64;1033' || fail "the package is not a 64-bit one"
[ "$(property "$msi" UpgradeCode)" = "$(property "$older" UpgradeCode)" ] ||
  fail "the two versions' upgrade codes differ"
[ "$(property "$msi" ProductCode)" != "$(property "$older" ProductCode)" ] ||
  fail "the two versions have one product code"
echo "ok: version $version, for all users (ALLUSERS 1), x64, one upgrade code for both versions"
# Apps & features offers what these leave: removal, no change and no repair.
for offer in ARPNOMODIFY ARPNOREPAIR; do
  [ "$(property "$msi" "$offer")" = 1 ] || fail "the package does not set $offer to 1"
done
echo "ok: ARPNOMODIFY and ARPNOREPAIR 1: Apps & features offers removal only"

program_files=$(windows_folder ProgramFiles)
install_dir="$program_files\\Numerant"
listed_dir=$(listed_path "$install_dir")
installed_exe=$drive_c/${listed_dir#./}/numerant.exe
start_menu='Microsoft\Windows\Start Menu\Programs'

# The entries of Apps & features named Numerant: key, version, publisher and
# the uninstall command, one line each.
entries() {
  export_root "$scratch/entries" HKLM || fail "reg cannot export HKLM\\Software"
  iconv -f UTF-16 -t UTF-8 "$scratch/entries.HKLM.reg" | tr -d '\r' |
    awk 'BEGIN { RS = ""; FS = "\n" }
      /\n"DisplayName"="Numerant"\n/ && $1 ~ /\\CurrentVersion\\Uninstall\\/ {
        line = $1
        for (i = 2; i <= NF; i++) {
          if ($i ~ /^"(DisplayVersion|Publisher|NoModify|NoRepair)"=/) line = line "\t" $i
        }
        print line
      }'
}

msiexec() { # log action package [property...]
  local log=$1 action=$2 package=$3
  shift 3
  wine msiexec "$action" "$(windows_path "$package")" /qn /l*v "$(windows_path "$log")" "$@"
}

snapshot "$scratch/before"

echo "== Install $older_version, then $version over it"
msiexec "$scratch/older.log" /i "$older" || fail "msiexec /i of $older_version exited with $?"
timeout 60 wineserver --wait
entries >"$scratch/entries"
[ "$(wc -l <"$scratch/entries")" = 1 ] && grep -qF "\"DisplayVersion\"=\"$older_version\"" "$scratch/entries" ||
  fail "after installing $older_version, Apps & features has: $(cat "$scratch/entries")"
echo "ok: $older_version installed"
msiexec "$scratch/install.log" /i "$msi" || fail "msiexec /i of $version exited with $?"
timeout 60 wineserver --wait
entries >"$scratch/entries"
[ "$(wc -l <"$scratch/entries")" = 1 ] || fail "Apps & features has not one entry: $(cat "$scratch/entries")"
publisher=$(property "$msi" Manufacturer)
for value in "\"DisplayVersion\"=\"$version\"" "\"Publisher\"=\"$publisher\"" '"NoModify"=dword:00000001' \
  '"NoRepair"=dword:00000001'; do
  grep -qF "$value" "$scratch/entries" || fail "the entry lacks $value: $(cat "$scratch/entries")"
done
echo "ok: one entry in Apps & features, version $version:"
tr '\t' '\n' <"$scratch/entries" | sed 's/^/  /'
cmp -s "$installed_exe" "$shipped_exe" || fail "$install_dir\\numerant.exe is not the newer program"
for file in README.txt LICENSE.txt; do
  [ -f "$drive_c/${listed_dir#./}/$file" ] || fail "$install_dir\\$file was not installed"
done
echo "ok: the newer numerant.exe, README.txt and LICENSE.txt in $install_dir"

# Windows puts a per-machine package's shortcut among the all-users
# programs; Wine's msiexec (8 and 10) puts it among the current user's,
# whatever ALLUSERS says. Either must point at the installed program.
shortcut=
for programs in "$(windows_folder ProgramData)\\$start_menu" "$(windows_folder APPDATA)\\$start_menu"; do
  listed=$(listed_path "$programs\\Numerant.lnk")
  if [ -f "$drive_c/${listed#./}" ]; then
    shortcut=$drive_c/${listed#./}
    break
  fi
done
[ -n "$shortcut" ] || fail "no Start menu shortcut Numerant.lnk"
tr -d '\0' <"$shortcut" | grep -aqiF "$install_dir\\numerant.exe" ||
  fail "the shortcut does not point to $install_dir\\numerant.exe"
echo "ok: Start menu shortcut $programs\\Numerant.lnk to numerant.exe"

# The icon of the entry, kept where Windows Installer keeps a product's icons.
product_code=$(property "$msi" ProductCode)
listed_icon=$(listed_path "$(windows_folder WINDIR)\\Installer\\$product_code\\numerant.ico")
cmp -s "$drive_c/${listed_icon#./}" "$(dirname "$0")/../../resources/windows/numerant.ico" ||
  fail "the entry's icon is not the program's"
echo "ok: the entry's icon is the program's"

window_shown() { wine "$window_texts" Numerant >/dev/null 2>&1; }
wine "$install_dir\\numerant.exe" &
program=$!
wait_until 60 "the installed program's window" window_shown || fail "the installed program showed no window"
kill "$program"
wait "$program" 2>/dev/null || true
program=
timeout 60 wineserver --wait
echo "ok: the installed program started and showed its window"

echo "== Install $older_version over $version"
snapshot "$scratch/newer"
status=0
msiexec "$scratch/downgrade.log" /i "$older" || status=$?
timeout 60 wineserver --wait
# 1603, a fatal error, is what a failed launch condition returns.
[ "$status" -eq $((1603 & 255)) ] ||
  fail "msiexec of $older_version over $version exited with $status, not 1603"
# The condition and its message, which Windows shows or logs; Wine's log
# leaves the message out.
msiinfo export "$older" LaunchCondition | tr -d '\r' |
  grep -qP '^NOT WIX_DOWNGRADE_DETECTED\tA newer version of Numerant is installed already' ||
  fail "the package has no launch condition that refuses a downgrade and says why"
unchanged_since "$scratch/newer" "$scratch/refused" "the refused downgrade"
echo "ok: refused (1603) by the condition that says a newer version is installed; nothing changed"

echo "== Uninstall"
msiexec "$scratch/uninstall.log" /x "$msi" || fail "msiexec /x exited with $?"
timeout 60 wineserver --wait
[ -z "$(entries)" ] || fail "Apps & features still has an entry"
unchanged_since "$scratch/before" "$scratch/after" "the uninstall"
echo "ok: the uninstall left nothing behind in drive C, HKLM or HKCU"

echo "== A truncated package"
truncated=$scratch/truncated.msi
head -c "$(($(stat -c %s "$msi") / 2))" "$msi" >"$truncated"
status=0
msiexec "$scratch/truncated.log" /i "$truncated" || status=$?
timeout 60 wineserver --wait
[ "$status" -ne 0 ] || fail "msiexec took a truncated package"
unchanged_since "$scratch/before" "$scratch/after-truncated" "the truncated package"
[ -z "$(entries)" ] || fail "the truncated package made an entry"
echo "ok: the truncated package refused (exit code $status), nothing installed"
