# The windows need a terminal. Without a usable one Zembra says why in one
# line on standard error and ends with 1 at once, before anything is drawn
# and without taking a key: standard input or output not a terminal, TERM
# unset, unknown, or naming a terminal that cannot move its cursor.
source "$(dirname "$0")/lib.sh"

now_ms() { date +%s%3N; }

# expect_refused WHAT: Zembra ended within a second with 1 and one line on
# standard error that says WHAT, and nothing reached the screen.
expect_refused() {
  local started=$1 what=$2
  expect_exit 1
  local took=$(($(now_ms) - started))
  [ "$took" -lt 1000 ] || fail "took $took ms to give up"
  [ "$(wc -l < "$E2E_TMP/stderr")" = 1 ] || fail "not one line: $(cat "$E2E_TMP/stderr")"
  grep -qF -- "$what" "$E2E_TMP/stderr" || fail "message does not say \"$what\""
  [ "$(screen | grep -cv '^$')" = 1 ] || fail "something was drawn"
}

# Standard input from /dev/null, with no terminal at all.
started=$(now_ms)
code=0
"$ZEMBRA" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
[ "$code" = 1 ] || fail "</dev/null: exit code $code, expected 1"
[ $(($(now_ms) - started)) -lt 1000 ] || fail "</dev/null: took more than a second"
[ ! -s "$E2E_TMP/out" ] || fail "</dev/null: something was written to standard output"
[ "$(cat "$E2E_TMP/err")" = "zembra: cannot draw the windows: standard input is not a terminal" ] ||
  fail "</dev/null: $(cat "$E2E_TMP/err")"

# In a terminal, each way of making it unusable.
dir=$(demo_board)
cases=(
  "env TERM=dumb|TERM=dumb cannot move the cursor"
  "env -u TERM|TERM is not set"
  "env TERM=no-such-terminal|TERM=no-such-terminal names a terminal that terminfo does not know"
)
for case in "${cases[@]}"; do
  read -ra ZEMBRA_PREFIX <<< "${case%%|*}"
  started=$(now_ms)
  start_zembra "$dir"
  expect_refused "$started" "${case#*|}"
  stop_zembra
done

# Standard output redirected: nothing written there either.
ZEMBRA_PREFIX=(sh -c 'exec "$@" > "$0"' "$E2E_TMP/out")
started=$(now_ms)
start_zembra "$dir"
expect_refused "$started" "standard output is not a terminal"
[ ! -s "$E2E_TMP/out" ] || fail "something was written to the redirected output"
