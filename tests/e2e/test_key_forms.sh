# The keys arrive in whatever form the terminal sends them, beside the one
# its terminfo entry names: cursor keys in the normal (ESC [ A) and the
# application (ESC O A) form, Home and End as ESC [ H / F, ESC O H / F,
# ESC [ 1 ~ / 4 ~ and ESC [ 7 ~ / 8 ~, PgUp and PgDn, Delete and Insert as
# ESC [ n ~, and F1 as xterm, VT220 and the Linux console send it.
source "$(dirname "$0")/lib.sh"

# selected_source: the text under MOVE FROM:, the swap's source line.
selected_source() { screen | grep -A1 -F "MOVE FROM:" | tail -1; }

for term in xterm-256color screen linux; do
  start_zembra "$(demo_board)" 80 25 "$term"
  wait_for "This Program was written by..."
  keys Enter
  wait_for "MOVE FROM:"

  # Down, Down, Down, Up in alternating forms select the second line;
  # Enter on it makes it the swap's source.
  send_bytes 1b 5b 42
  send_bytes 1b 4f 42
  send_bytes 1b 5b 42
  send_bytes 1b 4f 41
  keys Enter
  wait_gone "SOURCE"
  [[ $(selected_source) == *"2  Ham Radio Operators"* ]] ||
    fail "$term: arrows selected \"$(selected_source)\""

  for forms in "1b 5b 46|1b 5b 48" "1b 4f 46|1b 4f 48" "1b 5b 34 7e|1b 5b 31 7e" \
    "1b 5b 38 7e|1b 5b 37 7e" "1b 5b 36 7e|1b 5b 35 7e"; do
    # End (or PgDn) leaves the first line out of view, Home (or PgUp) brings
    # it back.
    read -ra down <<< "${forms%%|*}"
    read -ra up <<< "${forms#*|}"
    send_bytes "${down[@]}"
    wait_gone "1  Main Board"
    send_bytes "${up[@]}"
    wait_for "1  Main Board"
  done

  for f1 in "1b 4f 50" "1b 5b 31 31 7e" "1b 5b 5b 41"; do
    read -ra bytes <<< "$f1"
    send_bytes "${bytes[@]}"
    wait_for "Tab, Shift+Tab"
    keys Escape
    wait_gone "Tab, Shift+Tab"
  done

  # In the editor's description box (of the first conference, which PgUp
  # selected): Home, a letter; Right twice, a letter; Left twice, a letter;
  # Delete; Insert (nothing); End, a letter.
  keys M-e
  wait_for "Description:"
  send_bytes 1b 5b 48
  type_text "X"
  send_bytes 1b 5b 43
  send_bytes 1b 4f 43
  type_text "Y"
  send_bytes 1b 5b 44
  send_bytes 1b 4f 44
  type_text "Z"
  send_bytes 1b 5b 33 7e
  send_bytes 1b 5b 32 7e
  send_bytes 1b 4f 46
  type_text "!"
  wait_for "[XMZYin Board!"
  stop_zembra
done
