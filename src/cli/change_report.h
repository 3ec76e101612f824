#pragma once
// The end of a command that renumbers the board: what it did, or why it was
// not made.
#include <string>
#include <string_view>

#include "board/backup.h"
#include "board/board.h"
#include "board/results.h"
#include "cli/console.h"

namespace zembra::cli {

// Tells what a renumbering done leaves in doubt (its journal taken, or the
// journal's removal not confirmed); `what` names it ("The undo"). The exit
// code of the change done: done, or done but not recorded when the disk did
// not confirm the journal's removal.
int tell_done_doubts(const board::RenumberResult& result, std::string_view what,
                     const board::Board& board, const Console& console);

// The command's exit code, its record told (backup_step.h). `done` is said
// when the renumbering was made, `what` names it in a complaint ("Moving 40
// to 2").
int report_renumbering(const board::RenumberResult& result, const board::ChangeRecord& record,
                       const board::Board& board, const std::string& done, std::string_view what,
                       const Console& console);

}  // namespace zembra::cli
