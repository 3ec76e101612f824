#pragma once
// What the command line asks for.
#include <optional>
#include <string>

#include "board/backup.h"

namespace zembra::cli {

enum class Command { kList, kCheck, kSwap, kSort, kMove, kDelete, kUndo, kDemo };

struct Options {
  Command command = Command::kList;
  std::optional<std::string> config;  // --config FILE, as typed
  bool json = false;
  bool yes = false;
  bool dry_run = false;
  int x = 0;        // swap X, move X, delete X
  int y = 0;        // swap Y, move N
  std::string dir;  // demo DIR, as typed
  // sort: names in DOS case, and the positions sorted (both ends included).
  bool ignore_case = false;
  std::optional<int> from;
  std::optional<int> to;
  int backups_kept = board::kDefaultBackupsKept;  // --keep-backups N
  // undo N: the change to put back; 0 for the newest.
  long undo_id = 0;
};

}  // namespace zembra::cli
