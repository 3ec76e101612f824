# Edit a conference, change its description, Save, Exit: the list shows the
# new name and the record file holds it.
source "$(dirname "$0")/lib.sh"

dir=$(board 'General Chat | GEN | CN.GEN
Sysop Corner | SYS | CN.SYS
')

start_zembra "$dir"
wait_for "This Program was written by..."
keys Enter
wait_for "Sysop Corner"
keys Down Down
keys M-e
wait_for "SF File Areas EDITOR"
wait_for "Sysop Corner"

# The description box is first in the tab order, so the editor opens with it
# focused.
keys End
for _ in $(seq 12); do keys BSpace; done
type_text "Operators Lounge"
keys M-s
wait_for "ARE YOU SURE?"
keys Enter
wait_gone "ARE YOU SURE?"
keys M-x
wait_gone "SF File Areas EDITOR"
wait_for " 2  Operators Lounge"

grep -q "Operators Lounge" "$dir/SF/SFMCONF.DAT" || fail "the record file lacks the new name"

keys M-x
wait_for "Thank You for Using Zembra."
keys Enter
expect_exit 0
