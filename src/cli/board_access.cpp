/*
 * Turns the command line's choice of path file into an open board. board_paths settles the
 * directories first, then one of the two ways of opening fills the caller's optional with a board
 * whose conferences are counted. Opening for a change also lists the message directory, and that
 * one index serves both the recovery and the journal test after it.
 */
#include "cli/board_access.h"

#include "board/journal.h"
#include "board/path_file.h"
#include "board/recovery.h"
#include "cli/exit_codes.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/text.h"
#include "texts/operator_texts.h"

namespace zembra::cli {

board::BoardPaths board_paths(const Options& options, const Console& console) {
  std::string path(board::kPathFileName);
  if (options.config) {
    // From here on the name is code page 437, which is also what the console expects of a text, so
    // the complaint below can quote it as it is.
    const std::optional<std::string> bytes = host::utf8_to_cp437(*options.config);
    if (!bytes) {
      console.complain("the path file's name cannot be written in code page 437.");
      throw CommandEnd{kUsage};
    }
    path = *bytes;
  }
  try {
    return board::paths_in_force(board::read_path_file(path));
  } catch (const host::RuntimeError& error) {
    console.complain("the path file " + path + " cannot be read:\r" + error.what() +
                     (options.config ? ""
                                     : "\rWrite it with the File Locations window, or name one"
                                       " with --config FILE before the command."));
    throw CommandEnd{kUsage};
  }
}

void open_for_inspection(std::optional<board::Board>& board, const board::BoardPaths& paths) {
  board.emplace(paths, board::Access::kInspect);
  board->count_conferences();
}

bool journal_left(const board::Board& board) {
  const std::string& dir = board.message_dir();
  // Either name counts: a journal still marked unfinished holds a change back as a whole one does.
  return host::name_taken(board::journal_path(dir)) ||
         host::name_taken(board::unfinished_journal_path(dir));
}

bool journal_left(const board::Board& board, host::DirectoryIndex& names) {
  const std::string& dir = board.message_dir();
  return host::name_taken(names, board::journal_path(dir)) ||
         host::name_taken(names, board::unfinished_journal_path(dir));
}

void open_for_change(std::optional<board::Board>& board, const board::BoardPaths& paths,
                     const Console& console) {
  // This index ends with the call; a caller that goes on to rename files takes the other overload
  // and keeps it.
  std::optional<host::DirectoryIndex> names;
  open_for_change(board, names, paths, console);
}

void open_for_change(std::optional<board::Board>& board, std::optional<host::DirectoryIndex>& names,
                     const board::BoardPaths& paths, const Console& console) {
  board.emplace(paths, board::Access::kChange);
  // Listed only once the board is open with its lock, so that another Zembra cannot rename files
  // between the listing and its use.
  names.emplace(board->message_dir());
  const std::string report =
      texts::recovery_text(board::RecoverInterruptedSwap(*board, *names), board->message_dir());
  if (!report.empty()) console.complain(report);
  // Asked after the recovery: a journal it cleared away lets the command go on, and one it had to
  // leave stops it before anything new is changed.
  if (journal_left(*board, *names)) {
    console.complain("Nothing was changed.");
    throw CommandEnd{kRefused};
  }
  board->count_conferences();
}

}  // namespace zembra::cli
