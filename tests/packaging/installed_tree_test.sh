#!/usr/bin/env bash
# Checks that the staged install holds exactly what a desktop needs (the
# manual page among it; Debian's packaging adds the changelog and license), and
# that the desktop entry and the AppStream metadata name the same
# application id and version as the build.
# Usage: installed_tree_test.sh STAGE BINDIR DATADIR APP_ID VERSION "ICON_SIZES"
set -euo pipefail
stage=$1 bindir=$2 datadir=$3 app_id=$4 version=$5 icon_sizes=$6

expected=$(
  echo "$bindir/numerant"
  echo "$datadir/applications/$app_id.desktop"
  echo "$datadir/metainfo/$app_id.metainfo.xml"
  echo "$datadir/man/man1/numerant.1"
  for size in $icon_sizes; do
    echo "$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
)
actual=$(cd "$stage" && find . -type f -printf '%P\n')
status=0
if ! diff <(sort <<<"$expected") <(sort <<<"$actual"); then
  echo "FAIL: the installed tree differs from the expected one (< expected, > installed)"
  status=1
fi
if [ ! -x "$stage/$bindir/numerant" ]; then
  echo "FAIL: $bindir/numerant is not executable"
  status=1
fi

# The desktop matches windows, icons and metadata to the entry by these.
entry="$stage/$datadir/applications/$app_id.desktop"
for line in "Exec=numerant" "Icon=$app_id" "StartupWMClass=$app_id" "StartupNotify=true"; do
  if ! grep -qxF "$line" "$entry"; then
    echo "FAIL: the desktop entry lacks the line $line"
    status=1
  fi
done
metainfo="$stage/$datadir/metainfo/$app_id.metainfo.xml"
for element in "<id>$app_id</id>" \
                "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
                "<binary>numerant</binary>" \
                "<release version=\"$version\""; do
  if ! grep -qF "$element" "$metainfo"; then
    echo "FAIL: the AppStream metadata lacks $element"
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "PASS: $(wc -l <<<"$actual") files installed under $stage"
exit "$status"
