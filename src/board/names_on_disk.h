#pragma once
// How far a swap got, told from the names in the message directory alone
// (and the journal's parked mark). The undo of a failed step and the recovery
// after a crash both start from it, so neither trusts a state it has not seen
// on disk.
#include <optional>
#include <string_view>

#include "board/journal.h"
#include "board/rename_plan.h"
#include "board/roll_back.h"

namespace zembra::board {

// nullopt when the names match no point of the swap.
std::optional<SwapState> progress_from_names(std::string_view dir, const Journal& j,
                                             const RenamePlan& plan, bool parked);

}  // namespace zembra::board
