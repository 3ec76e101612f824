# 80 x 24 is enough (the bottom row holds only desktop); anything smaller
# shows a notice until the terminal grows again, and resizing never hurts.
# While the notice shows, keys and clicks do nothing; growing again shows
# the screen as it was.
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

# Blind, the keys of a swap (Down, Enter, Down, Enter, Yes), a click on
# Exit and Alt+X change nothing behind the notice.
before=$(screen)
t resize-window -t "$E2E_SESSION" -x 70 -y 24
wait_for "at least 80 x 24"
keys Down Enter Down Enter y
click 71 21
keys M-x
# Time for Zembra to read them while it is still too small.
sleep 0.5
t resize-window -t "$E2E_SESSION" -x 80 -y 24
wait_gone "at least 80 x 24"
wait_for "MOVE FROM:"
[ "$(screen)" = "$before" ] || fail "the screen changed behind the notice"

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
