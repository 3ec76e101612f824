#!/usr/bin/env bash
# Builds Zembra and runs every test: once in a normal build (unit, scenario and
# real-terminal tests), once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZEMBRA_SANITIZE=ON -DZEMBRA_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Windows: zembra.exe for x64 and 32-bit x86, cross-built with MinGW-w64, and
# their suites under wine, each build in a wine prefix of its own. The
# power-loss tests take minutes each under wine against seconds here and
# model the cuts in the same test code: `ctest -L slow` in build-win64 runs
# them.
stop_wine() {
  for prefix in build-win64/wine-prefix build-win32/wine-prefix; do
    [ -d "$prefix" ] && WINEPREFIX="$PWD/$prefix" wineserver -k 2>/dev/null || true
  done
}
trap stop_wine EXIT
for arch in 64:x64 32:x86; do
  IFS=: read -r bits toolchain <<<"$arch"
  cmake -S . -B "build-win$bits" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-mingw-$toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DZEMBRA_BENCH=OFF
  cmake --build "build-win$bits" -j "$jobs"
  ctest --test-dir "build-win$bits" --output-on-failure -j "$jobs" -LE slow
done
stop_wine

# A short fuzzing run of the number parser, the text-line reader and record
# decoding with list lines (libFuzzer, ASan, UBSan).
tools/fuzz.sh "${FUZZ_SECONDS:-20}"
