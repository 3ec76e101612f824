#pragma once
// The end of a command that renumbers the board: what it did, or why it was
// not made.
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/results.h"
#include "cli/console.h"

namespace zembra::cli {

// The command's exit code. `done` is said when the renumbering was made,
// `what` names it in a complaint ("Moving 40 to 2").
int report_renumbering(const board::RenumberResult& result, const board::Board& board,
                       const std::string& done, std::string_view what, const Console& console);

}  // namespace zembra::cli
