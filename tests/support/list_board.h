#pragma once
// A board in a temporary directory with the BBS files open in a session whose
// list window is shown on a scripted backend: what the list operations need.
#include <filesystem>
#include <string>
#include <vector>

#include "data/circuitnet_entry.h"

#include "data/conference_record.h"
#include "mkboard/board.h"
#include "shell/session.h"
#include "support/temp_dir.h"
#include "toolkit/scripted_backend.h"
#include "toolkit/ui.h"

namespace zembra::testing {

// Conferences named as given, sf_net_id "SF<n>", CircuitNet id "<sf>-CN".
mkboard::BoardSpec named_board(const std::vector<std::string>& names, bool circuitnet = true);

class ListBoard {
 public:
  explicit ListBoard(const mkboard::BoardSpec& spec);
  ~ListBoard();

  shell::Session& session() { return session_; }
  toolkit::ScriptedBackend& backend() { return backend_; }
  const mkboard::BoardSpec& spec() const { return spec_; }
  std::filesystem::path dir() const { return dir_.path(); }
  std::filesystem::path message_dir() const { return dir_.path() / "MSG"; }
  std::filesystem::path table_path() const { return dir_.path() / "CN" / "CNCONFS.CFG"; }
  std::string message_file(const std::string& name) const;
  bool has_message_file(const std::string& name) const;

  // Reads both records and swaps, as the Swap command does.
  void swap(int x, int y);
  data::ConferenceRecord record(int n) const;
  std::string caption();
  // Opens the BBS files afresh, as a new run of the program would.
  void reopen();
  // The record the board was written with for the conference of that spec.
  const data::ConferenceRecord& original(std::size_t spec_index) const {
    return originals_[spec_index];
  }

 private:
  TempDir dir_;
  mkboard::BoardSpec spec_;
  std::vector<data::ConferenceRecord> originals_;  // as written, in spec order
  toolkit::ScriptedBackend backend_;
  toolkit::Ui ui_;
  shell::Session session_;
};

// True when every conference's record, CircuitNet entry and message files
// belong together and nothing is left under a temporary name or a journal;
// otherwise the first fault found is in `why`.
bool board_consistent(ListBoard& board, std::string& why);

}  // namespace zembra::testing
