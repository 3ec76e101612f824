# tools/demo.sh writes the demo board, says where it is and starts Zembra
# on it; a board it did not make is left as it is, one it made is written
# afresh. (ZEMBRA names the built program, so nothing is built here.)
source "$(dirname "$0")/lib.sh"

demo_sh=$(realpath "$(dirname "$0")/../../tools/demo.sh")

# Somebody's own board where the demo would go.
theirs=$(board 'Their Board | SF-THEIRS | CN.THEIRS
')
before=$(cd "$theirs" && find . -type f -exec md5sum {} + | LC_ALL=C sort)
code=0
DEMO_DIR=$theirs ZEMBRA=$ZEMBRA bash "$demo_sh" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
[ "$code" = 1 ] || fail "demo.sh on a board it did not make: exit code $code"
grep -qF "$theirs is not a demo board this script made; it is left as it is." "$E2E_TMP/err" ||
  fail "demo.sh said: $(cat "$E2E_TMP/err")"
after=$(cd "$theirs" && find . -type f -exec md5sum {} + | LC_ALL=C sort)
[ "$before" = "$after" ] || fail "demo.sh changed a board it did not make"

# Its own board, in a terminal.
demo=$E2E_TMP/demo-board
program=$ZEMBRA
ZEMBRA=$demo_sh
ZEMBRA_PREFIX=(env "DEMO_DIR=$demo" "ZEMBRA=$program" bash)
start_zembra "$E2E_TMP"
wait_for "This Program was written by..."
keys Enter
wait_for "Main Board"
keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
wait_for "The demo board stays in $demo."
wait_for "Run tools/demo.sh again for a fresh one."
screen | grep -qF "A demo board of 40 conferences is in $demo" || fail "demo.sh did not say where the board is"
stop_zembra
ZEMBRA=$program

# Run again, it writes its own board afresh.
echo "left over" >"$demo/SF/EXTRA.TXT"
DEMO_DIR=$demo ZEMBRA=$ZEMBRA bash "$demo_sh" </dev/null >/dev/null 2>&1 || true
[ ! -e "$demo/SF/EXTRA.TXT" ] || fail "demo.sh did not write its own board afresh"
[ -f "$demo/SF/SFMCONF.DAT" ] && [ -f "$demo/ZCONFIG.CFG" ] || fail "demo.sh wrote no board the second time"
