# cp437_terminal.sh RAW PID PROGRAM [ARGS...]: runs PROGRAM as a terminal
# that takes code page 437 bytes (a BBS terminal) would show it: PROGRAM gets
# a terminal of its own, whose output reaches this one read as CP437 and
# written as UTF-8; its raw bytes are kept in the file RAW, PROGRAM's pid in
# the file PID. The exit code is PROGRAM's.
raw=$1 pid=$2
shift 2
printf -v command '%q ' sh -c 'echo $$ > "$0"; exec "$@"' "$pid" "$@"
script -q -e -c "$command" /dev/null | tee "$raw" | perl -MEncode -e '
  binmode STDOUT;
  $| = 1;
  while (sysread(STDIN, my $bytes, 4096)) { print encode("UTF-8", decode("cp437", $bytes)) }'
exit "${PIPESTATUS[0]}"
