#pragma once
// What `check` finds wrong with ZEMBRA.LOG: a log it cannot read, or lines
// in it that this program did not write (undo reads only the last one).
#include <vector>

#include "board/board.h"
#include "board/inspection.h"

namespace zembra::board {

void log_faults(const Board& board, std::vector<Fault>& faults);

}  // namespace zembra::board
