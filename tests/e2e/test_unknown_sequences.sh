# An escape sequence Zembra does not know is consumed whole and ignored:
# typed into a text box, none of it shows. Among them: VT function keys it
# has no use for, bracketed-paste marks, modified keys, a mouse report in
# the form the terminal description did not announce.
source "$(dirname "$0")/lib.sh"

sequences=(
  "1b 5b 39 39 7e"                # ESC [ 99 ~
  "1b 5b 31 3b 39 39 51"          # ESC [ 1 ; 99 Q
  "1b 5b 32 30 30 7e"             # ESC [ 200 ~, bracketed paste begins
  "1b 5b 32 30 31 7e"             # ESC [ 201 ~, and ends
  "1b 4f 5a"                      # ESC O Z
  "1b 4f 35 51"                   # ESC O 5 Q
  "1b 5b 5b 5a"                   # ESC [ [ Z
  "1b 5b 3c 30 3b 35 3b 35 4d"    # ESC [ < 0 ; 5 ; 5 M, an SGR mouse press
  "1b 5b 4d 20 25 25"             # ESC [ M and three bytes, an X10 mouse press
  "1b 5b 31 3b 35 48"             # ESC [ 1 ; 5 H, Ctrl+Home
)

for term in xterm-256color tmux-256color; do
  start_zembra "$(demo_board)" 80 25 "$term"
  wait_for "This Program was written by..."
  keys Enter
  wait_for "MOVE FROM:"
  keys M-e
  wait_for "Description:"
  type_text "<"
  for sequence in "${sequences[@]}"; do
    read -ra bytes <<< "$sequence"
    send_bytes "${bytes[@]}"
  done
  type_text ">"
  wait_for "[<>Main Board   "
  # Alt+letter still works after them: Exit closes the editor.
  keys M-x
  wait_gone "Description:"
  stop_zembra
done
