#pragma once
// Finding the board as the windows do, through the path file, and opening it
// for a command: only to read it (list, check, a dry run), or to change it
// (swap, sort, undo) with the board's lock, after putting right a swap a
// crash cut short.
#include <optional>

#include "board/board.h"
#include "cli/console.h"
#include "cli/options.h"
#include "host/directory_index.h"

namespace zembra::cli {

// The three directories of --config FILE or of ZCONFIG.CFG here; a path
// file that is missing or cannot be read ends the command as a usage error.
board::BoardPaths board_paths(const Options& options, const Console& console);

// No lock, nothing written or created.
void open_for_inspection(std::optional<board::Board>& board, const board::BoardPaths& paths);

// The lock (board::BoardInUse when another Zembra has it), then the recovery
// of an interrupted swap, told as the windows tell it; a journal that is
// still there afterwards refuses the command.
void open_for_change(std::optional<board::Board>& board, const board::BoardPaths& paths,
                     const Console& console);
// The same, listing the message directory once into `names` for the change
// that follows.
void open_for_change(std::optional<board::Board>& board, std::optional<host::DirectoryIndex>& names,
                     const board::BoardPaths& paths, const Console& console);

// A journal of an interrupted swap is in the message directory.
bool journal_left(const board::Board& board);
bool journal_left(const board::Board& board, host::DirectoryIndex& names);

}  // namespace zembra::cli
