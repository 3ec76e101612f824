#pragma once
// Ordering the whole board by conference name.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/progress.h"
#include "board/renumbering.h"
#include "board/results.h"

namespace zembra::board {

// How the names are ordered, and which positions take part. The defaults
// are the windows' sort: every position, byte order.
struct SortOptions {
  // Names compared as DOS folds them: each byte by its CP437 upper case.
  bool ignore_case = false;
  // The positions from..to are sorted among themselves; those outside keep
  // their conferences. Both lie within 1..the board's count, from <= to;
  // nullopt to means the last position.
  std::int16_t from = 1;
  std::optional<std::int16_t> to;
};

// The exchanges a selection sort by description makes over the board's
// conferences as they now are, in order: what SortConferencesByName does
// and what a dry run shows. Equal names keep their order.
std::vector<Exchange> plan_sort_by_name(const Board& board, const SortOptions& options = {});

// The plan's exchanges told to `progress` as the renames of the
// renumbering that makes them go by, at an even pace.
Progress exchanges_as_renames_go(const std::vector<Exchange>& plan, const Progress& progress);

// The board in the order plan_sort_by_name's exchanges give, made as one
// renumbering (renumbering.h): wholly or not at all. progress.swapping sees
// each exchange of the plan as the renumbering's renames get that far.
// `change` is the change it is, for its journal.
SortResult SortConferencesByName(Board& board, const Progress& progress = {},
                                 const SortOptions& options = {}, long change = 0);

}  // namespace zembra::board
