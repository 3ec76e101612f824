# SIGTERM and SIGHUP end the run between events with 128 + the signal, and
# the terminal is restored.
source "$(dirname "$0")/lib.sh"

for signal in TERM:143 HUP:129; do
  start_zembra "$(demo_board)"
  wait_for "This Program was written by..."
  kill -s "${signal%%:*}" "$(cat "$E2E_TMP/pid")"
  expect_exit "${signal##*:}"
  expect_terminal_restored
  stop_zembra
done
