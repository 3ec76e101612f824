#pragma once
// The least a renumbering of the board has to do as ONE transaction, with
// plain system calls: the two files copied into a backup folder and synced;
// one journal naming every conference that moves (old and new number, its
// record and CircuitNet entry, which of its message files exist) written
// and synced; the records and entries written in place; the message files
// renamed by cycles through one set of free temporary names, so that each
// is renamed at most twice; the two files and the directory synced, the
// journal removed; then the record of the board and the log line with the
// whole map, as the command floor writes them. Built, like the other
// floors, without a view of the program's sources.
#include <string>
#include <vector>

#include "sort_floor.h"

namespace plain_floor {

// Where each conference goes: to[k] is the new number of conference k
// (1-based; to[0] unused), 0 when it leaves the board. The numbers kept
// are 1..the new count, each once.
using Renumbering = std::vector<int>;

// The selection sort by description's final order (ties as a selection sort
// leaves them), of the records as the file holds them.
Renumbering sort_order(const std::string& conferences);
// Conference x takes number n; those between shift by one.
Renumbering move_to(int count, int x, int n);
// Conference x leaves; those after it shift down by one.
Renumbering without(int count, int x);

enum class Change { kSort, kMove, kDelete };

// The change on the board, as one transaction, with its backup under
// backups_dir and its line in log_file. A conference that leaves has its
// message files renamed into a folder of the message directory. Returns
// the number of conferences that moved or left, or -1 when a call failed.
long renumber_command(const BoardFiles& files, const std::string& backups_dir,
                      const std::string& log_file, Change change, int x = 0, int n = 0);

}  // namespace plain_floor
