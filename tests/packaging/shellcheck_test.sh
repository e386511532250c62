#!/usr/bin/env bash
# Every shell script of the tree read by shellcheck, as its C++ is by the
# compiler's warnings: the commands, what they source, the tests' scripts,
# .ci/run and debian/'s. They are read from the top of the tree, as the
# scripts source their helpers from there (a path that shellcheck cannot
# work out is named by a "shellcheck source=" line), and a warning or worse
# in any of them fails the test, naming the file and line.
# Usage: tests/packaging/shellcheck_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "${1:?usage: shellcheck_test.sh SOURCE_DIR}")
cd "$source_dir"

# Tracked files in a checkout, every file in an unpacked tarball.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files() { git ls-files -z; }
else
  files() { find . -type f -not -path './build*' -printf '%P\0'; }
fi
scripts=()
while IFS= read -r -d '' file; do
  case "$file" in
    *.sh) scripts+=("$file") ;;
    *.py | *.cpp | *.h | *.md | *.txt | *.tsv | *.png | *.ico | *.svg) ;;
    *) if head -n 1 "$file" | grep -Eq '^#!.*\b(ba)?sh\b'; then scripts+=("$file"); fi ;;
  esac
done < <(files)
[ "${#scripts[@]}" -gt 0 ] || { echo "FAIL: no shell script found in $source_dir"; exit 1; }

said=$(shellcheck -x -S warning -f gcc "${scripts[@]}") || true
if [ -n "$said" ]; then
  echo "$said"
  echo "FAIL: shellcheck's warnings above, in $(cut -d: -f1 <<<"$said" | sort -u | wc -l) of ${#scripts[@]} shell scripts"
  exit 1
fi
echo "ok: shellcheck finds nothing of warning level or worse in ${#scripts[@]} shell scripts"
