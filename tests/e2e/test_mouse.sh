# The mouse: a click presses a button, a double-click on a list line is the
# list's double-click (Swap takes the line as its source), the wheel scrolls.
# A press and its release that arrive in one write (a touchpad tap, a slow
# link) are a click all the same, and two such clicks a double-click.
source "$(dirname "$0")/lib.sh"

start_zembra "$(demo_board)"
wait_for "This Program was written by..."
[ "$(pane '#{mouse_standard_flag}')" = 1 ] || fail "mouse reporting not asked for"
# OK: the About window's interior starts at column 9, row 4; the button at
# 24, 12 within it, 12 wide and 3 high.
click_in_one_write 38 17
wait_gone "This Program was written by..."
wait_for "MOVE FROM:"

# The list's lines start on row 3 (below the headings and the list's frame).
second_line=$(screen | sed -n 5p | sed "s/^│ │ *//" | cut -c1-24)
click 10 4
click 10 4
wait_gone "SOURCE"
screen | grep -A1 -F "MOVE FROM:" | grep -qF "$second_line" ||
  fail "the double-clicked line ($second_line) is not the swap's source"

# The third line, double-clicked in one write, is the destination: Swap asks.
click_in_one_write 10 5 2
wait_for "Are you sure to want to SWAP"
keys n
wait_gone "Are you sure to want to SWAP"
wait_for "SOURCE"

# The fourth line, clicked in one write, is selected: Enter makes it the source.
fourth_line=$(screen | sed -n 7p | sed "s/^│ │ *//" | cut -c1-24)
click_in_one_write 10 6
keys Enter
wait_gone "SOURCE"
screen | grep -A1 -F "MOVE FROM:" | grep -qF "$fourth_line" ||
  fail "the line clicked in one write ($fourth_line) is not the swap's source"

first_line=$(screen | sed -n 4p | sed "s/^│ │ *//" | cut -c1-24)
wheel_down 10 6
wheel_down 10 6
wait_gone "$first_line"

# Exit: the list window's interior starts at 1, 1; the button at 65, 19.
click 71 21
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
