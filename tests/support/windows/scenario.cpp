/*
 * Runs the program with its surroundings under the test's control: current directory, both clocks
 * and planned faults. The constructor sets these for the whole process and the destructor resets
 * them, so two Scenarios must not overlap.
 */
#include "support/scenario.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "host/clock.h"
#include "support/faults.h"
#include "windows/define_all.h"

namespace zembra::testing {

Scenario::Scenario() : ui_(backend_), session_(ui_) {
  previous_dir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  host::set_time_source([] { return host::TimeOfDay{12, 34, 56, 0}; });
  // Each reading steps the clock before returning it: from 1'000'000 with a step of 5, the first
  // reading is 1'000'005. The source captures this, so the destructor must clear it.
  host::set_monotonic_source([this] { return clock_ms_ += clock_step_ms_; });
  host::disarm_faults();
  windows::define_all_windows(session_);
}

Scenario::~Scenario() {
  host::disarm_faults();
  host::set_time_source({});
  host::set_monotonic_source({});
  // Leaves the directory before the dir_ member removes it.
  std::filesystem::current_path(previous_dir_);
}

void Scenario::write_board(const mkboard::BoardSpec& spec) {
  board_ = spec;
  mkboard::write_board(dir_.path(), spec);
}

int Scenario::run() {
  return ui_.run("Config");
}

std::vector<std::string> Scenario::list_lines() {
  toolkit::ControlRef list = ui_.window("Listview").control("LISTBOX");
  std::vector<std::string> lines;
  for (int i = 0; i < list.item_count(); ++i) lines.push_back(list.item(i));
  return lines;
}

std::vector<int> counts_shown(const toolkit::ScriptedBackend& backend, std::size_t first,
                              const std::string& caption) {
  std::vector<int> counts;
  for (std::size_t i = first; i < backend.frames().size(); ++i) {
    const std::string row = backend.frames()[i].row_text(0);
    const std::size_t at = row.find(caption);
    if (at == std::string::npos) continue;
    const int count = std::atoi(row.c_str() + at + caption.size());
    // Only neighbouring repeats are dropped: 3, 3, 2, 3 gives 3, 2, 3.
    if (counts.empty() || counts.back() != count) counts.push_back(count);
  }
  return counts;
}

}  // namespace zembra::testing
