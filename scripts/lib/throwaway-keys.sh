# shellcheck shell=bash
# Throwaway signing keys for the checks of what is signed, made afresh for
# each run and never kept, so that no check needs a real key:
#   throwaway_openpgp_key NAME         an OpenPGP signing key without a
#                                      passphrase, in $GNUPGHOME (made by the
#                                      caller); prints its fingerprint
#   throwaway_authenticode DIR         in DIR, a test CA (ca.pem, ca.key) and a
#                                      code-signing certificate under it
#                                      (signer.pem, signer.key), as a PKCS#12
#                                      file (signer.p12) whose password is in
#                                      the file DIR/password
#   throwaway_certificate DIR NAME EXTENSIONS
#                                      another certificate under DIR's CA,
#                                      DIR/NAME.pem and .key, with a section of
#                                      DIR/extensions.cnf (code_signing,
#                                      time_stamping)
# Every certificate is "/CN=Numerant test NAME" (the CA's NAME is CA) and
# lasts two days.

throwaway_openpgp_key() {
  gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <test@numerant.invalid>" ed25519 sign never
  gpg --batch --with-colons --list-secret-keys "$1 <test@numerant.invalid>" |
    awk -F: '$1 == "fpr" { print $10; exit }'
}

throwaway_certificate() {
  openssl req -newkey rsa:2048 -nodes -subj "/CN=Numerant test $2" \
    -keyout "$1/$2.key" -out "$1/$2.csr" 2>/dev/null
  openssl x509 -req -in "$1/$2.csr" -CA "$1/ca.pem" -CAkey "$1/ca.key" \
    -set_serial "0x$(openssl rand -hex 8)" -days 2 -extfile "$1/extensions.cnf" -extensions "$3" \
    -out "$1/$2.pem" 2>/dev/null
}

throwaway_authenticode() {
  mkdir -p "$1"
  cat >"$1/extensions.cnf" <<'EOF'
[code_signing]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[time_stamping]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
EOF
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Numerant test CA" \
    -addext "basicConstraints = critical, CA:TRUE" -addext "keyUsage = critical, keyCertSign" \
    -keyout "$1/ca.key" -out "$1/ca.pem" 2>/dev/null
  throwaway_certificate "$1" signer code_signing
  openssl rand -base64 18 >"$1/password"
  openssl pkcs12 -export -in "$1/signer.pem" -inkey "$1/signer.key" -certfile "$1/ca.pem" \
    -passout "file:$1/password" -out "$1/signer.p12"
}
