# Typed characters become CP437 bytes and show as their glyphs; one that
# CP437 lacks is refused with the terminal's bell.
source "$(dirname "$0")/lib.sh"

start_zembra "$(demo_board)"
wait_for "This Program was written by..."
keys Enter
wait_for "MOVE FROM:"
keys M-e
wait_for "Description:"
# The focus is in the description box; these are typed at its caret.
type_text "é☺½"
wait_for "é☺½"

# Bells are flagged on windows other than the current one, so a second
# window is made current while the refused character goes in.
t set -g monitor-bell on
t new-window -d
t select-window -t "$E2E_SESSION:1"
t send-keys -t "$E2E_SESSION:0" -l "€"
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(t display -p -t "$E2E_SESSION:0" '#{window_bell_flag}')" = 1 ]; do
  [ $SECONDS -le $deadline ] || fail "no bell for a character CP437 lacks"
  sleep 0.05
done
t select-window -t "$E2E_SESSION:0"
t capture-pane -p -t "$E2E_SESSION:0" | grep -qF "€" && fail "refused character shown"
t capture-pane -p -t "$E2E_SESSION:0" | grep -qF "é☺½" || fail "typed text lost"
true
