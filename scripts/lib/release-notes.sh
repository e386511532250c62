#!/usr/bin/env bash
# Reads NEWS, where each release's notes are written: a line "VERSION
# (YYYY-MM-DD)", then its changes as items ("  * " and indented lines that
# continue them), newest release first. What the build and the Debian
# package need from it:
#   release-notes.sh NEWS newest            the newest release's version
#   release-notes.sh NEWS date VERSION      that release's date
#   release-notes.sh NEWS items VERSION     its items, as NEWS has them
#   release-notes.sh NEWS appstream         every release as AppStream's <release>
# A release that NEWS lacks, or a malformed release line, is an error.
set -euo pipefail
news=${1:?usage: release-notes.sh NEWS newest|date|items|appstream [VERSION]}
what=${2:?usage: release-notes.sh NEWS newest|date|items|appstream [VERSION]}
version=${3:-}

awk -v what="$what" -v wanted="$version" '
  function escape(text) {
    gsub(/&/, "\\&amp;", text); gsub(/</, "\\&lt;", text); gsub(/>/, "\\&gt;", text)
    return text
  }
  function end_item() {
    if (item != "") printf "          <li>%s</li>\n", escape(item)
    item = ""
  }
  function end_release() {
    if (what != "appstream" || current == "") return
    end_item()
    print "        </ul>"
    print "      </description>"
    print "    </release>"
  }
  /^[0-9]/ {
    if ($0 !~ /^[0-9]+(\.[0-9]+)+ \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/) {
      printf "NEWS:%d: not a release line \"VERSION (YYYY-MM-DD)\": %s\n", NR, $0 > "/dev/stderr"
      bad = 1; exit 1
    }
    end_release()
    current = $1; date = substr($2, 2, 10)
    if (what == "newest") { print current; found = 1; exit }
    if (current == wanted) found = 1
    if (what == "date" && current == wanted) { print date; exit }
    if (what == "appstream") {
      found = 1
      printf "    <release version=\"%s\" date=\"%s\">\n      <description>\n        <ul>\n", current, date
    }
    next
  }
  current == "" { next }
  what == "items" && current == wanted && NF { print }
  what == "appstream" && /^  \* / { end_item(); item = substr($0, 5); next }
  what == "appstream" && /^    / { sub(/^ +/, ""); item = item " " $0 }
  END {
    if (bad) exit 1
    end_release()
    if (!found) {
      if (wanted != "") printf "NEWS has no release %s\n", wanted > "/dev/stderr"
      else print "NEWS has no release" > "/dev/stderr"
      exit 1
    }
  }
' "$news"
