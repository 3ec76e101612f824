#pragma once
// Ordering the whole board by conference name.
#include <vector>

#include "board/board.h"
#include "board/progress.h"
#include "board/renumbering.h"
#include "board/results.h"

namespace zembra::board {

// The exchanges a selection sort by description makes over the board's
// conferences as they now are, in order: what SortConferencesByName does
// and what a dry run shows.
std::vector<Exchange> plan_sort_by_name(const Board& board);

// The board in the order plan_sort_by_name's exchanges give, made as one
// renumbering (renumbering.h): wholly or not at all. progress.swapping sees
// each exchange of the plan as the renumbering's renames get that far.
// `change` is the change it is, for its journal.
// The plan's exchanges told to `progress` as the renames of the
// renumbering that makes them go by, at an even pace.
Progress exchanges_as_renames_go(const std::vector<Exchange>& plan, const Progress& progress);

SortResult SortConferencesByName(Board& board, const Progress& progress = {}, long change = 0);

}  // namespace zembra::board
