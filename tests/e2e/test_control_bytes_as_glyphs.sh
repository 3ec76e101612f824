# A conference name holding ESC sequences and control bytes is drawn as CP437
# glyphs: nothing of it reaches the terminal, which keeps its title and its
# screen.
source "$(dirname "$0")/lib.sh"

# ESC ] 2 ; OWNED BEL would retitle the terminal, ESC [ 2 J clear it.
name=$'\e]2;OWNED\a\x01\x7f\e[2J'
dir=$(board "$name | SFNET | CNET
Plain Conference | SF2 | CN2
")
start_zembra "$dir"
title=$(pane '#{pane_title}')
wait_for "This Program was written by..."
keys Enter
wait_for "Plain Conference"

wait_for "←]2;OWNED•☺⌂←[2J"
screen | grep -qF "MOVE FROM:" || fail "screen was cleared"
[ "$(pane '#{pane_title}')" = "$title" ] || fail "terminal title changed to $(pane '#{pane_title}')"

keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
