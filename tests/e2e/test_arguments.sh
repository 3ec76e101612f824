# --help and --version print and succeed; any other argument is a usage
# error; a terminal curses cannot drive is refused. None of these draws.
source "$(dirname "$0")/lib.sh"

out=$("$ZEMBRA" --version </dev/null) || fail "--version failed"
[[ $out =~ ^zembra\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
out=$("$ZEMBRA" --help </dev/null) || fail "--help failed"
[[ $out == Usage:* ]] || fail "--help printed: $out"

for args in "--bogus" "board" "--help extra" "-h"; do
  code=0
  # shellcheck disable=SC2086  # the words of each case are meant to split
  "$ZEMBRA" $args </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
  [ "$code" = 2 ] || fail "zembra $args: exit code $code, expected 2"
  [ ! -s "$E2E_TMP/out" ] || fail "zembra $args printed on standard output"
  grep -q '^Usage:' "$E2E_TMP/err" || fail "zembra $args: no usage on standard error"
done

# A terminal type terminfo does not know: a message, exit code 1.
code=0
TERM=no-such-terminal "$ZEMBRA" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
[ "$code" = 1 ] || fail "unknown TERM: exit code $code, expected 1"
grep -qF "TERM=no-such-terminal" "$E2E_TMP/err" || fail "unknown TERM: $(cat "$E2E_TMP/err")"
