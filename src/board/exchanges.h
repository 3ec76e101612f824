#pragma once
// A series of exchanges, each a SwapConferences with its crash safety: how a
// sort is made, and how a change that renumbered many conferences is put
// back. Where the series left every conference is a list of moves.
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/progress.h"
#include "board/results.h"

namespace zembra::board {

// The conference numbered `from` before a series is numbered `to` after it.
struct Move {
  std::int16_t from = 0;
  std::int16_t to = 0;
  bool operator==(const Move&) const = default;
};

struct ExchangeRun {
  std::vector<Exchange> made;
  bool stop_requested = false;       // stopped before the next one when asked
  std::optional<SwapResult> failed;  // the exchange that did not complete
  // The journal of the last exchange made went, unconfirmed (see
  // SwapResult::unconfirmed).
  std::optional<host::RuntimeError> unconfirmed;
};

// Makes the exchanges in order, reading both records afresh for each, and
// stops at the first that does not complete or between two when
// progress.stop_requested says so.
ExchangeRun run_exchanges(Board& board, const std::vector<Exchange>& exchanges,
                          const Progress& progress);

// Every conference the exchanges moved, by its number before them.
std::vector<Move> moves_of(const std::vector<Exchange>& exchanges);

// True when the moves take a set of numbers onto itself, each once, and
// none stays where it is.
bool is_permutation(const std::vector<Move>& moves);

// Exchanges that bring every moved conference back to its number before the
// moves (at most one fewer than the moves).
std::vector<Exchange> exchanges_undoing(const std::vector<Move>& moves);

}  // namespace zembra::board
