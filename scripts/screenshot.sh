#!/usr/bin/env bash
# Draws the picture of the window that the README shows, from the real
# program: builds it in build/ and pictures its window as it opens
# (scripts/lib/window-screenshot.sh, which the APT repository's catalog
# takes its picture with too).
# Usage: scripts/screenshot.sh [PNG]   (default: docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-docs/screenshot.png}")

scripts/lib/install-deps.sh program
scripts/lib/build.sh build --target numerant
scripts/lib/window-screenshot.sh build/app/numerant "$output"
