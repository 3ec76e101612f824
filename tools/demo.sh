#!/usr/bin/env bash
# Builds Zembra (the program alone, from the packages `tools/deps.sh build`
# names), writes a demo board with `zembra demo` into demo-board/ and starts
# Zembra there. A demo-board/ that this script made is written afresh each
# time; any other is left as it is, and the script stops.
#   DEMO_DIR   the board's directory instead of demo-board/ in this checkout
#   ZEMBRA     a built zembra to use instead of building one
set -euo pipefail
cd "$(dirname "$0")/.."
board=$(realpath -m "${DEMO_DIR:-demo-board}")
# Left in the board by this script, and by nothing else.
marker=$board/.made-by-demo.sh

if [ -e "$board" ] && [ ! -f "$marker" ]; then
  echo "demo.sh: $board is not a demo board this script made; it is left as it is." >&2
  echo "Move it away, or name another directory with DEMO_DIR=DIR." >&2
  exit 1
fi

zembra=${ZEMBRA:-}
if [ -z "$zembra" ]; then
  tools/deps.sh build
  # A build directory of its own, configured without the tests, so that
  # neither the test packages nor a developer's build/ are needed.
  cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF \
    >/dev/null
  cmake --build build-demo -j "$(nproc)" --target zembra
  zembra=$PWD/build-demo/zembra
fi

rm -rf "$board"
"$zembra" demo "$board"
touch "$marker"
cd "$board"
code=0
"$zembra" || code=$?
echo "The demo board stays in $board."
echo "Run tools/demo.sh again for a fresh one."
exit "$code"
