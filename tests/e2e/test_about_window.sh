# The About window comes first with its texts, in its colours (light cyan on
# cyan), and Enter presses its OK; Alt+X then leaves through Exit.
source "$(dirname "$0")/lib.sh"

start_zembra "$(demo_board)"
wait_for "This Program was written by..."
wait_for "Version 1.0 30 July 1993"
wait_for "Please Read Documenation File."

# 256-colour terminal: DOS 11 (light cyan) is curses colour 14, DOS 3 (cyan)
# curses 6.
version_line=$(screen_colours | grep -F "Version 1.0 30 July 1993")
[[ $version_line == *$'\e[96m'* || $version_line == *"38;5;14"* ]] || fail "About text not light cyan"
[[ $version_line == *$'\e[46m'* || $version_line == *"48;5;6"* ]] || fail "About text not on cyan"

keys Enter
wait_gone "This Program was written by..."
wait_for "MOVE FROM:"

keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
expect_terminal_restored
