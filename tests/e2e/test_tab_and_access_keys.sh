# Alt+letter presses a button by its access key; Tab and Shift+Tab walk the
# tab order, and Enter presses the button that has the focus.
source "$(dirname "$0")/lib.sh"

start_zembra "$(demo_board)"
wait_for "This Program was written by..."
keys M-o
wait_gone "This Program was written by..."
wait_for "MOVE FROM:"

# The list has the focus; its tab order goes on to Edit, Swap, AlphaBetize
# and Exit. Were the focus still on the list, Enter would start a swap.
keys Tab Tab Tab BTab Tab Tab
keys Enter
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
expect_terminal_restored
