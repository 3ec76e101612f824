#pragma once
// Conferences that change numbers: a sort's plan is a list of exchanges, and
// what a change did to the order of a board is a list of moves.
#include <cstdint>
#include <vector>

#include "board/results.h"

namespace zembra::board {

// The conference numbered `from` before a change is numbered `to` after it.
struct Move {
  std::int16_t from = 0;
  std::int16_t to = 0;
  bool operator==(const Move&) const = default;
};

// Every conference the exchanges move, made in order, by its number before
// them; sorted by that number.
std::vector<Move> moves_of(const std::vector<Exchange>& exchanges);

// True when the moves take a set of numbers onto itself, each once, and
// none stays where it is.
bool is_permutation(const std::vector<Move>& moves);

// The moves back: each `to` becomes `from`; sorted by the new `from`.
std::vector<Move> inverse_of(const std::vector<Move>& moves);

}  // namespace zembra::board
