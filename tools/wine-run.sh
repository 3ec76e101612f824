#!/usr/bin/env bash
# Runs a Windows program under wine in the given prefix:
#   wine-run.sh [--console] PREFIX PROGRAM ARGS...
# The first wine command of a prefix starts helpers that keep its standard
# output and error open long after it ends, so wine writes to files here and
# only those files reach the caller's streams. With --console the program
# gets a console of 80 x 25: wine makes one only on a terminal, so it runs
# on a pseudo-terminal of its own.
set -u
console=false
if [ "$1" = --console ]; then
  console=true
  shift
fi
export WINEPREFIX="$1"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
mkdir -p "$WINEPREFIX"
out=$(mktemp) err=$(mktemp)
if $console; then
  command=$(printf ' %q' "$@")
  script -qfec "stty cols 80 rows 25; wine$command >$out 2>$err" /dev/null >/dev/null 2>&1 </dev/null
else
  wine "$@" >"$out" 2>"$err" </dev/null
fi
rc=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $rc
