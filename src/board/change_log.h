#pragma once
// ZEMBRA.LOG beside SFMCONF.DAT: one line for every change that completed,
// written by this program and read back by undo:
//   2026-05-03 14:22:07 #4 swap 3 12; token 5c1e...; backup /srv/sf/ZEMBRA.BAK/000004/
//   2026-05-03 14:25:40 #5 sort 1->3 2->1 3->2; token ...; backup ...
//   2026-05-03 14:26:02 #6 save 7; token ...; backup ...
//   2026-05-03 14:27:13 #7 undo #6: restore 7; token ...; backup ...
//   2026-05-03 14:28:55 #8 undo #5: move 1->2 2->3 3->1; token ...; backup ...
//   2026-05-03 14:30:10 #9 move 4->2 2->3 3->4; token ...; backup ...
//   2026-05-03 14:31:00 #10 delete 2 3->2 4->3; token ...; backup ...
//   2026-05-03 14:31:30 #11 undo #10: insert 2 #10 2->3 3->4; token ...; backup ...
// A sort, a move and a delete list every conference they moved, by its
// number before and after; a delete names the conference it took off the
// board, whose files went into the folder of the message directory named
// by its change, and the insert that puts it back names that change;
// "sort stopped" and "undo #5 stopped:" mark a series that stopped part-way
// and list what it made. The token is made for its change alone (lines of
// earlier versions have none). The backup folder holds the files as they
// were before the change, the board as the change left it and this line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/change.h"

namespace zembra::board {

inline constexpr std::string_view kLogName = "ZEMBRA.LOG";

struct LogEntry {
  long id = 0;
  std::string time;  // "2026-05-03 14:22:07"
  Change change;
  std::string backup;  // the backup folder (DOS form)
  std::string token;   // empty on a line written before tokens were
};

std::string format_log_line(const LogEntry& entry);
// nullopt for a line this program did not write.
std::optional<LogEntry> parse_log_line(std::string_view line);

// The log's lines, in order, without their line ends; empty lines left out.
std::vector<std::string> log_lines(std::string_view log);

}  // namespace zembra::board
