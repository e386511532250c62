#!/usr/bin/env bash
# The exploit mitigations of numerant.exe, read back from the binary, each
# missing one named: ASLR, high-entropy ASLR and DEP in the shipped exe's PE
# header, and the stack protector and the fortified memory and string calls
# in the unstripped build, whose symbols say what the linker pulled in from
# libssp (or the runtime's own copy). With -static a missing symbol means that
# nothing in the program called it.
#   pe_hardening_test.sh SHIPPED_EXE UNSTRIPPED_EXE OBJDUMP NM
set -euo pipefail

usage="usage: pe_hardening_test.sh SHIPPED_EXE UNSTRIPPED_EXE OBJDUMP NM"
shipped=${1:?$usage}
unstripped=${2:?$usage}
objdump=${3:?$usage}
nm=${4:?$usage}

missing=()
characteristics=$("$objdump" -p "$shipped" | awk '$1 == "DllCharacteristics" { print $2 }')
[ -n "$characteristics" ] || { echo "FAIL: objdump shows no DllCharacteristics in $shipped"; exit 1; }
echo "DllCharacteristics of $shipped: 0x$characteristics"
for flag in 0x20:HIGH_ENTROPY_VA 0x40:DYNAMIC_BASE 0x100:NX_COMPAT; do
  (((16#$characteristics & ${flag%%:*}) != 0)) || missing+=("${flag#*:} in the PE header")
done

symbols=$("$nm" "$unstripped")
grep -Eq ' __stack_chk_fail$' <<<"$symbols" || missing+=("__stack_chk_fail (-fstack-protector-strong)")
grep -Eq ' __stack_chk_guard$' <<<"$symbols" || missing+=("__stack_chk_guard (-fstack-protector-strong)")
# __chk_fail comes with the stack protector; only a __<function>_chk says
# that a call was fortified.
fortified=$(grep -Eo ' __[a-z0-9]+_chk$' <<<"$symbols" | sort -u | xargs || true)
[ -n "$fortified" ] || missing+=("a fortified __<function>_chk call (-D_FORTIFY_SOURCE=2)")

if [ "${#missing[@]}" -gt 0 ]; then
  for feature in "${missing[@]}"; do echo "FAIL: $(basename "$shipped") lacks $feature"; done
  exit 1
fi
echo "PASS: ASLR (high-entropy), DEP, the stack protector and fortified calls: $fortified"
