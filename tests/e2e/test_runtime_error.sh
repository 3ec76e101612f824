# A run-time error ends the run with exit code 255 and its message on
# standard error, and leaves the terminal as it found it.
source "$(dirname "$0")/lib.sh"

dir=$(demo_board)
printf 'only one line\r\n' > "$dir/ZCONFIG.CFG"
start_zembra "$dir"
wait_for "This Program was written by..."
keys Enter
expect_exit 255
grep -q '^zembra: Input past end of file in ' "$E2E_TMP/stderr" || fail "unexpected error report"
expect_terminal_restored
wait_for "shell after zembra"
