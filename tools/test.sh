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

# A short fuzzing run of the number parser, the text-line reader and record
# decoding with list lines (libFuzzer, ASan, UBSan).
tools/fuzz.sh "${FUZZ_SECONDS:-20}"
