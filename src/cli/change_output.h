#pragma once
// What a command that changes the board prints. Without --json: its texts,
// results on standard output. With --json, standard output holds one JSON
// object and nothing else, the map of every conference the run renumbered:
//   {"moved": [{"from": 40, "to": 2}, ...]}
// A delete adds the conference it took out, by its number before, and the
// undo of a delete the one it put back, by its number after:
//   {"moved": [{"from": 4, "to": 3}], "deleted": [3]}
//   {"moved": [{"from": 3, "to": 4}], "restored": [3]}
// printed as soon as the board holds the change (so a failure after it, such
// as the log line's, still leaves the truth there), and {"moved": []} when
// the run ends without renumbering anything: refused, put back, answered no.
// A usage error (exit 2) prints nothing there. The texts, the questions and
// the progress then all go to standard error.
#include <optional>
#include <vector>

#include "board/change.h"
#include "board/exchanges.h"
#include "cli/console.h"

namespace zembra::cli {

class ChangeOutput {
 public:
  ChangeOutput(const Console& console, bool json);
  ChangeOutput(const ChangeOutput&) = delete;
  ChangeOutput& operator=(const ChangeOutput&) = delete;

  // The console for the command's texts.
  const Console& console() const { return texts_; }

  // The board now holds these moves (by number before and after).
  void moved(const std::vector<board::Move>& moves);
  // The same for a logged change: a swap's two, the moves of any other
  // renumbering (for a delete, those that moved down), none for a
  // conference rewritten in place; nothing yet for no change.
  void changed(const std::optional<board::Change>& change);
  // The run ends with `exit_code`; unless that is a usage error, a run that
  // printed no map prints the empty one.
  void finish(int exit_code);

 private:
  // The map, with `conference` under `key` when there is a key.
  void print(const std::vector<board::Move>& moves, const char* key, std::int16_t conference);

  std::ostream& data_;
  Console texts_;
  bool json_;
  bool printed_ = false;
};

}  // namespace zembra::cli
