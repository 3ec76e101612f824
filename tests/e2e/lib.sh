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

# The windows draw UTF-8 glyphs only in a UTF-8 locale; journeys that want
# another say so.
export LC_ALL=C.UTF-8

# Words put before Zembra's path (an `env` setting, a wrapper) and after it
# (its arguments) when start_zembra runs it.
ZEMBRA_PREFIX=()
ZEMBRA_ARGS=()

# start_zembra DIR [COLS ROWS [TERM]]: runs Zembra in DIR in a terminal of the
# given size (80 x 25 unless told). Its standard error goes to $E2E_TMP/stderr,
# its pid to $E2E_TMP/pid; once it ends, its exit code lands in $E2E_TMP/rc and
# the terminal's settings as `stty -a` shows them in $E2E_TMP/stty, and the
# pane stays open, showing "shell after zembra", so it can still be read.
start_zembra() {
  local dir=$1 cols=${2:-80} rows=${3:-25} term=${4:-tmux-256color}
  local runner="$E2E_TMP/run.sh"
  # Arguments: the board directory, $E2E_TMP, the command.
  cat > "$runner" <<'EOF'
cd "$1" || exit 99
tmp=$2
shift 2
sh -c 'echo $$ > "$0"; exec "$@"' "$tmp/pid" "$@" 2> "$tmp/stderr"
code=$?
stty -a > "$tmp/stty.tmp"; mv "$tmp/stty.tmp" "$tmp/stty"
echo $code > "$tmp/rc.tmp"; mv "$tmp/rc.tmp" "$tmp/rc"
echo "shell after zembra"
exec sleep 600
EOF
  local command word
  command="sh $(printf %q "$runner") $(printf %q "$dir") $(printf %q "$E2E_TMP")"
  for word in "${ZEMBRA_PREFIX[@]}" "$ZEMBRA" "${ZEMBRA_ARGS[@]}"; do
    command+=" $(printf %q "$word")"
  done
  t -f /dev/null start-server \; set -g status off \; set -g default-terminal "$term" \
    \; set -g escape-time 0 \
    \; new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" "$command"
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
# click_in_one_write COL ROW [TIMES]: the press and the release (TIMES over,
# once unless told) in a single write, as a touchpad tap or a slow link
# delivers them.
click_in_one_write() {
  local reports="" i
  for ((i = 0; i < ${3:-1}; i++)); do
    reports+="$(mouse_report 0 "$1" "$2")$(mouse_report 3 "$1" "$2")"
  done
  type_text "$reports"
}
# send_bytes HEX...: bytes as a terminal sends them (1b 5b 42 is ESC [ B).
send_bytes() { t send-keys -t "$E2E_SESSION" -H "$@"; }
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

# save_file_locations SPITFIRE MESSAGE CIRCUITNET: a first start got as far
# as the File Locations window; each box loses its design text and gets the
# directory typed, then Save, and the notice that it saved is answered.
save_file_locations() {
  wait_for "File Locations"
  local path
  for path in "$@"; do
    keys End
    for _ in $(seq 20); do keys BSpace; done
    type_text "$path"
    keys Tab
  done
  keys M-s
  wait_for "Configuration has been saved."
  keys Enter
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

# numbered_board COUNT: a board of COUNT conferences "Area 002", "Area 003",
# ..., "Area 001" (one cycle, so sorting it takes COUNT - 1 swaps); prints it.
numbered_board() {
  local i text=""
  for ((i = 1; i <= $1; i++)); do
    text+=$(printf 'Area %03d | SF%03d | CN%03d' $((i % $1 + 1)) "$i" "$i")$'\n'
  done
  board "$text"
}

# expect_board_consistent DIR: every conference's record, CircuitNet entry
# and message-base files belong together (each file names the conference
# whose record has its number), no name appears twice, and no journal or
# temporary file of a swap is left behind.
expect_board_consistent() {
  local problems
  problems=$(perl -e '
    my $dir = shift;
    sub slurp { open(my $f, "<:raw", $_[0]) or return undef; local $/; my $d = <$f>; $d }
    sub text_at {
      my ($bytes, $at, $capacity) = @_;
      my $n = ord(substr($bytes, $at, 1));
      substr($bytes, $at + 1, $n > $capacity ? $capacity : $n);
    }
    my $records = slurp("$dir/SF/SFMCONF.DAT");
    my $entries = slurp("$dir/CN/CNCONFS.CFG");
    my (%seen, @problems);
    for my $n (1 .. length($records) / 128) {
      my $record = substr($records, ($n - 1) * 128, 128);
      my ($name, $sf) = (text_at($record, 3, 40), text_at($record, 112, 15));
      my $cn = text_at(substr($entries, ($n - 1) * 16, 16), 0, 15);
      push @problems, "$name twice" if $seen{$name}++;
      for my $ext (qw(DAT PTR IDX LMR)) {
        my $file = sprintf("SFMSG%02d.%s", $n, $ext);
        my $got = slurp("$dir/MSG/$file") // "(missing)";
        $got =~ s/\r\n$//;
        push @problems, "$file holds \"$got\", record $n is $name $sf $cn"
          if $got ne "conference $name $sf $cn $ext";
      }
    }
    opendir(my $d, "$dir/MSG") or die;
    push @problems, "left behind: $_" for grep { /^(ZEMBRA\.JN|T\.)/i } readdir($d);
    print join("\n", @problems);' "$1")
  [ -z "$problems" ] || fail "board inconsistent: $problems"
}
