#pragma once
// Putting a swap back to where it started, from its journal: used when a step
// of a swap fails and when the next start finds a journal a crash left.
#include <string>
#include <vector>

#include "list/journal.h"
#include "list/rename_plan.h"
#include "shell/session.h"

namespace zembra::list {

struct SwapProgress {
  std::vector<bool> done;      // per step of the plan: the rename has been made
  bool parked_marked = false;  // the journal's parked mark is set
};

// Undoes the renames made (latest first), clearing the parked mark once only
// parking renames are left, writes the journal's records and entries back,
// makes all of it durable and removes the journal; the caller then makes the
// removal durable. A failure is raised as the run-time error; `progress` then
// tells which renames are still in place.
void roll_back(shell::Session& session, const Journal& journal, const RenamePlan& plan,
               SwapProgress& progress, JournalFile& file);

// Where each conference's message-base files now are, for the operator.
std::string describe_files(std::string_view message_dir, const Journal& journal,
                           const RenamePlan& plan, const SwapProgress& progress);

}  // namespace zembra::list
