# A first start without a path file: the paths are asked for, typed and
# saved, the list shows the board, and Exit ends the run with code 0.
source "$(dirname "$0")/lib.sh"

dir=$(board 'General Chat | GEN | CN.GEN
Sysop Corner | SYS | CN.SYS
')
rm -f "$dir/ZCONFIG.CFG"

start_zembra "$dir"
wait_for "This Program was written by..."
keys Enter
wait_for "CFG files not found, please enter information."
keys Enter
save_file_locations "$dir/SF" "$dir/MSG/" "$dir/CN"
wait_for "General Chat"
wait_for "CN.SYS"

printf '%s\\\r\n%s\r\n%s\\\r\n' "$dir/SF" "$dir/MSG/" "$dir/CN" > "$E2E_TMP/expected"
cmp -s "$dir/ZCONFIG.CFG" "$E2E_TMP/expected" || fail "ZCONFIG.CFG holds: $(od -c "$dir/ZCONFIG.CFG")"

keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
expect_terminal_restored
