# Every signal that ends a run (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE,
# SIGUSR1, SIGUSR2, SIGALRM) ends it between events with 128 + the signal
# and the terminal restored: while Zembra waits for a key, and in the middle
# of a sort of 200 conferences, which ends between two swaps with every
# conference's record and message-base files still together.
source "$(dirname "$0")/lib.sh"

for signal in TERM:143 HUP:129; do
  start_zembra "$(demo_board)"
  wait_for "This Program was written by..."
  kill -s "${signal%%:*}" "$(cat "$E2E_TMP/pid")"
  expect_exit "${signal##*:}"
  expect_terminal_restored
  stop_zembra
done

for signal in INT:130 QUIT:131 PIPE:141 USR1:138 USR2:140 ALRM:142 TERM:143 HUP:129; do
  dir=$(numbered_board 200)
  start_zembra "$dir"
  wait_for "This Program was written by..."
  keys Enter
  wait_for "Area 002"
  keys M-a
  wait_for "Caution!!!!"
  keys y
  wait_for "Swapping"
  kill -s "${signal%%:*}" "$(cat "$E2E_TMP/pid")"
  expect_exit "${signal##*:}"
  expect_terminal_restored
  expect_board_consistent "$dir"
  # The sort stopped at the swap it was in: the last record, Area 200 once
  # sorted, is not yet in place.
  ! tail -c 128 "$dir/SF/SFMCONF.DAT" | grep -q "Area 200" || fail "SIG${signal%%:*}: the sort ran to its end"
  stop_zembra
done
