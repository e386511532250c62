#!/usr/bin/env bash
# Configures the project for Linux on the processors of Debian's other
# architectures (armhf, arm64, riscv64, ppc64el, s390x, i386) and fails on any
# error: a Linux build must not depend on the processor for anything, least of
# all for what only the Windows build uses. The machine's own compiler and
# libraries stand in, so the configure alone is checked, not a build.
# Usage: configure_for_processors_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2

status=0
for processor in armv7l aarch64 riscv64 ppc64le s390x i686; do
  rm -rf "${work:?}/$processor"
  log=$work/$processor.log
  mkdir -p "$work"
  if ! cmake -S "$source" -B "$work/$processor" -DCMAKE_SYSTEM_NAME=Linux \
      -DCMAKE_SYSTEM_PROCESSOR="$processor" -DNUMERANT_BUILD_TESTS=OFF \
      -DNUMERANT_BUILD_BENCHMARKS=OFF >"$log" 2>&1 || grep -q "CMake Error" "$log"; then
    echo "FAIL: configuring for Linux on $processor:"
    cat "$log"
    status=1
  else
    echo "ok: configured for Linux on $processor"
  fi
done
exit "$status"
