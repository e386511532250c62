#!/usr/bin/env bash
# Signs a Windows program or package (.exe or .msi) with Authenticode, with
# the key that the caller's environment names. The Windows packages' build
# (cmake/WindowsPackages.cmake, and NSIS's !finalize and !uninstfinalize in
# resources/windows/installer.nsi) signs through here alone.
#   scripts/lib/authenticode-sign.sh IN OUT
# OUT may be IN itself, to sign in place, as NSIS asks.
#   scripts/lib/authenticode-sign.sh --signer FILE
# prints what a school's checks and rules name of the certificate that signed
# FILE, read from FILE itself: its subject, its SHA-1 thumbprint (as Windows
# shows it, and as osslsigncode verify -require-leaf-hash sha1: takes it),
# when it expires, and whether the signature is timestamped.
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

usage="usage: authenticode-sign.sh IN OUT | --signer FILE"
in=${1:?$usage}
out=${2:?$usage}
osslsigncode=${NUMERANT_OSSLSIGNCODE:-osslsigncode}

fail() {
  echo "authenticode-sign.sh: $*" >&2
  exit 1
}

signer() { # file
  local certificate found=
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # As PEM: osslsigncode 2.5 writes the DER form with the PE's header of it.
  "$osslsigncode" extract-signature -pem -in "$1" -out "$scratch/signature" >/dev/null 2>&1 ||
    fail "$1 carries no Authenticode signature"
  openssl pkcs7 -in "$scratch/signature" -print_certs |
    awk -v into="$scratch/certificate." '/BEGIN CERTIFICATE/ { n++ } n { print >(into n) }'
  # The signer's is the one code-signing certificate that is not a CA's: the
  # chain's CAs may allow code signing too.
  for certificate in "$scratch"/certificate.*; do
    openssl x509 -in "$certificate" -noout -ext basicConstraints,extendedKeyUsage >"$scratch/uses" 2>/dev/null
    if grep -q 'Code Signing' "$scratch/uses" && ! grep -q 'CA:TRUE' "$scratch/uses"; then
      [ -z "$found" ] || fail "$1 holds more than one code-signing certificate"
      found=$certificate
    fi
  done
  [ -n "$found" ] || fail "$1 holds no code-signing certificate"
  # The subject as Windows writes it: the last name first, ", " between, the
  # state as S.
  echo "authenticode subject: $(openssl x509 -in "$found" -noout -subject \
    -nameopt esc_2253,esc_ctrl,esc_msb,utf8,dump_nostr,dump_unknown,dump_der,sep_comma_plus_space,dn_rev,sname |
    sed 's/^subject=//; s/\(^\|, \)ST=/\1S=/g')"
  echo "authenticode SHA-1 thumbprint: $(openssl x509 -in "$found" -noout -fingerprint -sha1 | sed 's/^.*=//; s/://g')"
  echo "authenticode certificate valid until: $(openssl x509 -in "$found" -noout -enddate -dateopt iso_8601 |
    sed 's/^notAfter=//')"
  # The RFC 3161 timestamp that -ts asks for, in Microsoft's attribute for
  # it among the signature's unsigned ones.
  openssl pkcs7 -in "$scratch/signature" -print >"$scratch/printed"
  if grep -qF '(1.3.6.1.4.1.311.3.3.1)' "$scratch/printed"; then
    echo "authenticode timestamp: yes"
  else
    echo "authenticode timestamp: none"
  fi
}
if [ "$in" = --signer ]; then
  signer "$out"
  exit 0
fi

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
