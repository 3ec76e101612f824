# --help and --version print and succeed; any other argument is a usage
# error. None of these draws, so none needs a terminal.
source "$(dirname "$0")/lib.sh"

out=$("$ZEMBRA" --version </dev/null) || fail "--version failed"
[[ $out =~ ^zembra\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
out=$("$ZEMBRA" --help </dev/null) || fail "--help failed"
[[ $out == Usage:* ]] || fail "--help printed: $out"
# The options, the keys, the exit codes, where the path file is read, the
# commands.
for text in --cp437 --ascii --version "Shift+Tab" "Alt+letter" "F1 " "Exit codes:" \
  "128 + n" "255 " "ZCONFIG.CFG in the current directory" "list [--json]" "undo [N] [--yes]" "--keep-backups N"; do
  grep -qF -- "$text" <<< "$out" || fail "--help does not mention $text"
done

# The exit codes say what the README's table says: every code it lists, 0
# also after the list window's load failure, 1 also for a board in use or a
# board file refused.
codes=$(sed -n '/^Exit codes:/,$p' <<< "$out")
readme="$(dirname "$0")/../../README.md"
while IFS='|' read -r _ code _; do
  code=$(xargs <<< "$code")
  grep -qF -- "  $code  " <<< "$codes" || fail "--help's exit codes omit $code"
done < <(sed -n '/^## Exit codes/,/^## /p' "$readme" | grep -E '^\| [0-9]')
for text in "load failure" "in use by another session" "refused"; do
  grep -qF -- "$text" <<< "$(tr -s ' \n' ' ' <<< "$codes")" ||
    fail "--help's exit codes do not mention $text"
done

for args in "--bogus" "board" "--help extra" "-h" "--cp437 --ascii" "--keep-backups 0" \
  "--keep-backups many" "--keep-backups"; do
  code=0
  # shellcheck disable=SC2086  # the words of each case are meant to split
  "$ZEMBRA" $args </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
  [ "$code" = 2 ] || fail "zembra $args: exit code $code, expected 2"
  [ ! -s "$E2E_TMP/out" ] || fail "zembra $args printed on standard output"
  # Standard error is a file here, as in a cron log: one line, said by zembra.
  [ "$(wc -l <"$E2E_TMP/err")" = 1 ] || fail "zembra $args: not one line: $(cat "$E2E_TMP/err")"
  grep -q "^zembra: .*; run 'zembra --help' for the options.\$" "$E2E_TMP/err" ||
    fail "zembra $args: standard error: $(cat "$E2E_TMP/err")"
done
