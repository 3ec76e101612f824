#pragma once
// A fingerprint of a board as a change left it: a digest of each
// conference's record and CircuitNet entry and the lengths of its
// message-base files, so that an undo can tell whether anything has been
// changed since, and what.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "host/directory_index.h"

namespace zembra::board {

struct ConferenceState {
  std::uint64_t record = 0;  // digest of the record's bytes
  std::uint64_t entry = 0;   // digest of the entry's bytes (zeros without CircuitNet)
  // Lengths of .DAT .PTR .IDX .LMR .HST, in that order; -1 for a missing file.
  std::array<std::int64_t, 5> files{};
  bool operator==(const ConferenceState&) const = default;
};

struct BoardState {
  bool circuitnet = false;
  std::vector<ConferenceState> conferences;  // [0] is conference 1
};

// The board's conferences as they are now (the count taken at load); with
// the message directory's index of the operation that changed the board.
BoardState read_board_state(const Board& board);
BoardState read_board_state(const Board& board, host::DirectoryIndex& names);

// As text lines, and back; nullopt for text this program did not write.
std::string encode_board_state(const BoardState& state);
std::optional<BoardState> decode_board_state(std::string_view text);

struct StateDifference {
  enum class Kind { kCount, kCircuitNet, kRecord, kEntry, kFile };
  Kind kind = Kind::kRecord;
  int conference = 0;         // kRecord, kEntry, kFile
  std::size_t extension = 0;  // kFile: index into kExtensions
  std::int64_t then = 0;      // kCount: conferences; kFile: length (-1 missing)
  std::int64_t now = 0;
};

// What differs between the board as a change left it and as it is now.
std::vector<StateDifference> compare_states(const BoardState& then, const BoardState& now);

}  // namespace zembra::board
