#pragma once
// A board: the three directories of the path file and, once opened, the
// conference file and (when CircuitNet is in use) the CircuitNet table. Every
// operation that reads or changes conferences takes one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/record_files.h"

namespace zembra::board {

struct BoardPaths {
  std::string spitfire_dir;
  std::string message_dir;
  std::string circuitnet_dir;
};

// True unless the text, upper-cased, then stripped of trailing and leading
// blanks, is exactly NONE.
bool circuitnet_named(std::string_view circuitnet_dir);

class Board {
 public:
  // Opens the BBS files (creating a missing one); raises the run-time error
  // of the first that cannot be opened.
  explicit Board(BoardPaths paths);

  const BoardPaths& paths() const { return paths_; }
  const std::string& message_dir() const { return paths_.message_dir; }
  bool circuitnet_in_use() const { return circuitnet_.has_value(); }
  ConferenceFile& conferences() { return conferences_; }
  const ConferenceFile& conferences() const { return conferences_; }
  // Only while CircuitNet is in use.
  CircuitNetTable& circuitnet() { return *circuitnet_; }
  const CircuitNetTable& circuitnet() const { return *circuitnet_; }

  ConferenceRecord record(std::int16_t n) const { return conferences_.read(n); }
  // Zeros when CircuitNet is not in use, as past the table's end.
  CircuitNetEntry entry(std::int16_t n) const;

  // The number of conferences, taken once when the board is loaded: the
  // whole records of the conference file. More than fit a conference number
  // is "Overflow".
  std::int16_t conference_count() const { return conference_count_; }
  void count_conferences();

 private:
  BoardPaths paths_;
  ConferenceFile conferences_;
  std::optional<CircuitNetTable> circuitnet_;
  std::int16_t conference_count_ = 0;
};

}  // namespace zembra::board
