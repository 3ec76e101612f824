#pragma once
// The whole program on the scripted backend, in a temporary directory that is
// the current directory for the run (ZCONFIG.CFG lives there).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "mkboard/board.h"
#include "support/temp_dir.h"
#include "toolkit/scripted_backend.h"
#include "toolkit/ui.h"

namespace zembra::testing {

class Scenario {
 public:
  Scenario();
  ~Scenario();

  // Writes a board (and its ZCONFIG.CFG unless the board says otherwise).
  void write_board(const mkboard::BoardSpec& spec);
  // Runs the program from its start-up window until the script ends or the
  // program does; returns the exit code (toolkit::kScriptEnded when the
  // script ran out first).
  int run();

  toolkit::ScriptedBackend& script() { return backend_; }
  app::Session& session() { return session_; }
  const toolkit::Screen& screen() const { return backend_.last_frame(); }
  std::filesystem::path dir() const { return dir_.path(); }
  std::filesystem::path file(const std::string& relative) const {
    return (dir_.path() / relative).generic_string();  // one separator on every host
  }
  int bells() const { return backend_.bell_count(); }
  mkboard::BoardSpec& board() { return board_; }
  // The list window's lines as they stand.
  std::vector<std::string> list_lines();
  // The monotonic clock the program reads (the pace of frames, double-clicks)
  // stands still unless a test has each reading find it `ms` later, as when
  // every step of an operation takes that long.
  void clock_step(std::int64_t ms) { clock_step_ms_ = ms; }
  std::int64_t clock_ms() const { return clock_ms_; }

 private:
  TempDir dir_;
  std::filesystem::path previous_dir_;
  toolkit::ScriptedBackend backend_;
  toolkit::Ui ui_;
  app::Session session_;
  mkboard::BoardSpec board_;
  std::int64_t clock_ms_ = 1'000'000;
  std::int64_t clock_step_ms_ = 0;
};

// The numbers the title row showed after `caption` ("Removing Area =") in
// the frames from `first` on, each once per change.
std::vector<int> counts_shown(const toolkit::ScriptedBackend& backend, std::size_t first,
                              const std::string& caption);

}  // namespace zembra::testing
