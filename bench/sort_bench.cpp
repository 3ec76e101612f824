// AlphaBetize of 999 conferences in reverse order (5,000 names in the message
// directory), on disk and in memory, against the plain-syscall floor with no
// durability and with 8, 4 or 1 syncs per exchange (sort_floor.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "bench_boards.h"
#include "board/sort.h"
#include "command_floor.h"
#include "support/faults.h"
#include "list_on_screen.h"
#include "sort_floor.h"
#include "toolkit/scripted_backend.h"
#include "windows/conference_list/commands.h"

namespace zembra::bench {
namespace {

constexpr int kConferences = 999;

// On disk and in memory, six boards each.
void six_sorts(benchmark::internal::Benchmark* b) {
  b->Arg(kDisk)->Arg(kMemory)->Iterations(6)->Unit(benchmark::kMillisecond);
}

// Each iteration sorts a board written afresh (not timed).
template <typename Prepare, typename Sort>
void sort_each_time(benchmark::State& state, Prepare prepare, Sort sort) {
  const mkboard::BoardSpec spec = reversed_board(kConferences);
  for (auto _ : state) {
    state.PauseTiming();
    {
      BenchBoard board(spec, state.range(0));
      auto prepared = prepare(board);
      state.ResumeTiming();
      sort(*prepared);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

void BM_SortBoard(benchmark::State& state) {
  long exchanges = 0;
  long syncs = 0;
  sort_each_time(
      state,
      [](const BenchBoard& b) {
        auto board = std::make_unique<board::Board>(b.paths());
        board->count_conferences();
        return board;
      },
      [&](board::Board& board) {
        board::Progress progress;
        exchanges = 0;
        progress.swapping = [&exchanges](std::int16_t, std::int16_t) { ++exchanges; };
        // The fault seam, never firing, counts the syncs.
        host::arm_fault({host::FaultOp::kSync, 0});
        const board::SortResult result = board::SortConferencesByName(board, progress);
        syncs = host::fault_counter(host::FaultOp::kSync);
        host::disarm_faults();
        if (!result.finished) throw std::runtime_error("the sort did not finish");
      });
  state.counters["exchanges"] = static_cast<double>(exchanges);
  state.counters["syncs_per_swap"] = static_cast<double>(syncs) / static_cast<double>(exchanges);
}
BENCHMARK(BM_SortBoard)->Name("Sort999/zembra")->Apply(six_sorts);

// The command as the operator runs it: the caution answered, the captions,
// the rebuild of the list and the report.
struct AppOnBoard {
  explicit AppOnBoard(const BenchBoard& board) : list(backend, board.paths()) {
    backend.keep_frames(false);
  }
  toolkit::ScriptedBackend backend;
  ListOnScreen list;
};

void BM_AlphaBetize(benchmark::State& state) {
  sort_each_time(
      state, [](const BenchBoard& b) { return std::make_unique<AppOnBoard>(b); },
      [](AppOnBoard& app) {
        app.backend.key(toolkit::Key::kEnter).key(toolkit::Key::kEnter);  // Yes, then OK
        windows::conference_list::alphabetize_command(app.list.session);
      });
}
BENCHMARK(BM_AlphaBetize)->Name("AlphaBetize999/zembra")->Apply(six_sorts);

// kWholeCommand: the floor of the whole command, the sort's with the backup
// before it and the record of the board and the log line after it.
template <plain_floor::Durability kDurability, bool kWholeCommand = false>
void BM_SortFloor(benchmark::State& state) {
  long exchanges = 0;
  sort_each_time(
      state,
      [](const BenchBoard& b) {
        return std::make_unique<plain_floor::BoardFiles>(b.floor_files());
      },
      [&](const plain_floor::BoardFiles& files) {
        const std::string spitfire =
            files.conference_file.substr(0, files.conference_file.rfind('/'));
        exchanges = kWholeCommand ? plain_floor::sort_command(files, spitfire + "/FLOOR.BAK",
                                                              spitfire + "/FLOOR.LOG", kDurability)
                                  : plain_floor::sort_by_name(files, kDurability);
        if (exchanges < 0) throw std::runtime_error("the floor's sort failed");
      });
  state.counters["exchanges"] = static_cast<double>(exchanges);
}
using plain_floor::Durability;
BENCHMARK(BM_SortFloor<Durability::kNone>)->Name("Sort999/floor")->Apply(six_sorts);
BENCHMARK(BM_SortFloor<Durability::kEightSyncs>)->Name("Sort999/floor_8_syncs")->Apply(six_sorts);
BENCHMARK(BM_SortFloor<Durability::kFourSyncs>)->Name("Sort999/floor_4_syncs")->Apply(six_sorts);
BENCHMARK(BM_SortFloor<Durability::kOneSync>)->Name("Sort999/floor_1_sync")->Apply(six_sorts);
BENCHMARK(BM_SortFloor<Durability::kNone, true>)->Name("AlphaBetize999/floor")->Apply(six_sorts);
BENCHMARK(BM_SortFloor<Durability::kFourSyncs, true>)
    ->Name("AlphaBetize999/floor_4_syncs")
    ->Apply(six_sorts);

}  // namespace
}  // namespace zembra::bench
