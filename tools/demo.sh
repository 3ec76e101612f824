#!/usr/bin/env bash
# Builds Zembra, writes a demo board into demo-board/ (a fresh one each time)
# and starts Zembra there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target zembra mkboard
rm -rf demo-board
build/mkboard --demo demo-board
cd demo-board
exec ../build/zembra
