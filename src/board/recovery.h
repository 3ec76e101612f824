#pragma once
// Putting right a renumbering that a crash or kill cut short, from the
// journal it left beside the message-base files (the protocol is told in
// renumbering.h, the judgement of the journal in journal_verdict.h): it is
// finished when every rename had been made, and put back otherwise. Runs
// once the board is open, before anything is listed.
#include "board/board.h"
#include "board/results.h"
#include "host/directory_index.h"

namespace zembra::board {

RecoveryResult RecoverInterruptedSwap(Board& board);
// The same with the message directory's index of the operation around it.
RecoveryResult RecoverInterruptedSwap(Board& board, host::DirectoryIndex& names);

}  // namespace zembra::board
