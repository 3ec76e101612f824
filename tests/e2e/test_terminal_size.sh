# 80 x 24 is enough (the bottom row holds only desktop); anything smaller
# shows a notice until the terminal grows again, and resizing never hurts.
source "$(dirname "$0")/lib.sh"

start_zembra "$(demo_board)" 80 24
wait_for "Version 1.0 30 July 1993"
keys Enter
wait_for "MOVE FROM:"
wait_for "Exit"

t resize-window -t "$E2E_SESSION" -x 79 -y 24
wait_for "at least 80 x 24"
t resize-window -t "$E2E_SESSION" -x 80 -y 20
wait_for "at least 80 x 24"
t resize-window -t "$E2E_SESSION" -x 80 -y 24
wait_for "MOVE FROM:"
wait_gone "at least 80 x 24"

t resize-window -t "$E2E_SESSION" -x 100 -y 30
wait_for "MOVE FROM:"
keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0

stop_zembra
start_zembra "$(demo_board)" 60 20
wait_for "at least 80 x 24"
t resize-window -t "$E2E_SESSION" -x 80 -y 25
wait_for "This Program was written by..."
