# A first hour without a board: `zembra demo DIR` writes one with its path
# file, and the windows started anywhere with --config (before or after the
# other options) work on it, writing nothing where they were started.
source "$(dirname "$0")/lib.sh"

tryout=$E2E_TMP/tryout
out=$("$ZEMBRA" demo "$tryout" </dev/null) || fail "zembra demo failed"
grep -qF "A demo board of 40 conferences is in $tryout" <<<"$out" || fail "zembra demo said: $out"
grep -qF "its path file is $tryout/ZCONFIG.CFG." <<<"$out" || fail "zembra demo said: $out"
code=0
"$ZEMBRA" demo "$tryout" </dev/null >/dev/null 2>"$E2E_TMP/again" || code=$?
[ "$code" = 1 ] || fail "a second zembra demo into $tryout: exit code $code"
grep -qx "zembra: $tryout is not an empty directory; .*" "$E2E_TMP/again" ||
  fail "a second zembra demo said: $(cat "$E2E_TMP/again")"

elsewhere=$E2E_TMP/elsewhere
mkdir "$elsewhere"
for arguments in "--config $tryout/ZCONFIG.CFG --ascii" "--ascii --config=$tryout/ZCONFIG.CFG"; do
  # shellcheck disable=SC2206  # the words of each case are meant to split
  ZEMBRA_ARGS=($arguments)
  start_zembra "$elsewhere"
  wait_for "This Program was written by..."
  keys Enter
  wait_for "Main Board"
  wait_for "CN.HAMRADIO"
  keys M-x
  wait_for "Thank You for Using Zembra."
  keys Enter
  expect_exit 0
  stop_zembra
done
[ -z "$(ls -A "$elsewhere")" ] || fail "the windows wrote where they were started: $(ls -A "$elsewhere")"
