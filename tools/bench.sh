#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all in one go, then prints the
# ratios that say what Zembra costs over the bare file work it has to do.
# The sort of 999 conferences takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(nproc)" --target zembra_bench
out=$(mktemp)
trap 'rm -f "$out"' EXIT
build-release/bench/zembra_bench --benchmark_out="$out" --benchmark_out_format=json "$@"

# The JSON report has one key a line; a benchmark's keys follow its name.
awk '
  function value(line) { sub(/^[^:]*: */, "", line); gsub(/[",]/, "", line); return line }
  /"name":/ { name = value($0); sub(/\/iterations:[0-9]+$/, "", name) }
  /"real_time":/ { real = value($0) }
  /"time_unit":/ { unit = value($0)
                   time[name] = real * (unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1) }
  /"changed_cells":/ { cells[name] = value($0) }
  /"terminal_bytes":/ { bytes[name] = value($0) }
  function ratio(label, a, b) {
    if ((a in time) && (b in time) && time[b] > 0)
      printf "%-56s %7.2f  (%.3f ms against %.3f ms)\n", label, time[a] / time[b], time[a], time[b]
  }
  END {
    print ""
    print "Zembra against a bare loop doing the same reads, writes and renames:"
    ratio("AlphaBetize, 999 reversed, disk / bare", "Sort999/journaled/0", "Sort999/bare/0")
    ratio("AlphaBetize, 999 reversed, disk / bare with journal", "Sort999/journaled/0", "Sort999/bare_journal/0")
    ratio("AlphaBetize, 999 reversed, memory / bare", "Sort999/journaled/1", "Sort999/bare/1")
    ratio("AlphaBetize, 999 reversed, memory / bare with journal", "Sort999/journaled/1", "Sort999/bare_journal/1")
    ratio("One swap, disk / bare", "Swap/journaled/0", "Swap/bare/0")
    ratio("One swap, disk / bare with journal", "Swap/journaled/0", "Swap/bare_journal/0")
    ratio("List load of 999 / bare reads", "BM_ListLoad", "BM_BareReads")
    ratio("List rebuild of 999 / bare reads", "BM_RebuildList", "BM_BareReads")
    for (n in bytes) if (n in cells)
      printf "%-56s %7.1f  (%d bytes for %d changed cells)\n", "Terminal bytes per changed cell, " n,
             bytes[n] / cells[n], bytes[n], cells[n]
  }' "$out"
