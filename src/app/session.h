#pragma once
// The run-wide state: the three directories in force, whether CircuitNet is
// in use, the open board, the conference the editor shows, the two
// conferences chosen for a swap, and how the windows reach each other.
#include <cstdint>
#include <optional>
#include <string>

#include "app/window_links.h"
#include "board/backup.h"
#include "board/board.h"
#include "board/conference_record.h"
#include "board/path_file.h"
#include "toolkit/ui.h"

namespace zembra::app {

struct Session {
  explicit Session(toolkit::Ui& ui_) : ui(ui_) {}

  toolkit::Ui& ui;
  // The path file's DOS path: ZCONFIG.CFG here, or the file --config names.
  std::string path_file{board::kPathFileName};
  // The directories in force and whether CircuitNet is in use: empty and off
  // until paths are taken over; Abort takes none.
  board::BoardPaths paths{{}, {}, {}, false};
  // Open from the list window's load to the end of the run.
  std::optional<board::Board> board;
  std::int16_t current_conference = 0;
  // The editor's copy of the record on screen: Save writes the edited fields
  // into it, so the bytes the editor does not show keep what was read.
  board::ConferenceRecord shown_record;
  // The conferences chosen as the source and destination of a swap; 0 while
  // none is chosen.
  std::int16_t swap_source = 0;
  std::int16_t swap_destination = 0;
  // How many backup folders a change keeps (--keep-backups).
  int backups_kept = board::kDefaultBackupsKept;
  WindowLinks links;

  std::int16_t conference_count() const { return board ? board->conference_count() : 0; }
  // Stores the three texts as the directories and decides CircuitNet anew.
  void take_over_paths(board::PathLines lines);
  void close_board() { board.reset(); }
};

}  // namespace zembra::app
