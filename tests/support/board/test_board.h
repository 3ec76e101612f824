#pragma once
// A board in a temporary directory, open as a Board: what the board's
// operations need, with no window.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/progress.h"
#include "board/results.h"
#include "mkboard/board.h"
#include "support/temp_dir.h"

namespace zembra::testing {

// Conferences named as given, sf_net_id "SF<n>", CircuitNet id "<sf>-CN".
mkboard::BoardSpec named_board(const std::vector<std::string>& names, bool circuitnet = true);

// "Area 1" ... "Area <count>".
std::vector<std::string> area_names(int count);

// Twelve areas, the last without a .HST file, so that a swap of 3 and 12
// makes both kinds of conditional rename.
mkboard::BoardSpec twelve_areas();

class TestBoard {
 public:
  explicit TestBoard(const mkboard::BoardSpec& spec);
  ~TestBoard();

  board::Board& board() { return *board_; }
  const mkboard::BoardSpec& spec() const { return spec_; }
  std::filesystem::path dir() const { return dir_.path(); }
  std::filesystem::path message_dir() const { return dir_.path() / "MSG"; }
  std::filesystem::path table_path() const { return dir_.path() / "CN" / "CNCONFS.CFG"; }
  std::string message_file(const std::string& name) const;
  bool has_message_file(const std::string& name) const;

  // Reads both records and swaps, as the Swap command does.
  board::SwapResult swap(int x, int y);
  board::ConferenceRecord record(int n) const;
  board::CircuitNetEntry entry(int n) const;
  // Every "Swapping x to y" the operations reported, as "x-y".
  const std::vector<std::string>& swaps_reported() const { return reported_; }
  board::Progress progress();
  // Opens the BBS files afresh, as a new run of the program would; NONE
  // turns CircuitNet off.
  void reopen(bool circuitnet = true);
  // Closes the board, lock and all, as the end of a run does.
  void close() { board_.reset(); }
  // The record the board was written with for the conference of that spec.
  const board::ConferenceRecord& original(std::size_t spec_index) const {
    return originals_[spec_index];
  }

 private:
  TempDir dir_;
  mkboard::BoardSpec spec_;
  std::vector<board::ConferenceRecord> originals_;  // as written, in spec order
  std::vector<std::string> reported_;
  std::optional<board::Board> board_;
};

// True when every conference's record, CircuitNet entry and message files
// belong together and nothing is left under a temporary name or a journal;
// otherwise the first fault found is in `why`.
bool board_consistent(TestBoard& board, std::string& why);

// True when conferences 3 and 12 of twelve_areas() have changed places and
// the board is consistent.
bool swapped_3_and_12(TestBoard& board);

}  // namespace zembra::testing
