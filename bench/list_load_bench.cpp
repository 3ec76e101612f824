// Loading and rebuilding the list of 999 conferences against the plain reads
// of the two files it is built from: what the list window itself costs.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "list_floor.h"
#include "mkboard/board.h"
#include "support/temp_dir.h"
#include "toolkit/scripted_backend.h"
#include "windows/conference_list/fill.h"
#include "windows/define_all.h"

namespace zembra {
namespace {

struct Board999 {
  Board999() {
    mkboard::BoardSpec spec;
    spec.write_path_file = false;
    for (int i = 999; i >= 1; --i) {
      spec.conferences.push_back({"Conference " + std::to_string(i), "SF" + std::to_string(i),
                                  "CN" + std::to_string(i), true, false});
    }
    mkboard::write_board(dir.path(), spec);
  }
  std::string sf() const { return dir.prefix() + "SF/"; }
  std::string cn() const { return dir.prefix() + "CN/"; }
  testing::TempDir dir;
};

Board999& board() {
  static Board999 b;
  return b;
}

void BM_BareReads(benchmark::State& state) {
  const std::string conferences = board().sf() + "SFMCONF.DAT";
  const std::string table = board().cn() + "CNCONFS.CFG";
  for (auto _ : state) {
    if (plain_floor::read_lists(conferences, table) < 0) throw std::runtime_error("read failed");
  }
}
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond);

struct LoadedList {
  LoadedList() : ui(backend), session(ui) {
    backend.keep_frames(false);
    windows::define_all_windows(session);
    session.take_over_paths({board().sf(), board().dir.prefix() + "MSG/", board().cn()});
  }
  toolkit::ScriptedBackend backend;
  toolkit::Ui ui;
  app::Session session;
};

void BM_ListLoad(benchmark::State& state) {
  for (auto _ : state) {
    LoadedList list;
    // Using a control of a window not in being creates it and runs its load.
    benchmark::DoNotOptimize(list.ui.window("Listview").control("LISTBOX").item_count());
  }
}
BENCHMARK(BM_ListLoad)->Unit(benchmark::kMillisecond);

void BM_RebuildList(benchmark::State& state) {
  LoadedList list;
  list.ui.window("Listview").control("LISTBOX").item_count();
  for (auto _ : state) windows::conference_list::RebuildList(list.session);
}
BENCHMARK(BM_RebuildList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zembra
