#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all in one go, then prints the
# ratios that say what Zembra costs over the file work it has to do, measured
# against floors written with plain system calls (bench/floor/), and the
# figures of its targets. Takes a few minutes: the sorts run on freshly
# written boards, the largest board has 32,767 conferences; the whole-process
# sorts of 32,767 conferences (Renumber/Sort32767...) take most of a quarter
# of an hour more (skip them with --benchmark_filter='-Renumber/Sort32767').
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
jobs=$(nproc)
((jobs > 8)) && jobs=8
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$jobs" --target zembra_bench
out=$(mktemp)
trap 'rm -f "$out"' EXIT
build-release/bench/zembra_bench --benchmark_out="$out" --benchmark_out_format=json "$@"

# The JSON report has one key a line; a benchmark's keys follow its name.
awk '
  function value(line) { sub(/^[^:]*: */, "", line); gsub(/[",]/, "", line); return line }
  /"name":/ { name = value($0); sub(/\/real_time$/, "", name); sub(/\/iterations:[0-9]+$/, "", name) }
  /"real_time":/ { real = value($0) }
  /"time_unit":/ { unit = value($0)
                   time[name] = real * (unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1) }
  /"exchanges":/ { exchanges[name] = value($0) }
  /"syncs_per_swap":/ { syncs[name] = value($0) }
  /"changed_cells":/ { cells[name] = value($0) }
  /"cell_bytes":/ { cell_bytes[name] = value($0) }
  /"cursor_bytes":/ { cursor_bytes[name] = value($0) }
  /"terminal_bytes":/ { bytes[name] = value($0) }
  function ratio(label, a, b, target) {
    if ((a in time) && (b in time) && time[b] > 0)
      printf "%-58s %6.2f  (%.1f ms against %.1f ms)%s\n", label, time[a] / time[b], time[a], time[b],
             target == "" ? "" : "  target " target
  }
  function figure(label, a, target) {
    if (a in time) printf "%-58s %8.1f ms%s\n", label, time[a], target == "" ? "" : "  target " target
  }
  # What a floor with that many syncs costs per exchange over the one with none.
  function sync_cost(label, place, n, name) {
    name = "Sort999/floor_" n "/" place
    if ((name in time) && (("Sort999/floor/" place) in time) && exchanges[name] > 0)
      printf "%-58s %8.3f ms a swap  (%.1f ms a sort)\n", label,
             (time[name] - time["Sort999/floor/" place]) / exchanges[name], time[name]
  }
  END {
    print ""
    print "AlphaBetize of 999 conferences in reverse order (5,000 message files):"
    ratio("memory: AlphaBetize / floor without durability", "AlphaBetize999/zembra/1", "Sort999/floor/1", "<= 1.2")
    ratio("memory: AlphaBetize / floor of the command, no durability", "AlphaBetize999/zembra/1", "AlphaBetize999/floor/1", "")
    ratio("disk:   AlphaBetize / floor of the command, same durability", "AlphaBetize999/zembra/0", "AlphaBetize999/floor_4_syncs/0", "")
    ratio("memory: AlphaBetize / floor with the same durability", "AlphaBetize999/zembra/1", "Sort999/floor_4_syncs/1", "")
    ratio("disk:   AlphaBetize / floor with the same durability", "AlphaBetize999/zembra/0", "Sort999/floor_4_syncs/0", "<= 1.2")
    ratio("disk:   AlphaBetize / floor without durability", "AlphaBetize999/zembra/0", "Sort999/floor/0", "")
    ratio("memory: the sort alone / floor without durability", "Sort999/zembra/1", "Sort999/floor/1", "")
    ratio("memory: the sort alone / floor with the same durability", "Sort999/zembra/1", "Sort999/floor_4_syncs/1", "")
    ratio("disk:   the sort alone / floor with the same durability", "Sort999/zembra/0", "Sort999/floor_4_syncs/0", "")
    print ""
    print "Syncs (for the choice of the protocol):"
    if ("Swap/zembra/0" in syncs) printf "%-58s %8d\n", "syncs a lone swap makes", syncs["Swap/zembra/0"]
    if ("Sort999/zembra/0" in syncs) printf "%-58s %8.2f\n", "syncs a swap of a sort makes", syncs["Sort999/zembra/0"]
    sync_cost("disk:   8 syncs a swap (the journal per swap, before)", 0, "8_syncs")
    sync_cost("disk:   4 syncs a swap (one journal a sort, in use)", 0, "4_syncs")
    sync_cost("disk:   1 sync a swap", 0, "1_sync")
    sync_cost("memory: 8 syncs a swap (before)", 1, "8_syncs")
    sync_cost("memory: 4 syncs a swap (in use)", 1, "4_syncs")
    sync_cost("memory: 1 sync a swap", 1, "1_sync")
    print ""
    print "One swap (999 conferences):"
    ratio("disk:   Swap / floor with the same durability", "Swap/zembra/0", "Swap/floor_6_syncs/0", "")
    ratio("memory: Swap / floor with the same durability", "Swap/zembra/1", "Swap/floor_6_syncs/1", "")
    ratio("memory: Swap inside a sort / floor without durability", "Swap/zembra_in_sort/1", "Swap/floor/1", "")
    figure("disk:   Swap and its rebuild, 32,767 conferences", "SwapAndRebuild/32767/0", "< 100 ms")
    figure("memory: Swap and its rebuild, 32,767 conferences", "SwapAndRebuild/32767/1", "< 100 ms")
    figure("disk:   SwapConferences and RebuildList alone, 32,767", "SwapThenRebuild/32767/0", "")
    figure("memory: SwapConferences and RebuildList alone, 32,767", "SwapThenRebuild/32767/1", "")
    figure("memory: Swap and rebuild, all 32,767 with message files", "SwapAndRebuild_every_file_set/32767/1", "")
    figure("memory: Swap and its rebuild, 999 conferences", "SwapAndRebuild/999/1", "")
    print ""
    print "A renumbering as whole processes, against the floor that makes it as one transaction:"
    split("Sort999Reversed Sort999Random Sort32767Reversed Sort32767Random " \
          "Sort32767ReversedAllFiles Sort32767RandomAllFiles Move999To1 Delete1Of999", cases, " ")
    for (i = 1; i <= 8; ++i) {
      target = cases[i] ~ /32767/ ? "<= 1.5" : "<= 1.2"
      ratio("disk:   " cases[i] " / floor", "Renumber/" cases[i] "/zembra/0", "Renumber/" cases[i] "/floor/0", target)
      ratio("memory: " cases[i] " / floor", "Renumber/" cases[i] "/zembra/1", "Renumber/" cases[i] "/floor/1", target)
      figure("disk:   " cases[i] ", the floor", "Renumber/" cases[i] "/floor/0", "")
      figure("memory: " cases[i] ", the floor", "Renumber/" cases[i] "/floor/1", "")
    }
    print ""
    print "The list:"
    ratio("List load of 999 / plain reads of its two files", "BM_ListLoad", "BM_BareReads", "")
    ratio("List rebuild of 999 / plain reads of its two files", "BM_RebuildList", "BM_BareReads", "")
    n = "BM_RebuildAfterSort"
    if (n in bytes)
      printf "%-58s %6.2f  (%d bytes; %d cells changed: %d bytes of glyphs, %d of cursor moves)  target <= 1\n",
             "Rebuild after a sort: bytes / (2 x glyphs + cursor moves)",
             bytes[n] / (2 * cell_bytes[n] + cursor_bytes[n]), bytes[n], cells[n], cell_bytes[n], cursor_bytes[n]
    for (n in bytes) if ((n in cells) && !(n in cell_bytes))
      printf "%-58s %6.1f  (%d bytes for %d changed cells)\n", "Terminal bytes per changed cell, " n,
             bytes[n] / cells[n], bytes[n], cells[n]
  }' "$out"
