# shellcheck shell=bash
# Sourced: what the APT repository asks of an OpenPGP key in the caller's
# GNUPGHOME.
#   one_key NAME [secret]   prints the fingerprint of the one key that NAME
#                           (a fingerprint, an ID or a user ID) names, of
#                           the secret keys with "secret"; fails, saying so,
#                           when it names none or several
#   refuse_key_expiring FINGERPRINT
#                           fails, naming the date, when the key expires
#                           within 90 days: apt refuses a repository signed
#                           by an expired key, and a room whose keyring has
#                           only that key stops updating without a word.
#                           The date is the earliest of the primary key's and
#                           that of the newest signing subkey, which gpg
#                           signs with.
one_key() {
  local fingerprints list=--list-keys record=pub
  [ "${2:-}" != secret ] || { list=--list-secret-keys record=sec; }
  fingerprints=$(gpg --batch --with-colons "$list" -- "$1" 2>/dev/null |
    awk -F: -v record="$record" '$1 == record { want = 1; next } want && $1 == "fpr" { print $10; want = 0 }')
  if [ "$(grep -c . <<<"$fingerprints")" -ne 1 ]; then
    echo "FAIL: $1 names $(grep -c . <<<"$fingerprints") ${2:+$2 }keys in ${GNUPGHOME:-~/.gnupg}, not one" >&2
    return 1
  fi
  echo "$fingerprints"
}

refuse_key_expiring() {
  local key=$1 expires days=90
  # Fields: 2 validity, 6 creation, 7 expiry, 12 capabilities.
  expires=$(gpg --batch --with-colons --list-keys -- "$key" | awk -F: '
    $1 == "pub" { primary = $7 }
    $1 == "sub" && $12 ~ /s/ && $2 !~ /[er]/ && $6 >= newest { newest = $6; signing = $7 }
    END {
      expiry = primary
      if (signing != "" && (expiry == "" || signing < expiry)) expiry = signing
      print expiry
    }')
  if [ -n "$expires" ] && [ "$expires" -lt $(($(date +%s) + days * 86400)) ]; then
    echo "FAIL: the key $key expires on $(date -u -d "@$expires" +%F), within $days days: from then" \
      "machines that trust it refuse every update, and say nothing. Extend it (gpg --quick-set-expire)" \
      "and run this again: the keyring package brings the extended key to the machines." >&2
    return 1
  fi
}
