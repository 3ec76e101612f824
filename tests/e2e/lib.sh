# Helpers for the real-terminal journeys: Zembra runs in a detached tmux
# session on a private server, keys go in with send-keys, the screen comes
# back with capture-pane. Source it from a journey invoked as
#   bash test_X.sh <path-to-zembra> <path-to-mkboard>

set -euo pipefail

ZEMBRA=$(realpath "$1")
MKBOARD=$(realpath "$2")
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zembra-e2e.XXXXXX")
E2E_SOCKET="zembra-e2e-$$-$RANDOM"
E2E_SESSION=journey
E2E_TIMEOUT=${E2E_TIMEOUT:-8}

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

t() { tmux -L "$E2E_SOCKET" "$@"; }

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$(t list-sessions 2>/dev/null)" ]; then
    echo "--- screen:" >&2
    t capture-pane -p -t "$E2E_SESSION" >&2 || true
  fi
  for f in stderr rc; do
    [ -s "$E2E_TMP/$f" ] && { echo "--- $f:" >&2; cat "$E2E_TMP/$f" >&2; }
  done
  exit 1
}

# start_zembra DIR [COLS ROWS [TERM]]: runs Zembra in DIR in a terminal of the
# given size (80 x 25 unless told). Its standard error goes to $E2E_TMP/stderr,
# its pid to $E2E_TMP/pid; once it ends, its exit code lands in $E2E_TMP/rc and
# the terminal's settings as `stty -a` shows them in $E2E_TMP/stty, and the
# pane stays open, showing "shell after zembra", so it can still be read.
start_zembra() {
  local dir=$1 cols=${2:-80} rows=${3:-25} term=${4:-tmux-256color}
  local runner="$E2E_TMP/run.sh"
  # Arguments: the board directory, $E2E_TMP, the program.
  cat > "$runner" <<'EOF'
cd "$1" || exit 99
sh -c 'echo $$ > "$0"; exec "$1"' "$2/pid" "$3" 2> "$2/stderr"
code=$?
stty -a > "$2/stty.tmp"; mv "$2/stty.tmp" "$2/stty"
echo $code > "$2/rc.tmp"; mv "$2/rc.tmp" "$2/rc"
echo "shell after zembra"
exec sleep 600
EOF
  t -f /dev/null start-server \; set -g status off \; set -g default-terminal "$term" \
    \; set -g escape-time 0 \
    \; new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" \
    "sh $(printf %q "$runner") $(printf %q "$dir") $(printf %q "$E2E_TMP") $(printf %q "$ZEMBRA")"
  wait_for_file pid
}

# stop_zembra: ends the terminal (and Zembra with it) so that the next
# start_zembra begins afresh.
stop_zembra() {
  t kill-server 2>/dev/null || true
  rm -f "$E2E_TMP"/{pid,rc,stty,stderr}
}

# keys KEY...: send-keys names (Enter, Tab, M-x, Escape, F4, C-F4 ...).
keys() { t send-keys -t "$E2E_SESSION" "$@"; }
# type_text TEXT: the characters as they are.
type_text() { t send-keys -t "$E2E_SESSION" -l "$1"; }

# A mouse report as tmux hands it to the program (the X10 form: ESC [ M and
# three bytes: 32 + button code, 33 + column, 33 + row).
mouse_report() {
  printf '\033[M%b%b%b' "$(printf '\\%03o' $(($1 + 32)))" "$(printf '\\%03o' $(($2 + 33)))" \
    "$(printf '\\%03o' $(($3 + 33)))"
}
# click COL ROW: the left button pressed and released on that cell.
click() {
  type_text "$(mouse_report 0 "$1" "$2")"
  type_text "$(mouse_report 3 "$1" "$2")"
}
# wheel_down COL ROW
wheel_down() { type_text "$(mouse_report 65 "$1" "$2")"; }

screen() { t capture-pane -p -t "$E2E_SESSION"; }
# screen_colours: the screen with its colour and attribute escapes.
screen_colours() { t capture-pane -p -e -t "$E2E_SESSION"; }
pane() { t display -p -t "$E2E_SESSION" "$1"; }

# wait_for TEXT: polls the screen until TEXT appears.
wait_for() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ $SECONDS -le $deadline ]; do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "\"$1\" never appeared on the screen"
}

# wait_gone TEXT: polls the screen until TEXT is no longer on it.
wait_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ $SECONDS -le $deadline ]; do
    screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "\"$1\" stayed on the screen"
}

wait_for_file() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ $SECONDS -le $deadline ]; do
    [ -s "$E2E_TMP/$1" ] && return 0
    sleep 0.05
  done
  fail "$1 never written"
}

# wait_exit: waits for Zembra to end and prints its exit code.
wait_exit() {
  wait_for_file rc
  cat "$E2E_TMP/rc"
}

expect_exit() {
  local code
  code=$(wait_exit)
  [ "$code" = "$1" ] || fail "exit code $code, expected $1"
}

# expect_terminal_restored: after Zembra ended, the terminal echoes and edits
# lines again, the cursor shows and the full-screen mode is left.
expect_terminal_restored() {
  wait_for_file stty
  local settings
  settings=$(tr '\n' ' ' < "$E2E_TMP/stty")
  for flag in echo icanon isig icrnl; do
    [[ " $settings " == *" $flag "* ]] || fail "terminal left without $flag: $settings"
  done
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "terminal left in the alternate screen"
  [ "$(pane '#{mouse_any_flag}#{mouse_standard_flag}')" = 00 ] || fail "mouse reporting left on"
}

# board DESCRIPTION_TEXT: writes a board into a fresh directory, prints it.
board() {
  local dir="$E2E_TMP/board.$RANDOM"
  printf '%s' "$1" | "$MKBOARD" "$dir" >/dev/null
  echo "$dir"
}

demo_board() {
  local dir="$E2E_TMP/demo"
  "$MKBOARD" --demo "$dir" >/dev/null
  echo "$dir"
}
