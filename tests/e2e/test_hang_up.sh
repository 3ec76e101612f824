# A terminal that goes away without a SIGHUP reaching Zembra (here Zembra
# runs in a session of its own, so closing the terminal signals nobody)
# ends the run as SIGHUP does, with 129, instead of leaving it spinning on
# a dead terminal.
source "$(dirname "$0")/lib.sh"

dir=$(demo_board)
runner="$E2E_TMP/hang_up.sh"
# The runner outlives its terminal to record the exit code.
cat > "$runner" <<'SH'
trap '' HUP
cd "$1" || exit 99
setsid -w "$3" 2> "$2/stderr"
echo $? > "$2/rc.tmp"; mv "$2/rc.tmp" "$2/rc"
SH
t -f /dev/null start-server \; set -g status off \
  \; new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
  "sh $(printf %q "$runner") $(printf %q "$dir") $(printf %q "$E2E_TMP") $(printf %q "$ZEMBRA")"
wait_for "This Program was written by..."
t kill-server
expect_exit 129
