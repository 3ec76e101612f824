#pragma once
// The backup every command that changes the board makes first
// (board/backup.h).
#include "board/backup.h"
#include "board/board.h"
#include "cli/console.h"

namespace zembra::cli {

// The backup made, or the command refused with the reason told.
board::PendingChange back_up_or_refuse(const board::Board& board, const Console& console);

}  // namespace zembra::cli
