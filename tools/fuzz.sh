#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ in build-fuzz and runs each for
# SECONDS seconds (default 20): tools/fuzz.sh 600 for a long run. Fails on the
# first crash, leak, sanitizer report or broken property; the input that did
# it is left in build-fuzz/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
targets=(fuzz_number_parse fuzz_text_lines fuzz_records)

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEMBRA_FUZZ=ON -DZEMBRA_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

out=build-fuzz/fuzz
mkdir -p "$out/artifacts"
for target in "${targets[@]}"; do
  # New inputs go to the working corpus; the committed seeds stay as they are.
  mkdir -p "$out/corpus/$target"
  echo "== $target: ${seconds}s"
  "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$target-" "$out/corpus/$target" "fuzz/corpus/$target" \
    2>"$out/$target.log" || {
    tail -n 40 "$out/$target.log"
    echo "FAILED: $target (log: $out/$target.log)" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$out/$target.log" || true
done
echo "fuzzing passed"
