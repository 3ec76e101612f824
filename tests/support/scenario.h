#pragma once
// The whole program on the scripted backend, in a temporary directory that is
// the current directory for the run (ZCONFIG.CFG lives there).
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
  std::filesystem::path file(const std::string& relative) const { return dir_.path() / relative; }
  int bells() const { return bells_; }
  mkboard::BoardSpec& board() { return board_; }
  // The list window's lines as they stand.
  std::vector<std::string> list_lines();

 private:
  TempDir dir_;
  std::filesystem::path previous_dir_;
  toolkit::ScriptedBackend backend_;
  toolkit::Ui ui_;
  app::Session session_;
  mkboard::BoardSpec board_;
  int bells_ = 0;
};

// Every file under a directory with its bytes, to compare a board before and
// after an operation that must change nothing.
std::string snapshot(const std::filesystem::path& dir);

}  // namespace zembra::testing
