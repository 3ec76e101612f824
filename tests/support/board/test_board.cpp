/*
 * Writes a small board from a spec into a temporary directory, opens it, and can tell afterwards
 * whether records, CircuitNet entries and message files still belong together. The constructor
 * writes the files, opens them and keeps each conference's record as first read; later checks
 * compare against those copies. Conference numbers run from 1 and spec indexes from 0, so
 * conference 12 is original(11). After close(), reopen() must run before records, entries or swaps
 * are used again.
 */
#include "support/test_board.h"

#include <map>

#include "board/message_base.h"
#include "board/swap.h"
#include "support/temp_dir.h"

namespace zembra::testing {

namespace {

// Gives forward slashes and ends in one, so a file name can be appended directly.
std::string directory_text(const std::filesystem::path& dir) {
  return dir.generic_string() + "/";
}

}  // namespace

mkboard::BoardSpec named_board(const std::vector<std::string>& names, bool circuitnet) {
  mkboard::BoardSpec spec;
  spec.circuitnet = circuitnet;
  spec.write_path_file = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    mkboard::ConferenceSpec c;
    c.description = names[i];
    // Index 0 becomes SF1 with SF1-CN. The ids stay unique even when two names are equal, which
    // board_consistent needs to tell conferences apart.
    c.sf_net_id = "SF" + std::to_string(i + 1);
    c.circuitnet_id = c.sf_net_id + "-CN";
    spec.conferences.push_back(c);
  }
  return spec;
}

std::vector<std::string> area_names(int count) {
  std::vector<std::string> all;
  for (int i = 1; i <= count; ++i) all.push_back("Area " + std::to_string(i));
  return all;
}

mkboard::BoardSpec twelve_areas() {
  mkboard::BoardSpec spec = named_board(area_names(12));
  spec.conferences[11].has_hst = false;
  return spec;
}

// The two comparisons show that the records crossed over; board_consistent then checks that
// entries and files moved with them. Its reason for a failure is dropped here.
bool swapped_3_and_12(TestBoard& board) {
  std::string why;
  return board.record(3) == board.original(11) && board.record(12) == board.original(2) &&
         board_consistent(board, why);
}

TestBoard::TestBoard(const mkboard::BoardSpec& spec) : spec_(spec) {
  mkboard::write_board(dir_.path(), spec_);
  reopen(spec_.circuitnet);
  // Read back through the open board before any operation runs, so original(i) is conference i + 1
  // as written.
  for (std::size_t i = 0; i < spec_.conferences.size(); ++i) {
    originals_.push_back(record(static_cast<int>(i + 1)));
  }
}

TestBoard::~TestBoard() = default;

void TestBoard::reopen(bool circuitnet) {
  board_.reset();
  board_.emplace(
      board::BoardPaths{directory_text(dir_.path() / "SF"), directory_text(message_dir()),
                        circuitnet ? directory_text(dir_.path() / "CN") : "NONE", circuitnet});
  board_->count_conferences();
}

std::string TestBoard::message_file(const std::string& name) const {
  return read_bytes(message_dir() / name);
}

bool TestBoard::has_message_file(const std::string& name) const {
  return std::filesystem::exists(message_dir() / name);
}

board::Progress TestBoard::progress() {
  board::Progress p;
  // The callback holds this, so a Progress must not outlive its TestBoard. Reports pile up across
  // swaps and reopens.
  p.swapping = [this](std::int16_t x, std::int16_t y) {
    reported_.push_back(std::to_string(x) + "-" + std::to_string(y));
  };
  return p;
}

board::SwapResult TestBoard::swap(int x, int y) {
  return board::SwapConferences(*board_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                progress());
}

board::ConferenceRecord TestBoard::record(int n) const {
  return board_->record(static_cast<std::int16_t>(n));
}

board::CircuitNetEntry TestBoard::entry(int n) const {
  return board_->entry(static_cast<std::int16_t>(n));
}

bool board_consistent(TestBoard& board, std::string& why) {
  const mkboard::BoardSpec& spec = board.spec();
  std::map<std::string, std::size_t> by_id;  // sf_net_ids are unique here
  std::size_t expected_files = 0;
  for (std::size_t i = 0; i < spec.conferences.size(); ++i) {
    by_id[spec.conferences[i].sf_net_id] = i;
    // Twelve areas of which one lacks .HST come to 11 * 5 + 4 = 59 files.
    expected_files += spec.conferences[i].has_hst ? 5 : 4;
  }
  std::vector<bool> seen(spec.conferences.size());
  for (int n = 1; n <= board.board().conference_count(); ++n) {
    const board::ConferenceRecord record = board.record(n);
    const auto found = by_id.find(record.sf_net_id());
    const std::string at = "conference " + std::to_string(n) + ": ";
    if (found == by_id.end() || seen[found->second]) {
      why = at + "record of " + record.sf_net_id() + " unknown or twice";
      return false;
    }
    seen[found->second] = true;
    const mkboard::ConferenceSpec& c = spec.conferences[found->second];
    if (record != board.original(found->second)) {
      why = at + "record bytes changed";
      return false;
    }
    if (board.board().circuitnet_in_use() && board.entry(n).circuitnet_id() != c.circuitnet_id) {
      why = at + "CircuitNet entry of another conference";
      return false;
    }
    const std::string stem = board::message_file_name(n, ".");
    for (std::string_view ext : {"DAT", "PTR", "IDX", "LMR", "HST"}) {
      const std::string name = stem + std::string(ext);
      const bool wanted = ext != "HST" || c.has_hst;
      // A file that should be absent fails by existing; only a wanted one has its bytes compared.
      if (board.has_message_file(name) != wanted ||
          (wanted && board.message_file(name) != mkboard::message_file_contents(c, ext))) {
        why = at + name + " is not " + c.description + "'s";
        return false;
      }
    }
  }
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(board.message_dir())) {
    (void)entry;
    ++files;
  }
  // The loop above looks only at expected names, so a file under any other name shows up only in
  // this count.
  if (files != expected_files) {
    why = std::to_string(files) + " files in the message directory, expected " +
          std::to_string(expected_files);
    return false;
  }
  return true;
}

}  // namespace zembra::testing
