# The command line of the built binary: list prints the board; a swap with
# no terminal to ask on is refused and changes nothing; on a terminal it
# asks, and y swaps.
source "$(dirname "$0")/lib.sh"

dir=$(board 'General Chat | GC | GC-CN
Sysop | SY | SY-CN
')

listed=$(cd "$dir" && "$ZEMBRA" list)
expected=$(printf ' 1  %-40s%-15s%s\n 2  %-40s%-15s%s' 'General Chat' GC GC-CN Sysop SY SY-CN)
[ "$listed" = "$expected" ] || fail "zembra list printed:"$'\n'"$listed"

before=$(cd "$dir" && find . -type f ! -name ZEMBRA.LCK -exec md5sum {} + | sort)
code=0
(cd "$dir" && "$ZEMBRA" swap 1 2 < /dev/null > "$E2E_TMP/out" 2> "$E2E_TMP/err") || code=$?
[ "$code" = 1 ] || fail "swap without a terminal exited $code"
grep -q '^zembra: refused: there is no terminal to ask on' "$E2E_TMP/err" ||
  fail "swap without a terminal said: $(cat "$E2E_TMP/err")"
after=$(cd "$dir" && find . -type f ! -name ZEMBRA.LCK -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "a refused swap changed the board"
# The lock file each change session keeps beside the conference file: empty,
# and closed to everyone but its owner.
[ "$(cd "$dir" && stat -c '%s %a' SF/ZEMBRA.LCK)" = "0 600" ] ||
  fail "the lock file is $(cd "$dir" && stat -c '%s bytes, mode %a' SF/ZEMBRA.LCK)"

# On a terminal the question comes on standard error (kept in a file here).
runner="$E2E_TMP/swap-on-terminal.sh"
printf '#!/bin/sh\nexec %q swap 1 2\n' "$ZEMBRA" > "$runner"
chmod +x "$runner"
ZEMBRA=$runner start_zembra "$dir"
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -qF 'Swap 1 (General Chat) with 2 (Sysop)? [y/N]' "$E2E_TMP/stderr" 2>/dev/null; do
  [ $SECONDS -le $deadline ] || fail "the question was never asked"
  sleep 0.05
done
type_text y
keys Enter
expect_exit 0
wait_for "Swapped 1 and 2."
relisted=$(cd "$dir" && "$ZEMBRA" list)
[[ "$relisted" == " 1  Sysop"* ]] || fail "after the swap zembra list printed:"$'\n'"$relisted"
