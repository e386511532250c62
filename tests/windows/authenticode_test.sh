#!/usr/bin/env bash
# The Authenticode signing of the Windows packages, with a throwaway test CA
# and code-signing key made here: builds the packages signed, by the build's
# own steps (the target SIGNED_TARGET, which signs with the key in KEY_FOLDER)
# into FOLDER, and checks that osslsigncode verifies
# numerant.exe inside the zip, the installer, the uninstall.exe that the
# installer writes (installed silently into the Wine prefix and removed
# again) and the .msi against the test CA, and none of them once one byte of
# it is changed; that each signed file is its unsigned build with a
# signature, and no more; that two signed builds are the same bytes; that a
# wrong password fails the build and leaves no package; that a key in a
# SoftHSM token signs through PKCS#11 and a wrong PIN fails; and that a
# timestamp from an RFC 3161 service (one served here on the loopback
# address by openssl) is in the signature and verifies; and that the signer
# of each, as authenticode-sign.sh --signer names it for the release (subject,
# SHA-1 thumbprint, end of validity, timestamp or none), is the test
# certificate's, with a subject of several names as Windows writes it, and
# that osslsigncode holds a file to that thumbprint.
#   authenticode_test.sh BUILD_DIR SIGNED_TARGET FOLDER KEY_FOLDER PACKAGE_NAME SIGNER BUILT_INSTALLER
# KEY_FOLDER is where the target finds signer.p12 and password: made here,
# for the run, as a link to the throwaway key. BUILT_INSTALLER is the build's own installer, signed or not, whose
# uninstaller is the signed one's unsigned counterpart. Needs WINEPREFIX (a
# prepared prefix).
set -euo pipefail

usage="usage: authenticode_test.sh BUILD_DIR SIGNED_TARGET FOLDER KEY_FOLDER PACKAGE_NAME SIGNER BUILT_INSTALLER"
build_dir=${1:?$usage}
target=${2:?$usage}
folder=${3:?$usage}
key_folder=${4:?$usage}
package=${5:?$usage}
signer=${6:?$usage}
built_installer=${7:?$usage}
osslsigncode=${NUMERANT_OSSLSIGNCODE:-osslsigncode}
scratch=$(mktemp -d)
tsa=
installed=
trap '[ -z "$tsa" ] || kill "$tsa" 2>/dev/null || true
  [ -z "$installed" ] || wine "$installed" /S >/dev/null 2>&1 || true
  rm -rf "$scratch" "$key_folder"' EXIT

# shellcheck source=tests/support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
# shellcheck source=tests/windows/prefix_state.sh
source "$(dirname "$0")/prefix_state.sh"
echo "Signing with $("$osslsigncode" -v 2>&1 | head -n1)"

# The test CA, a code-signing certificate and a time-stamping one under it,
# and the signer's PKCS#12 file with its password in a file.
# shellcheck source=scripts/lib/throwaway-keys.sh
source "$(dirname "$0")/../../scripts/lib/throwaway-keys.sh"
ca=$scratch/ca
throwaway_authenticode "$ca"
throwaway_certificate "$ca" tsa time_stamping
echo "not the password" >"$ca/wrong-password"
rm -rf "$key_folder"
ln -s "$ca" "$key_folder"

# The target names the key's files itself and no other signing variable,
# so the build runs in the caller's environment: a configure that it may run
# signs the build's own packages as before.
build_signed() { # password_file log
  rm -rf "$folder"
  cp "$1" "$ca/password.used"
  cmake --build "$build_dir" --target "$target" >"$2" 2>&1
}
# The build's own packages first: a configure since the build, which the
# next build runs, removes those whose steps it changed.
cmake --build "$build_dir" --target windows_packages >"$scratch/packages.log" 2>&1 ||
  fail "the build's own packages did not build: $(tail "$scratch/packages.log")"
cp "$built_installer" "$scratch/built-setup.exe"

echo "== A wrong password"
build_signed "$ca/wrong-password" "$scratch/wrong.log" && fail "the build signed with a wrong password"
grep -q 'could not sign' "$scratch/wrong.log" || fail "the failed build did not say why: $(tail "$scratch/wrong.log")"
for made in "$folder/$package.zip" "$folder/$package-setup.exe" "$folder/$package.msi" "$folder/windows-stage/staged.stamp"; do
  [ ! -e "$made" ] || fail "the failed build left $made"
done
echo "ok: the build failed, said so, and left no package"

echo "== Signed packages"
build_signed "$ca/password" "$scratch/signed.log" || fail "the signed build failed: $(tail "$scratch/signed.log")"
mkdir "$scratch/first"
cp "$folder/$package.zip" "$folder/$package-setup.exe" "$folder/$package.msi" "$scratch/first/"
unzip -q -d "$scratch/zip" "$folder/$package.zip" "$package/numerant.exe"
cmp -s "$scratch/zip/$package/numerant.exe" "$folder/windows-stage/$package/numerant.exe" ||
  fail "the zip's numerant.exe is not the staged one"

# The uninstaller as the signed installer writes it, and as the build's own
# writes it, each from a silent install into a folder of its own.
uninstaller_of() { # installer folder_name copy
  local install_dir="C:\\$2" listed
  listed=$(listed_path "$install_dir")
  wine "$1" /S "/D=$install_dir" || fail "$1 /S exited with $?"
  timeout 60 wineserver --wait
  installed="$install_dir\\uninstall.exe"
  cp "$drive_c/${listed#./}/uninstall.exe" "$3" || fail "$1 wrote no uninstall.exe"
  wine "$installed" /S || fail "$installed /S exited with $?"
  timeout 120 wineserver --wait
  [ ! -e "$drive_c/${listed#./}" ] || fail "the uninstall left $install_dir"
  installed=
}
uninstaller_of "$folder/$package-setup.exe" numerant-signed "$scratch/uninstall.exe"
uninstaller_of "$scratch/built-setup.exe" numerant-built "$scratch/built-uninstall.exe"
echo "ok: installed and removed again, keeping each uninstall.exe"

# The unsigned bytes of a file that may be signed.
without_signature() { # in out
  "$osslsigncode" remove-signature -in "$1" -out "$2" >/dev/null 2>&1 || cp "$1" "$2"
}
# A PE file's bytes less its checksum, which signing changes, and less the
# zeros that pad its end to 8 bytes, where the signature is put.
pe_without_checksum() { # in out
  local header
  header=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
  cp "$1" "$2"
  printf '\0\0\0\0' | dd of="$2" bs=1 seek=$((header + 88)) conv=notrunc status=none
  # Keeps the last nonzero byte of the last 8 and all before it.
  local size kept
  size=$(stat -c %s "$2")
  kept=$(tail -c 8 "$2" | od -An -tu1 -v | tr -s ' ' '\n' | sed '/^$/d' |
    awk '$1 != 0 { last = NR } END { print last + 0 }')
  truncate -s $((size - 8 + kept)) "$2"
}
# Every stream and table of a Windows Installer package but its signature's,
# one file each, under a folder.
msi_contents() { # msi folder
  mkdir -p "$2"
  msiinfo streams "$1" | tr -d '\r' | grep -v $'^\x05' | sort >"$2/streams"
  while IFS= read -r stream; do msiinfo extract "$1" "$stream" >"$2/stream.$stream"; done <"$2/streams"
  msiinfo tables "$1" | tr -d '\r' | sort >"$2/tables"
  while IFS= read -r table; do msiinfo export "$1" "$table" >"$2/table.$table"; done <"$2/tables"
  msiinfo suminfo "$1" >"$2/summary"
}

thumbprint_of() { openssl x509 -in "$1" -noout -fingerprint -sha1 | sed 's/^.*=//; s/://g'; }
thumbprint=$(thumbprint_of "$ca/signer.pem")
ca_thumbprint=$(thumbprint_of "$ca/ca.pem")
valid_until=$(openssl x509 -in "$ca/signer.pem" -noout -enddate -dateopt iso_8601 | sed 's/^notAfter=//')
"$signer" --signer "$folder/windows-stage/unsigned/numerant.exe" >/dev/null 2>&1 &&
  fail "an unsigned numerant.exe is said to have a signer"

# kind, signed file, its unsigned build
cases=(
  "numerant.exe|$scratch/zip/$package/numerant.exe|$folder/windows-stage/unsigned/numerant.exe"
  "setup.exe|$folder/$package-setup.exe|$folder/windows-stage/unsigned/setup.exe"
  "uninstall.exe|$scratch/uninstall.exe|$scratch/built-uninstall.exe"
  "msi|$folder/$package.msi|$folder/windows-stage/unsigned/package.msi"
)
for case in "${cases[@]}"; do
  IFS='|' read -r kind signed unsigned <<<"$case"
  echo "== $kind"
  "$osslsigncode" verify -CAfile "$ca/ca.pem" -in "$signed" >"$scratch/verify.log" 2>&1 ||
    fail "$kind does not verify: $(cat "$scratch/verify.log")"
  grep -q "Subject: /CN=Numerant test signer" "$scratch/verify.log" || fail "$kind is not signed by the test signer"
  echo "ok: verified against the test CA"

  # The signer as the release names it for a school's rules and checks,
  # against the certificate itself.
  "$signer" --signer "$signed" >"$scratch/signer.txt" || fail "the signer of $kind cannot be read"
  diff -u - "$scratch/signer.txt" <<EOF || fail "the signer of $kind is not named as above"
authenticode subject: CN=Numerant test signer
authenticode SHA-1 thumbprint: $thumbprint
authenticode certificate valid until: $valid_until
authenticode timestamp: none
EOF
  "$osslsigncode" verify -CAfile "$ca/ca.pem" -require-leaf-hash "sha1:$thumbprint" -in "$signed" >/dev/null 2>&1 ||
    fail "$kind does not verify with the thumbprint named"
  "$osslsigncode" verify -CAfile "$ca/ca.pem" -require-leaf-hash "sha1:$ca_thumbprint" -in "$signed" >/dev/null 2>&1 &&
    fail "$kind verifies with the CA's thumbprint in place of the signer's"
  echo "ok: its signer named by subject and thumbprint, which osslsigncode holds it to"

  # One byte in the middle of the file, deep in what the signature covers.
  altered=$scratch/altered.$kind
  cp "$signed" "$altered"
  offset=$(($(stat -c %s "$altered") / 2))
  byte=$(od -An -tu1 -j "$offset" -N 1 "$altered" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ 255)))" | dd of="$altered" bs=1 seek="$offset" conv=notrunc status=none
  if "$osslsigncode" verify -CAfile "$ca/ca.pem" -in "$altered" >"$scratch/altered.log" 2>&1; then
    fail "$kind with byte $offset changed still verifies"
  fi
  echo "ok: with byte $offset changed it does not verify"

  without_signature "$signed" "$scratch/removed.$kind"
  without_signature "$unsigned" "$scratch/unsigned.$kind"
  case "$kind" in
    numerant.exe)
      cmp "$scratch/removed.$kind" "$scratch/unsigned.$kind" ||
        fail "numerant.exe less its signature is not its unsigned build"
      echo "ok: less its signature, the same bytes as its unsigned build"
      ;;
    *.exe)
      pe_without_checksum "$scratch/removed.$kind" "$scratch/removed.bare"
      pe_without_checksum "$scratch/unsigned.$kind" "$scratch/unsigned.bare"
      cmp "$scratch/removed.bare" "$scratch/unsigned.bare" ||
        fail "$kind less its signature differs from its unsigned build beyond the checksum and padding"
      echo "ok: less its signature, its unsigned build but for the PE checksum and the zeros that pad it to 8 bytes"
      ;;
    msi)
      msi_contents "$signed" "$scratch/signed-msi"
      msi_contents "$unsigned" "$scratch/unsigned-msi"
      diff -r "$scratch/signed-msi" "$scratch/unsigned-msi" >&2 ||
        fail "the signed .msi holds other streams or tables than its unsigned build"
      msiinfo streams "$signed" | grep -q $'^\x05DigitalSignature' || fail "the .msi has no signature stream"
      msiinfo streams "$signed" | grep -q $'^\x05MsiDigitalSignatureEx' &&
        fail "the .msi has the extended signature stream that -add-msi-dse adds"
      echo "ok: the same streams, tables and summary as its unsigned build, and the signature's stream"
      ;;
  esac
done

echo "== Signed twice"
build_signed "$ca/password" "$scratch/again.log" || fail "the second signed build failed: $(tail "$scratch/again.log")"
for made in "$package.zip" "$package-setup.exe" "$package.msi"; do
  cmp "$scratch/first/$made" "$folder/$made" || fail "two signed builds made other bytes of $made"
done
echo "ok: two signed builds made the same zip, installer and .msi"

echo "== A subject of several names"
# As Windows writes it: the last name first, the state as S.
openssl req -newkey rsa:2048 -nodes -subj "/C=DE/ST=Berlin/O=Numerant test/CN=Numerant test publisher" \
  -keyout "$ca/publisher.key" -out "$ca/publisher.csr" 2>/dev/null
openssl x509 -req -in "$ca/publisher.csr" -CA "$ca/ca.pem" -CAkey "$ca/ca.key" -set_serial "0x$(openssl rand -hex 8)" \
  -days 2 -extfile "$ca/extensions.cnf" -extensions code_signing -out "$ca/publisher.pem" 2>/dev/null
"$osslsigncode" sign -certs "$ca/publisher.pem" -key "$ca/publisher.key" \
  -in "$folder/windows-stage/unsigned/numerant.exe" -out "$scratch/publisher.exe" >/dev/null
"$signer" --signer "$scratch/publisher.exe" >"$scratch/signer.txt" || fail "the publisher's signature cannot be read"
grep -qx 'authenticode subject: CN=Numerant test publisher, O=Numerant test, S=Berlin, C=DE' "$scratch/signer.txt" ||
  fail "the subject is named so: $(cat "$scratch/signer.txt")"
echo "ok: $(head -n1 "$scratch/signer.txt")"

echo "== A key in a PKCS#11 token (SoftHSM)"
module=$(find /usr/lib -name libsofthsm2.so -path '*softhsm*' -print -quit)
[ -n "$module" ] || fail "no SoftHSM module"
export SOFTHSM2_CONF=$scratch/softhsm2.conf
mkdir "$scratch/tokens"
echo "directories.tokendir = $scratch/tokens" >"$SOFTHSM2_CONF"
openssl rand -hex 4 >"$ca/pin"
softhsm2-util --init-token --free --label numerant-test --so-pin "$(openssl rand -hex 4)" --pin "$(cat "$ca/pin")" >/dev/null
openssl pkcs8 -topk8 -nocrypt -in "$ca/signer.key" -out "$ca/signer.pk8"
softhsm2-util --import "$ca/signer.pk8" --token numerant-test --label signer --id 01 --pin "$(cat "$ca/pin")" >/dev/null
cat "$ca/signer.pem" "$ca/ca.pem" >"$ca/chain.pem"
token() { # pin_file in out
  env -u NUMERANT_AUTHENTICODE_PFX -u NUMERANT_AUTHENTICODE_TIMESTAMP_URL NUMERANT_AUTHENTICODE_PKCS11_MODULE="$module" \
    NUMERANT_AUTHENTICODE_KEY="pkcs11:token=numerant-test;object=signer;type=private" \
    NUMERANT_AUTHENTICODE_CERT="$ca/chain.pem" NUMERANT_AUTHENTICODE_PASSWORD_FILE="$1" \
    SOURCE_DATE_EPOCH="$(cat "$build_dir/windows-stage/source-date-epoch")" "$signer" "$2" "$3"
}
unsigned_exe=$folder/windows-stage/unsigned/numerant.exe
token "$ca/pin" "$unsigned_exe" "$scratch/token.exe" >"$scratch/token.log" 2>&1 ||
  fail "signing with the token failed: $(cat "$scratch/token.log")"
"$osslsigncode" verify -CAfile "$ca/ca.pem" -in "$scratch/token.exe" >"$scratch/verify.log" 2>&1 ||
  fail "numerant.exe signed with the token does not verify: $(cat "$scratch/verify.log")"
without_signature "$scratch/token.exe" "$scratch/token.removed"
cmp -s "$scratch/token.removed" "$unsigned_exe" || fail "the token's signature changed more than the signature"
echo "ok: signed with the token's key, verified, and only the signature added"
token "$ca/wrong-password" "$unsigned_exe" "$scratch/wrong-pin.exe" >"$scratch/token.log" 2>&1 &&
  fail "signing with a wrong PIN succeeded"
[ ! -e "$scratch/wrong-pin.exe" ] || fail "signing with a wrong PIN left a file"
echo "ok: a wrong PIN fails: $(grep -m1 -i 'fail\|error' "$scratch/token.log")"

echo "== A timestamp"
# openssl answers RFC 3161 requests, on a port of the loopback address that
# the server chooses and writes down.
cat >"$ca/tsa.cnf" <<EOF
[tsa]
default_tsa = test_tsa
[test_tsa]
serial = $ca/tsa.serial
signer_cert = $ca/tsa.pem
signer_key = $ca/tsa.key
certs = $ca/ca.pem
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512, sha1
accuracy = secs:1
ess_cert_id_chain = no
ess_cert_id_alg = sha256
EOF
echo 01 >"$ca/tsa.serial"
python3 - "$ca/tsa.cnf" "$scratch/tsa.port" >"$scratch/tsa.log" 2>&1 <<'PY' &
import http.server, subprocess, sys, tempfile, os

config, port_file = sys.argv[1], sys.argv[2]

class Stamp(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "query"), "wb") as f:
                f.write(query)
            subprocess.run(["openssl", "ts", "-reply", "-config", config,
                            "-queryfile", os.path.join(folder, "query"),
                            "-out", os.path.join(folder, "reply")], check=True)
            with open(os.path.join(folder, "reply"), "rb") as f:
                reply = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

server = http.server.HTTPServer(("127.0.0.1", 0), Stamp)
with open(port_file + ".new", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".new", port_file)
server.serve_forever()
PY
tsa=$!
wait_until 30 "the time-stamping service" test -s "$scratch/tsa.port" || fail "no time-stamping service: $(cat "$scratch/tsa.log")"
NUMERANT_AUTHENTICODE_PFX=$ca/signer.p12 NUMERANT_AUTHENTICODE_PASSWORD_FILE=$ca/password \
  NUMERANT_AUTHENTICODE_TIMESTAMP_URL="http://127.0.0.1:$(cat "$scratch/tsa.port")/" \
  "$signer" "$unsigned_exe" "$scratch/stamped.exe" >"$scratch/stamp.log" 2>&1 ||
  fail "signing with a timestamp failed: $(cat "$scratch/stamp.log")"
"$osslsigncode" verify -CAfile "$ca/ca.pem" -TSA-CAfile "$ca/ca.pem" -in "$scratch/stamped.exe" >"$scratch/verify.log" 2>&1 ||
  fail "the timestamped numerant.exe does not verify: $(cat "$scratch/verify.log")"
# osslsigncode 2.5 names the service's certificate by its serial number.
tsa_serial=$(openssl x509 -noout -serial -in "$ca/tsa.pem" | sed 's/^serial=//')
if ! grep -q 'Timestamp Server Signature verification: ok' "$scratch/verify.log" ||
  ! grep -qi "Serial : $tsa_serial" "$scratch/verify.log"; then
  fail "the signature carries no timestamp of the test service: $(cat "$scratch/verify.log")"
fi
echo "ok: timestamped by the service, verified with its certificate"
"$signer" --signer "$scratch/stamped.exe" >"$scratch/signer.txt" || fail "the signer of the timestamped file cannot be read"
grep -qx 'authenticode timestamp: yes' "$scratch/signer.txt" && grep -qx "authenticode SHA-1 thumbprint: $thumbprint" "$scratch/signer.txt" ||
  fail "the timestamped file's signer is named so: $(cat "$scratch/signer.txt")"
echo "ok: its signer named with its timestamp"
