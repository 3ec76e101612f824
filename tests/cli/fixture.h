#pragma once
// The command line run as main runs it, with argv and a console whose
// streams are captured, in a board's directory (its ZCONFIG.CFG there).
#include <filesystem>
#include <string>
#include <vector>

#include "board/board.h"
#include "mkboard/board.h"
#include "support/held_board.h"
#include "support/temp_dir.h"

namespace zembra::testing {

// What the console the command runs on is like.
struct Terminal {
  bool input = false;  // a terminal to ask on
  bool error = false;  // standard error is a terminal
  bool utf8 = true;
  std::vector<std::string> answers;  // typed in turn; then the input ends
};

struct CommandRun {
  int code = -1;
  std::string out;
  std::string err;
};

// `zembra ARGS...` in the current directory.
CommandRun run_command(const std::vector<std::string>& args, const Terminal& terminal = {});

// A board's own files under dir (SF/, CN/, MSG/ as mkboard writes them), byte
// for byte: the conference file, the CircuitNet table, every message-base
// file.
std::string board_bytes(const std::filesystem::path& dir);

// Conferences named as given, sf_net_id "SF<n>", CircuitNet id "CN<n>".
mkboard::BoardSpec board_named(const std::vector<std::string>& names, bool circuitnet = true);

class CliBoard {
 public:
  explicit CliBoard(const mkboard::BoardSpec& spec);
  ~CliBoard();
  CliBoard(const CliBoard&) = delete;
  CliBoard& operator=(const CliBoard&) = delete;

  // `zembra ARGS...` in the board's directory.
  CommandRun run(const std::vector<std::string>& args, const Terminal& terminal = {});

  const mkboard::BoardSpec& spec() const { return spec_; }
  std::filesystem::path dir() const { return dir_.path(); }
  std::filesystem::path file(const std::string& relative) const {
    return (dir_.path() / relative).generic_string();  // one separator on every host
  }
  std::string board_bytes() const { return testing::board_bytes(dir()); }
  // The description of conference n as the conference file holds it.
  std::string description(int n) const;
  board::BoardPaths paths() const;

 private:
  TempDir dir_;
  std::filesystem::path previous_dir_;
  mkboard::BoardSpec spec_;
};

}  // namespace zembra::testing
