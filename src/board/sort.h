#pragma once
// Ordering the whole board by conference name.
#include "board/board.h"
#include "board/progress.h"
#include "board/results.h"

namespace zembra::board {

// A selection sort by description over the board's conferences, every
// exchange a SwapConferences with its crash safety. It stops at the first
// exchange that does not complete, or between two exchanges when
// progress.stop_requested says so.
SortResult SortConferencesByName(Board& board, const Progress& progress = {});

}  // namespace zembra::board
