#!/usr/bin/env bash
# Checks with reprotest that the Debian packages are bit-identical when built
# twice from the same source package, the second time with everything varied
# that reprotest can vary in a root on this machine: time, time zone, locale,
# umask, build path, file order, home, environment, PATH, host and domain
# names (outside a chroot), kernel personality, address layout and number of
# CPUs. The source package is the one scripts/package.sh makes, unpacked by
# dpkg-source; both builds run dpkg-buildpackage there with the tests, on
# this machine (the "null" server). The user and group are not varied:
# reprotest 0.7.23 changes them through `sudo -h localhost`, which sudo 1.9.13
# refuses. Fails unless the packages are identical, and identical to
# scripts/package.sh's own; where they differ, it prints diffoscope's report.
# DEB_BUILD_OPTIONS is passed on (nocheck leaves the tests out);
# NUMERANT_COMMIT names another commit. The packages and the log stay in
# build-reprotest/ (or $NUMERANT_REPROTEST_BUILD).
# Usage: scripts/check-reprotest.sh
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${NUMERANT_REPROTEST_BUILD:-build-reprotest}")
variations=environment,build_path,kernel,aslr,num_cpus,time,fileordering,domain_host,home,locales,exec_path,timezone,umask
start=$(date +%s)

scripts/lib/install-packages.sh reprotest disorderfs faketime locales-all diffoscope-minimal dpkg-dev
# The host and domain names are varied in a user namespace, which the kernel
# refuses to a process in a chroot.
if ! unshare -r --uts true 2>/dev/null; then
  echo "The host and domain names stay: unshare -r --uts is refused here"
  variations=${variations/,domain_host/}
fi
rm -rf "$out"
mkdir -p "$out"
echo "Making the source package in $out/package"
# Its tests run in reprotest's builds.
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" NUMERANT_DEB_BUILD=$out/package scripts/package.sh \
  >"$out/package.log" 2>&1 || { tail -n 40 "$out/package.log"; exit 1; }
dsc=$(ls "$out"/package/numerant_*.dsc)
version=$(sed -n 's/^Version: //p' "$dsc")
tree=$out/source/numerant-${version%-*}
mkdir -p "$out/source"
dpkg-source --no-check -x "$dsc" "$tree" >/dev/null

echo "reprotest of $(basename "$dsc"), varying $variations"
status=0
reprotest --verbosity 1 --variations="-all,$variations" --store-dir "$out/artifacts" \
  "$tree" -- null >"$out/reprotest.log" 2>&1 || status=$?
grep -E '^(INFO:reprotest(\.build)?|WARNING|ERROR)' "$out/reprotest.log" |
  grep -Ev 'copying|starting build|executing build|su to user' || true
grep -E '^[0-9]+% tests passed|tests failed' "$out/reprotest.log" || true
if [ "$status" -eq 0 ]; then
  # scripts/package.sh's packages are the ones shipped: the same bytes too.
  for deb in "$out"/artifacts/control/*.deb; do
    if ! cmp --quiet "$deb" "$out/package/$(basename "$deb")"; then
      echo "FAIL: reprotest's $(basename "$deb") differs from scripts/package.sh's"
      status=1
    fi
  done
  (cd "$out/artifacts/control" && sha256sum ./*.deb)
elif [ -f "$out/artifacts/experiment-1.diffoscope.out" ]; then
  head -n 200 "$out/artifacts/experiment-1.diffoscope.out"
  echo "(diffoscope's whole report: $out/artifacts/experiment-1.diffoscope.out)"
else
  # The build's last words, before reprotest's own traceback.
  sed -n '/^Traceback/q;p' "$out/reprotest.log" | tail -n 40
fi
if [ "$status" -eq 0 ]; then
  echo "PASS: reprotest made identical packages, in $(($(date +%s) - start)) s"
else
  echo "FAIL: reprotest ended with exit code $status (1: the packages differ; 125: a build failed)," \
    "after $(($(date +%s) - start)) s; its log is $out/reprotest.log"
fi
exit "$status"
