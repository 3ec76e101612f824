#!/usr/bin/env bash
# Makes a fresh wine prefix: wine-prefix.sh PREFIX. The first start of a new
# prefix now and then fails to load wine's own kernel32 (seen with the 32-bit
# wine on a loaded machine); a prefix that failed is removed and made again.
set -u
prefix=$1
here=$(dirname "$0")
for attempt in 1 2 3; do
  "$here/wine-run.sh" "$prefix" wineboot --init && exit 0
  echo "wine-prefix.sh: making $prefix failed (attempt $attempt)" >&2
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
  sleep 2
done
exit 1
