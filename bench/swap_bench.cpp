// One swap on a board of 999 conferences (5,000 names in the message
// directory), on disk and in memory: Zembra's SwapConferences, with its
// checks, journal and syncs, against the plain-syscall floor with no syncs
// and with the same 6.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_boards.h"
#include "board/swap.h"
#include "sort_floor.h"
#include "support/faults.h"

namespace zembra::bench {
namespace {

constexpr int kConferences = 999;

void swap_3_and_12(benchmark::State& state) {
  const BenchBoard place(reversed_board(kConferences), state.range(0));
  board::Board board(place.paths());
  board.count_conferences();
  host::arm_fault({host::FaultOp::kSync, 0});  // counts, never fails
  long swaps = 0;
  for (auto _ : state) {
    const board::SwapResult result = board::SwapConferences(board, 3, 12);
    if (!result.done()) throw std::runtime_error("the swap did not complete");
    ++swaps;
  }
  state.counters["syncs_per_swap"] =
      static_cast<double>(host::fault_counter(host::FaultOp::kSync)) / static_cast<double>(swaps);
  host::disarm_faults();
}

void BM_Swap(benchmark::State& state) {
  swap_3_and_12(state);
}
BENCHMARK(BM_Swap)->Name("Swap/zembra")->Arg(kDisk)->Arg(kMemory)->Unit(benchmark::kMicrosecond);

template <plain_floor::Durability kDurability>
void BM_SwapFloor(benchmark::State& state) {
  const BenchBoard place(reversed_board(kConferences), state.range(0));
  const plain_floor::BoardFiles files = place.floor_files();
  for (auto _ : state) {
    if (!plain_floor::swap_once(files, 3, 12, kDurability)) {
      throw std::runtime_error("the floor's swap failed");
    }
  }
}
BENCHMARK(BM_SwapFloor<plain_floor::Durability::kNone>)
    ->Name("Swap/floor")
    ->Arg(kDisk)
    ->Arg(kMemory)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwapFloor<plain_floor::Durability::kSixSyncs>)
    ->Name("Swap/floor_6_syncs")
    ->Arg(kDisk)
    ->Arg(kMemory)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zembra::bench
