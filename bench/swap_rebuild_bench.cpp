// One Swap as the operator makes it (Swap on a line, Swap on another, Yes),
// through the program on the scripted backend: the swap and the rebuild of
// the list that follows it, at 999 and at 32,767 conferences, and the rebuild
// alone, and the swap and the rebuild without the command around them.
// Conferences up to 999 have their five message-base files, as DOS
// names allow; one more board gives every one of the 32,767 its files
// (163,835 names for each swap's index to list).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "bench_boards.h"
#include "board/swap.h"
#include "list_on_screen.h"
#include "toolkit/scripted_backend.h"
#include "windows/conference_list/fill.h"

namespace zembra::bench {
namespace {

// A board written once per run and kept for every benchmark that uses it.
const BenchBoard& board_of(int conferences, std::int64_t place, int files_up_to) {
  static std::map<std::tuple<int, std::int64_t, int>, std::unique_ptr<BenchBoard>> boards;
  auto& board = boards[{conferences, place, files_up_to}];
  if (!board) {
    board = std::make_unique<BenchBoard>(reversed_board(conferences, files_up_to), place);
  }
  return *board;
}

struct ScriptedList {
  explicit ScriptedList(const BenchBoard& board) : list(backend, board.paths()) {
    backend.keep_frames(false);
  }
  toolkit::ScriptedBackend backend;
  ListOnScreen list;
};

void swap_and_rebuild(benchmark::State& state, int files_up_to) {
  const int conferences = static_cast<int>(state.range(0));
  ScriptedList app(board_of(conferences, state.range(1), files_up_to));
  const int y = std::min(conferences, files_up_to) - 2;
  for (auto _ : state) {
    app.backend.key(toolkit::Key::kEnter);  // Yes
    app.list.swap(3, y);
    // A refused swap would say so in a box, which would take a key.
    if (app.list.ui.window("Listview").control("LISTBOX").item(2).find("Area") ==
        std::string::npos) {
      throw std::runtime_error("the list lost its lines");
    }
  }
  state.counters["presents"] = benchmark::Counter(static_cast<double>(app.backend.present_count()),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_SwapAndRebuild(benchmark::State& state) {
  swap_and_rebuild(state, 999);
}
BENCHMARK(BM_SwapAndRebuild)
    ->Name("SwapAndRebuild")
    ->ArgsProduct({{999, 32767}, {kDisk, kMemory}})
    ->Unit(benchmark::kMillisecond);

void BM_SwapAndRebuildEveryFileSet(benchmark::State& state) {
  swap_and_rebuild(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SwapAndRebuildEveryFileSet)
    ->Name("SwapAndRebuild_every_file_set")
    ->ArgsProduct({{32767}, {kDisk, kMemory}})
    ->Unit(benchmark::kMillisecond);

// The same without the command around it (the markers, the question, the
// backup before the change and the log after it): SwapConferences, then
// RebuildList.
void BM_SwapThenRebuild(benchmark::State& state) {
  const int conferences = static_cast<int>(state.range(0));
  ScriptedList app(board_of(conferences, state.range(1), 999));
  board::Board& board = *app.list.session.board;
  const auto y = static_cast<std::int16_t>(std::min(conferences, 999) - 2);
  for (auto _ : state) {
    if (!board::SwapConferences(board, 3, y).done()) {
      throw std::runtime_error("the swap did not complete");
    }
    windows::conference_list::RebuildList(app.list.session);
  }
}
BENCHMARK(BM_SwapThenRebuild)
    ->Name("SwapThenRebuild")
    ->ArgsProduct({{999, 32767}, {kDisk, kMemory}})
    ->Unit(benchmark::kMillisecond);

void BM_Rebuild(benchmark::State& state) {
  ScriptedList app(board_of(static_cast<int>(state.range(0)), state.range(1), 999));
  for (auto _ : state) windows::conference_list::RebuildList(app.list.session);
}
BENCHMARK(BM_Rebuild)
    ->Name("Rebuild")
    ->ArgsProduct({{999, 32767}, {kDisk, kMemory}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zembra::bench
