#pragma once
// Ordering the whole board by conference name.
#include <vector>

#include "board/board.h"
#include "board/progress.h"
#include "board/results.h"

namespace zembra::board {

// The exchanges a selection sort by description makes over the board's
// conferences as they now are, in order: what SortConferencesByName does
// and what a dry run shows.
std::vector<Exchange> plan_sort_by_name(const Board& board);

// The exchanges of plan_sort_by_name, every one a SwapConferences with its
// crash safety. It stops at the first exchange that does not complete, or
// between two exchanges when progress.stop_requested says so.
SortResult SortConferencesByName(Board& board, const Progress& progress = {});

}  // namespace zembra::board
