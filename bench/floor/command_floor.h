#pragma once
// The least the operator's sort command has to do around the sort itself,
// with plain system calls: the conference file and the CircuitNet table
// copied into a new backup folder before it, the length of every message
// file looked at and written down in that folder after it, and a line added
// to a log. Built, like sort_floor.h, without a view of the program's sources.
#include <string>

#include "sort_floor.h"

namespace plain_floor {

// The pieces, for the floors of other changes. back_up: a new folder under
// backups_dir holding copies of the two files (read whole into conferences
// and circuitnet, which the change may then use), synced when durable;
// returns the folder open, or -1. record_board: the length of every message
// file, one line a conference, written down in that folder. log_line: one
// line added to log_file.
int back_up(const BoardFiles& files, const std::string& backups_dir, std::string& conferences,
            std::string& circuitnet, bool durable);
bool record_board(const BoardFiles& files, int folder, bool durable);
bool log_line(const std::string& log_file, const std::string& line, bool durable);

// The sort of sort_by_name with that work around it, in a folder of its own
// under backups_dir (created when missing) and with the log in log_file.
// kNone makes nothing durable; any other durability syncs what the backup,
// the record and the log need (each file, then its folder) and sorts with
// it. Returns the number of exchanges, or -1 when a call failed.
long sort_command(const BoardFiles& files, const std::string& backups_dir,
                  const std::string& log_file, Durability durability);

// The same work around one exchange of x and y (swap_once with kSixSyncs, or
// kNone): the operator's swap command. False when a call failed.
bool swap_command(const BoardFiles& files, const std::string& backups_dir,
                  const std::string& log_file, int x, int y, Durability durability);

}  // namespace plain_floor
