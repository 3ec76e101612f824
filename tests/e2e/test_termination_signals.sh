# Every signal that ends a run (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE,
# SIGUSR1, SIGUSR2, SIGALRM) ends it between events with 128 + the signal
# and the terminal restored: while Zembra waits for a key, and in the middle
# of a sort of 200 conferences, which is one change: the signal is taken once
# it is made whole, with every conference's record and message-base files
# together and in order.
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
  # The sort is quick now that it is one change: the signal comes while it
  # runs or just before or after it.
  sleep 0.05
  kill -s "${signal%%:*}" "$(cat "$E2E_TMP/pid")"
  expect_exit "${signal##*:}"
  expect_terminal_restored
  expect_board_consistent "$dir"
  # Never half sorted: sorted (Area 001 first, Area 200 last) or as before
  # (Area 002 first, Area 001 last).
  first=$(head -c 128 "$dir/SF/SFMCONF.DAT" | tr -cd 'A-Za-z0-9 ' | grep -o 'Area [0-9]*' | head -1)
  last=$(tail -c 128 "$dir/SF/SFMCONF.DAT" | tr -cd 'A-Za-z0-9 ' | grep -o 'Area [0-9]*' | head -1)
  [[ "$first/$last" == "Area 001/Area 200" || "$first/$last" == "Area 002/Area 001" ]] ||
    fail "SIG${signal%%:*}: the sort was left half made ($first ... $last)"
  stop_zembra
done
