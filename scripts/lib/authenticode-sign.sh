#!/usr/bin/env bash
# Signs a Windows program or package (.exe or .msi) with Authenticode, with
# the key that the caller's environment names. The Windows packages' build
# (cmake/WindowsPackages.cmake, and NSIS's !finalize and !uninstfinalize in
# resources/windows/installer.nsi) signs through here alone.
#   scripts/lib/authenticode-sign.sh IN OUT
# OUT may be IN itself, to sign in place, as NSIS asks.
#
# The key, from a PKCS#12 file:
#   NUMERANT_AUTHENTICODE_PFX            the key with its certificate and chain
#   NUMERANT_AUTHENTICODE_PASSWORD_FILE  a file that holds its password
# or on a hardware token, through its PKCS#11 module (loaded by OpenSSL's
# pkcs11 engine, libengine-pkcs11-openssl):
#   NUMERANT_AUTHENTICODE_PKCS11_MODULE  the module, e.g. .../opensc-pkcs11.so
#   NUMERANT_AUTHENTICODE_KEY            the key's pkcs11: URI
#   NUMERANT_AUTHENTICODE_CERT           its certificate and chain (PEM)
#   NUMERANT_AUTHENTICODE_PASSWORD_FILE  the token's PIN, where it asks for one
# and with either, optionally:
#   NUMERANT_AUTHENTICODE_TIMESTAMP_URL  an RFC 3161 time-stamping service
# The signing time is SOURCE_DATE_EPOCH when that is set, so that two
# signings of one file are the same bytes (a timestamp is not: the service
# answers anew each time). NUMERANT_OSSLSIGNCODE names another osslsigncode.
set -euo pipefail

usage="usage: authenticode-sign.sh IN OUT"
in=${1:?$usage}
out=${2:?$usage}
osslsigncode=${NUMERANT_OSSLSIGNCODE:-osslsigncode}

fail() {
  echo "authenticode-sign.sh: $*" >&2
  exit 1
}

readable() { # what file
  [ -n "$2" ] || fail "$1 is not set"
  [ -r "$2" ] || fail "cannot read $1, $2"
}

# The password reaches osslsigncode by its file's name only, never on a
# command line that ps shows.
key=()
if [ -n "${NUMERANT_AUTHENTICODE_PFX:-}" ]; then
  readable NUMERANT_AUTHENTICODE_PFX "$NUMERANT_AUTHENTICODE_PFX"
  readable NUMERANT_AUTHENTICODE_PASSWORD_FILE "${NUMERANT_AUTHENTICODE_PASSWORD_FILE:-}"
  key=(-pkcs12 "$NUMERANT_AUTHENTICODE_PFX" -readpass "$NUMERANT_AUTHENTICODE_PASSWORD_FILE")
elif [ -n "${NUMERANT_AUTHENTICODE_PKCS11_MODULE:-}" ]; then
  readable NUMERANT_AUTHENTICODE_PKCS11_MODULE "$NUMERANT_AUTHENTICODE_PKCS11_MODULE"
  readable NUMERANT_AUTHENTICODE_CERT "${NUMERANT_AUTHENTICODE_CERT:-}"
  [[ ${NUMERANT_AUTHENTICODE_KEY:-} == pkcs11:* ]] ||
    fail "NUMERANT_AUTHENTICODE_KEY must be the key's pkcs11: URI"
  key=(-pkcs11module "$NUMERANT_AUTHENTICODE_PKCS11_MODULE"
    -certs "$NUMERANT_AUTHENTICODE_CERT" -key "$NUMERANT_AUTHENTICODE_KEY")
  if [ -n "${NUMERANT_AUTHENTICODE_PASSWORD_FILE:-}" ]; then
    readable NUMERANT_AUTHENTICODE_PASSWORD_FILE "$NUMERANT_AUTHENTICODE_PASSWORD_FILE"
    key+=(-readpass "$NUMERANT_AUTHENTICODE_PASSWORD_FILE")
  fi
else
  fail "neither NUMERANT_AUTHENTICODE_PFX nor NUMERANT_AUTHENTICODE_PKCS11_MODULE is set"
fi

options=(-h sha256 -n Numerant)
[ -z "${SOURCE_DATE_EPOCH:-}" ] || options+=(-time "$SOURCE_DATE_EPOCH")
[ -z "${NUMERANT_AUTHENTICODE_TIMESTAMP_URL:-}" ] || options+=(-ts "$NUMERANT_AUTHENTICODE_TIMESTAMP_URL")

# osslsigncode will not write over a file, and OUT may be IN: it writes
# beside OUT, and the signed file replaces OUT only once it is whole.
[ "$(realpath -m "$in")" = "$(realpath -m "$out")" ] || rm -f "$out"
scratch=$(mktemp -d "$(dirname "$out")/.authenticode.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if ! "$osslsigncode" sign "${key[@]}" "${options[@]}" -in "$in" -out "$scratch/signed" \
  >"$scratch/log" 2>&1; then
  cat "$scratch/log" >&2
  fail "could not sign $in"
fi
mv -f "$scratch/signed" "$out"
echo "Signed $out"
